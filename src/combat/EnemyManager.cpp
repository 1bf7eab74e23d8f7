/*
 * Keeps the list of registered enemies and runs one sequence that gives them turns to attack.
 * RegisterEnemy adds an enemy and starts the loop if it is idle. Each turn picks an available
 * enemy at random, waits until it is free to act, orders the attack, waits for the attack to
 * finish, orders a retreat and starts the next turn. Enemies are held by handle, because one may
 * be destroyed while the loop is suspended.
 */
#include "combat/EnemyManager.h"

#include "combat/CombatScript.h"
#include "combat/EnemyDetection.h"
#include "combat/EnemyScript.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <algorithm>

namespace {

// An attacker destroyed or killed while the loop waits on it ends the wait.
bool attackerGone(const fc::Handle<EnemyScript>& a) {
    return !a || a->isDead;
}

// Waits until the attacker's query reads `want` (tested every frame).
fc::WaitUntil untilAttacker(fc::Handle<EnemyScript> a, bool (EnemyScript::*query)() const,
                            bool want) {
    // The handle is captured by value and tested for a lost attacker first, so the query is not
    // called on a destroyed enemy.
    return fc::WaitUntil{
        [a, query, want] { return attackerGone(a) || (a.get()->*query)() == want; }};
}

} // namespace

void EnemyStruct::describe(fc::RecordBuilder<EnemyStruct>& r) {
    r.field("enemyScript", &EnemyStruct::enemyScript);
    r.field("enemyAvailability", &EnemyStruct::enemyAvailability);
}

void EnemyManager::describe(fc::ClassBuilder<EnemyManager>& c) {
    using T = EnemyManager;
    c.field("enemyList", &T::enemyList);
    c.field("allEnemiesList", &T::allEnemiesList);
    c.field("enemyIndexes", &T::enemyIndexes);
    c.field("AI_Loop_Coroutine", &T::AI_Loop_Coroutine);
    c.field("aliveEnemyCount", &T::aliveEnemyCount);
    c.field("isAiRunning", &T::isAiRunning);
    c.op("StartAI", &T::StartAIOp);
}

void EnemyManager::RegisterEnemy(EnemyScript* enemy) {
    if (!enemy) return;
    // The enemy joins the lists before the count below, so an active newcomer is counted and can
    // start the loop itself.
    enemyList.push_back(enemy->handleAs<EnemyScript>());
    allEnemiesList.push_back({enemy->handleAs<EnemyScript>(), true});
    if (AliveEnemyCount() == 0) {
        stopSequence(AI_Loop_Coroutine);
        isAiRunning = false;
    } else if (!isAiRunning) {
        StartAI();
    }
}

// Recounts on every call, and `aliveEnemyCount` holds just the last result. What counts is an
// enabled, active script, not health.
int32_t EnemyManager::AliveEnemyCount() {
    aliveEnemyCount = static_cast<int32_t>(
        std::count_if(allEnemiesList.begin(), allEnemiesList.end(), [](const EnemyStruct& s) {
            const EnemyScript* e = s.enemyScript.get();
            return e && e->isActiveAndEnabled();
        }));
    return aliveEnemyCount;
}

int32_t EnemyManager::AvailableEnemyCount() const {
    return static_cast<int32_t>(
        std::count_if(allEnemiesList.begin(), allEnemiesList.end(),
                      [](const EnemyStruct& s) { return s.enemyAvailability; }));
}

// Gathers the indexes of eligible entries, then draws one. With three entries and the middle one
// excluded the scratch list is {0, 2}; a draw of 1 gives entry 2. Returns null when nobody
// qualifies.
EnemyScript* EnemyManager::pick(const EnemyScript* exclude) {
    enemyIndexes.clear();
    for (size_t i = 0; i < allEnemiesList.size(); ++i) {
        const EnemyStruct& s = allEnemiesList[i];
        if (s.enemyAvailability && s.enemyScript && s.enemyScript.get() != exclude)
            enemyIndexes.push_back(static_cast<int32_t>(i));
    }
    if (enemyIndexes.empty()) return nullptr;
    const int32_t at = engine().random().range(0, static_cast<int32_t>(enemyIndexes.size()));
    return allEnemiesList[static_cast<size_t>(enemyIndexes[static_cast<size_t>(at)])]
        .enemyScript.get();
}

EnemyScript* EnemyManager::RandomEnemy() {
    return pick(nullptr);
}

EnemyScript* EnemyManager::RandomEnemyExcludingOne(const EnemyScript* exclude) {
    return pick(exclude);
}

bool EnemyManager::AnEnemyIsPreparingAttack() const {
    return std::any_of(allEnemiesList.begin(), allEnemiesList.end(), [](const EnemyStruct& s) {
        const EnemyScript* e = s.enemyScript.get();
        return e && e->isPreparingAttack;
    });
}

// A null enemy still clears out the handles that no longer resolve, then returns.
void EnemyManager::SetEnemyAvailiability(EnemyScript* enemy, bool /*state*/) {
    std::erase_if(enemyList,
                  [enemy](const fc::Handle<EnemyScript>& h) { return !h || h.get() == enemy; });
    std::erase_if(allEnemiesList, [enemy](const EnemyStruct& s) {
        return !s.enemyScript || s.enemyScript.get() == enemy;
    });
    if (!enemy) return;
    if (EnemyDetection* d = enemy->enemyDetection.get(); d && d->CurrentTarget() == enemy)
        d->SetCurrentTarget(nullptr);
}

void EnemyManager::StartAI() {
    // On an inactive object `isAiRunning` stays false, so a later registration tries again.
    if (!gameObject().activeInHierarchy()) return;
    isAiRunning = true;
    AI_Loop_Coroutine = startSequence(AI_Loop({}));
}

fc::Sequence EnemyManager::AI_Loop(fc::Handle<EnemyScript> previous) {
    // The loop ends (and the next registration starts it again) whenever it finds nobody.
    if (AliveEnemyCount() == 0) {
        isAiRunning = false;
        co_return;
    }
    co_await fc::WaitSeconds{engine().random().range(0.5f, 1.5f)};
    // The previous attacker is left out at first. If it is the sole one available, the second pick
    // allows it again.
    EnemyScript* pickNow = RandomEnemyExcludingOne(previous.get());
    if (!pickNow) pickNow = RandomEnemy();
    if (!pickNow) {
        isAiRunning = false;
        co_return;
    }
    // The raw pointer is turned into a handle before the next wait, since the enemy may be gone
    // when the loop resumes.
    const fc::Handle<EnemyScript> attacker = pickNow->handleAs<EnemyScript>();
    co_await untilAttacker(attacker, &EnemyScript::IsValide, true);
    co_await untilAttacker(attacker, &EnemyScript::IsRetreating, false);
    co_await untilAttacker(attacker, &EnemyScript::IsLockedTarget, false);
    co_await untilAttacker(attacker, &EnemyScript::IsStunned, false);
    co_await untilAttacker(attacker, &EnemyScript::IsBlocking, false);
    co_await untilAttacker(attacker, &EnemyScript::IsRageAttacking, false);
    // A lost attacker ends the waits above at once, so it has to be tested again here before the
    // order is given.
    if (!attackerGone(attacker)) {
        attacker->SetAttack();
        co_await untilAttacker(attacker, &EnemyScript::IsPreparingAttack, false);
    }
    if (!attackerGone(attacker)) attacker->SetRetreat();
    co_await fc::WaitSeconds{engine().random().range(0.0f, 0.5f)};
    if (AliveEnemyCount() > 0) {
        // The next turn is a new sequence that receives this attacker as the one to leave out. Its
        // id replaces the old one, so RegisterEnemy stops the turn that is running, and
        // `isAiRunning` stays true across the change.
        AI_Loop_Coroutine = startSequence(AI_Loop(attacker));
        co_return;
    }
    isAiRunning = false;
}
