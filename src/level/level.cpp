/*
 * Registers the level component classes with the engine and ties the NPC kit's deaths to the
 * level's event hub. The hook carries the call from the kit to EventManager, so the kit needs no
 * knowledge of the level code.
 */
#include "level/level.h"

#include "level/EnergyPickUp.h"
#include "level/EventManager.h"
#include "level/GamePlayUI.h"
#include "level/GameUI.h"
#include "level/HUDManager.h"
#include "level/HealthPickUp.h"
#include "level/LevelCompletePanal.h"
#include "level/LevelEndPanal.h"
#include "level/LevelFailPanal.h"
#include "level/LevelManager.h"
#include "level/MoneyBagPickUp.h"
#include "level/MoveMap.h"
#include "level/PausePanal.h"
#include "level/PausedPanal.h"
#include "level/PickUpMoney.h"
#include "level/RevivePanal.h"
#include "platform/kits/NpcAgent.h"

void registerLevelClasses() {
    fc::registerClass<EventManager>();
    fc::registerClass<LevelManager>();
    fc::registerClass<GamePlayUI>();
    fc::registerClass<LevelEndPanal>();
    fc::registerClass<LevelCompletePanal>();
    fc::registerClass<LevelFailPanal>();
    fc::registerClass<RevivePanal>();
    fc::registerClass<PausePanal>();
    fc::registerClass<PausedPanal>();
    fc::registerClass<HUDManager>();
    fc::registerClass<GameUI>();
    fc::registerClass<MoveMap>();
    fc::registerClass<EnergyPickUp>();
    fc::registerClass<HealthPickUp>();
    fc::registerClass<MoneyBagPickUp>();
    fc::registerClass<PickUpMoney>();
    // An agent of the NPC kit that dies counts as a killed enemy on the level's event hub.
    fc::NpcAgent::SetDeathHook([](fc::NpcAgent&) {
        // The hub is looked up at the moment of death rather than captured, so the hook can be set
        // before an EventManager exists and holds no pointer to one that is gone. A death while
        // there is no hub is not counted.
        if (EventManager* events = EventManager::Instance()) events->EnemyIsKilled();
    });
}
