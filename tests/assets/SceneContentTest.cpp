// The content contract: every scene and template loads, every binding names a built operation,
// and the gameplay scene holds what the level code looks up by index, name, tag and position.
#include "ContentTree.h"

#include "app/Classes.h"
#include "app/HeadlessRun.h"
#include "content/audio/ClipTable.h"
#include "content/city/CityGenerator.h"
#include "content/city/CityParams.h"
#include "content/city/CityPlanner.h"
#include "hero/ThirdPersonController.h"
#include "missions/CutSceneManager.h"
#include "missions/CutSceneObj.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "state/DataProvider.h"
#include "world/BigSignboardsIce.h"
#include "world/DestructibleProp.h"
#include "world/IceFreeze.h"
#include "world/PropsIce.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <set>

namespace fs = std::filesystem;
using fc::json;

namespace {

const fs::path kAssets = FC_TEST_ASSET_DIR;

struct Loaded {
    std::string file;
    std::unique_ptr<ContentTree> tree;
};

// Every scene of the build list and every template file, parsed and checked by the loader.
struct Content {
    fc::TemplateLibrary templates{kAssets / "templates"};
    std::vector<Loaded> scenes, templateFiles;
    std::vector<std::string> errors;

    Content() {
        registerAllClasses();
        std::ifstream in(kAssets / "scenes/build.json");
        const json build = json::parse(in);
        for (const auto& s : build["scenes"]) {
            const fs::path file = kAssets / "scenes" / s["file"].get<std::string>();
            auto desc = fc::loadSceneFile(file, templates, errors);
            if (desc)
                scenes.push_back(
                    {file.filename().string(),
                     std::make_unique<ContentTree>(file.filename().string(), desc->objects)});
        }
        for (const auto& e : fs::recursive_directory_iterator(kAssets / "templates")) {
            if (e.path().extension() != ".json") continue;
            std::string name =
                fs::relative(e.path(), kAssets / "templates").replace_extension().string();
            auto desc = templates.get(name, errors);
            if (desc)
                templateFiles.push_back(
                    {name, std::make_unique<ContentTree>("templates/" + name + ".json",
                                                         std::vector<fc::ObjectDesc>{*desc})});
        }
    }
    const ContentTree* scene(const std::string& file) const {
        for (const auto& s : scenes)
            if (s.file == file) return s.tree.get();
        return nullptr;
    }
    const ContentTree* templ(const std::string& name) const {
        for (const auto& t : templateFiles)
            if (t.file == name) return t.tree.get();
        return nullptr;
    }
};

const Content& content() {
    static const Content c;
    return c;
}

const ContentTree& gameplay() {
    const ContentTree* t = content().scene("2_gameplay.json");
    if (!t) throw std::runtime_error("2_gameplay.json did not load");
    return *t;
}

bool hasTrigger(const ContentNode& n) {
    for (const auto* c : n.components)
        if (c->type->isA(*fc::findClass("Collider")) && c->fields.value("isTrigger", false))
            return true;
    return false;
}

std::vector<const ContentNode*> childrenOf(const ContentNode* n) {
    std::vector<const ContentNode*> out;
    if (n)
        for (const auto& c : n->children)
            out.push_back(c.get());
    return out;
}

int intField(const ContentNode& n, std::string_view type, const std::string& field) {
    const auto* c = n.component(type);
    return c && c->fields.contains(field) ? c->fields[field].get<int>() : 0;
}

bool boolField(const ContentNode& n, std::string_view type, const std::string& field) {
    const auto* c = n.component(type);
    return c && c->fields.contains(field) && c->fields[field].get<bool>();
}

} // namespace

TEST(SceneContent, EverySceneAndTemplateLoads) {
    const Content& c = content();
    for (const auto& e : c.errors)
        ADD_FAILURE() << e;
    EXPECT_EQ(c.scenes.size(), 3u);
    EXPECT_GE(c.templateFiles.size(), 12u);
}

// Buttons, hold buttons, sliders and scene bindings call "Class.Operation" on their target; a
// name that the build does not know is a dead control.
TEST(SceneContent, EveryBindingNamesABuiltOperationOnItsTarget) {
    const Content& c = content();
    auto check = [](const ContentTree& t) {
        t.forEach([&](const ContentNode& n) {
            for (const auto* comp : n.components)
                for (const char* list :
                     {"onClick", "onPointerDown", "onPointerUp", "onValueChanged", "calls"}) {
                    if (!comp->fields.contains(list)) continue;
                    for (const auto& call : comp->fields[list]) {
                        const std::string name = call.value("call", "");
                        const auto dot = name.find('.');
                        const fc::ClassInfo* cls =
                            dot == std::string::npos ? nullptr : fc::findClass(name.substr(0, dot));
                        if (!cls || !cls->findOp(name.substr(dot + 1))) {
                            ADD_FAILURE() << t.where(n) << ": " << list << " calls unknown \""
                                          << name << "\"";
                            continue;
                        }
                        const ContentNode* target =
                            call.contains("target") ? t.resolve(call["target"], n) : &n;
                        if (!target || !target->component(cls->name))
                            ADD_FAILURE() << t.where(n) << ": " << list << " calls " << name
                                          << " on an object without " << cls->name;
                    }
                }
        });
    };
    for (const auto& s : c.scenes)
        check(*s.tree);
    for (const auto& s : c.templateFiles)
        check(*s.tree);
}

// A binding's source needs its own part on the object: a trigger collider, a time, an
// animation with the named event; and a binding with no call does nothing.
TEST(SceneContent, SceneBindingsHaveWhatTheirSourceNeeds) {
    const Content& c = content();
    auto check = [](const ContentTree& t) {
        t.forEach([&](const ContentNode& n) {
            const auto* b = n.component("SceneBinding");
            if (!b) return;
            const json& f = b->fields;
            const std::string source = f.value("source", "trigger");
            if ((source == "trigger" || source == "triggerExit") && !hasTrigger(n))
                ADD_FAILURE() << t.where(n) << ": a " << source << " binding without a trigger";
            if (source == "timer" && !(f.value("seconds", 0.0) > 0))
                ADD_FAILURE() << t.where(n) << ": a timer binding needs seconds > 0";
            if (source == "animationEvent" &&
                (f.value("event", "").empty() ||
                 !(n.component("Animator") || n.component("LegacyAnimation"))))
                ADD_FAILURE() << t.where(n)
                              << ": an animationEvent binding needs an event and an animation";
            if (!f.contains("calls") || f["calls"].empty())
                ADD_FAILURE() << t.where(n) << ": a binding that calls nothing";
        });
    };
    for (const auto& s : c.scenes)
        check(*s.tree);
    for (const auto& s : c.templateFiles)
        check(*s.tree);
}

// A dialogue started inside a mission's timed cut scene ends that cut scene when its panel
// goes off; without that binding the chain would wait out the cut scene's long fallback time.
TEST(SceneContent, ADialogueStartedInAMissionCutSceneEndsIt) {
    const ContentTree* t = content().scene("2_gameplay.json");
    ASSERT_TRUE(t);
    auto callsOn = [&](const ContentNode& n, const std::string& source, const std::string& op,
                       const ContentNode* target) {
        for (const auto* comp : n.components) {
            if (comp->type->name != "SceneBinding" ||
                comp->fields.value("source", "trigger") != source ||
                !comp->fields.contains("calls"))
                continue;
            for (const auto& call : comp->fields["calls"])
                if (call.value("call", "") == op &&
                    (call.contains("target") ? t->resolve(call["target"], n) : &n) == target)
                    return true;
        }
        return false;
    };
    int checked = 0;
    t->forEach([&](const ContentNode& n) {
        const ContentNode* cut = n.parent;
        while (cut && !cut->component("M_SimpleCutScene"))
            cut = cut->parent;
        if (!cut) return;
        for (const auto* comp : n.components) {
            if (comp->type->name != "SceneBinding" || !comp->fields.contains("calls")) continue;
            for (const auto& call : comp->fields["calls"]) {
                if (call.value("call", "") != "CutSceneObj.StartCutScene") continue;
                const ContentNode* panel =
                    call.contains("target") ? t->resolve(call["target"], n) : &n;
                ASSERT_TRUE(panel) << t->where(n);
                ++checked;
                EXPECT_TRUE(
                    callsOn(*panel, "disabled", "M_SimpleCutScene.EndCutSceneByDialogue", cut))
                    << t->where(*panel) << ": going off, it does not end " << t->where(*cut);
            }
        }
    });
    EXPECT_GE(checked, 2) << "levels 6 and 8 play a dialogue in their briefing's cut scene";
}

// A dialogue scene holds its manager on a child switched off in the file (the music is turned
// down only while a dialogue plays), its camera set and friend, both texts, the two buttons
// on that manager, and a known voice clip (or none) for each line of its text.
TEST(SceneContent, DialogueScenesAreCompleteAndDuckOnlyWhilePlaying) {
    const ContentTree& t = gameplay();
    int scenes = 0;
    t.forEach([&](const ContentNode& n) {
        const auto* cs = n.component("CutSceneObj");
        if (!cs) return;
        ++scenes;
        const ContentNode* manager = t.field(n, "CutSceneObj", "cutSceneManager");
        ASSERT_TRUE(manager) << t.where(n) << ": no cutSceneManager";
        bool under = false;
        for (const ContentNode* p = manager; p; p = p->parent)
            under = under || p == &n;
        EXPECT_TRUE(under && !manager->active)
            << t.where(*manager) << ": the manager must sit under its scene, switched off";
        EXPECT_TRUE(t.field(n, "CutSceneObj", "cutSceneCamera")) << t.where(n);
        const ContentNode* friendNode = t.field(n, "CutSceneObj", "friendAnim");
        EXPECT_TRUE(friendNode && friendNode->component("Animator")) << t.where(n);
        for (const char* text : {"friendTxt", "heroTxt"}) {
            const ContentNode* x = t.field(*manager, "CutSceneManager", text);
            EXPECT_TRUE(x && x->component("Text")) << t.where(*manager) << ": " << text;
        }
        for (const char* button : {"NextDailogue", "SkipCutScene"}) {
            const ContentNode* found = nullptr;
            for (const auto& ch : manager->children)
                if (ch->name == button) found = ch.get();
            ASSERT_TRUE(found) << t.where(*manager) << ": no button \"" << button << "\"";
            const auto* click = found->component("Button");
            ASSERT_TRUE(click && click->fields.contains("onClick")) << t.where(*found);
            const json& calls = click->fields["onClick"];
            EXPECT_TRUE(calls.size() == 1 &&
                        calls[0].value("call", "") == std::string("CutSceneManager.") + button &&
                        t.resolve(calls[0]["target"], *found) == manager)
                << t.where(*found) << ": must call its own manager's " << button;
        }
        const std::string text = cs->fields.value("s", CutSceneObj().s);
        const size_t lines = CutSceneManager::splitLines(text).size();
        const json sounds = cs->fields.value("dailogsSounds", json::array());
        EXPECT_LE(sounds.size(), lines) << t.where(n) << ": more voices than lines";
        for (const auto& id : sounds) {
            if (!id.is_string()) continue;
            EXPECT_TRUE(synth::findClipRecipe(id.get<std::string>()))
                << t.where(n) << ": unknown voice " << id;
        }
    });
    EXPECT_GE(scenes, 2); // the briefcase and the blast dialogues
}

TEST(SceneContent, GameplayManagersComeOnceAndLevelManagerBeforeGamePlayUI) {
    const ContentTree& t = gameplay();
    std::vector<std::string> top;
    for (const auto& r : t.roots())
        top.push_back(r->name);
    const auto lm = std::find(top.begin(), top.end(), "LevelManager");
    const auto ui = std::find(top.begin(), top.end(), "GamePlayUI");
    ASSERT_NE(lm, top.end()) << t.file() << ": no top-level LevelManager";
    ASSERT_NE(ui, top.end()) << t.file() << ": no top-level GamePlayUI";
    EXPECT_LT(lm - top.begin(), ui - top.begin())
        << t.file()
        << ": LevelManager must come before GamePlayUI (first-frame hooks run in file order)";
    // Once a manager's class is in the build, exactly one object carries it.
    for (const char* cls :
         {"EventManager", "LevelManager", "GamePlayUI", "HUDManager", "GameUI", "MissionManager",
          "LevelCompletePanal", "LevelFailPanal", "RevivePanal", "PausePanal"}) {
        if (!fc::findClass(cls)) continue;
        int count = 0;
        t.forEach([&](const ContentNode& n) { count += n.component(cls) ? 1 : 0; });
        EXPECT_EQ(count, 1) << t.file() << ": objects with " << cls;
    }
}

// Objects that fill a field are named after it; play-test scripts tap and watch them by name.
// Per scene: the classes whose fields are checked, and the fields whose object is shared with
// another field or named by the game ("Class.field" or "field"; "" skips the field).
struct NamingRule {
    const char* file;
    std::set<std::string> classes;
    std::map<std::string, std::string> named;
    const char* keyClass; // once it is built, at least `atLeast` fields are checked
    int atLeast;
};

const NamingRule kNaming[] = {
    {"2_gameplay.json",
     {"GamePlayUI", "LevelManager", "HUDManager", "LevelCompletePanal", "LevelFailPanal",
      "PausePanal"},
     {{"thirdPersonCamera", "ThirdPersonCamera"},
      {"currentCamera", "ThirdPersonCamera"},
      {"cameraShake", "ThirdPersonCamera"},
      {"camBrain", "MainCamera"},
      {"mainCamera", "MainCamera"},
      {"heroCam", "MainCamera"},
      {"carCam", "MainCamera"},
      {"armouredVehicleCam", "MainCamera"},
      {"mainCameraObj", "MainCamera"},
      {"hudManager", "HUD"},
      {"missions", "MissionManager"},
      {"ThirdPersonHeroCombatAndShooter", "IceHeroPlayer"},
      {"BlackIn", "blackIn"},
      {"BlackOut", "blackOut"},
      {"enemyDetector", "EnemyDetection"},
      {"openWorldEarningText", "openWorldEarningText"},
      // The hover levels ride the ready car and bike, named after the fields they fill first.
      {"LevelManager.HoverCar", ""},
      {"LevelManager.HoverBike", ""},
      {"panal", ""}},
     "GamePlayUI",
     41},
    // The screens are named by the game; each screen's back button and coin read-out carry
    // the screen's own name.
    {"1_mainmenu.json",
     {"MainMenuInstance", "MainMenuScript", "ModeSelectionScript", "MissionSelectionScript",
      "SettingScript", "PrivacyPanal", "SelectionPlayer", "CameraRotation"},
     {{"panal", ""},
      {"MainMenuInstance.mainMenu", "MainMenuPanal"},
      {"MainMenuScript.nextPanal", "ModeSelectionPanal"},
      {"MainMenuScript.playerCoinsTextMesh", "playerCoins"},
      {"ModeSelectionScript.nextPanal", "MissionSelectionPanal"},
      {"ModeSelectionScript.backPanal", "MainMenuPanal"},
      {"ModeSelectionScript.backBtn", "BackButton"},
      {"ModeSelectionScript.playerCoins", "ModeCoinText"},
      {"MissionSelectionScript.nextPanal", "loadingPanal"},
      {"MissionSelectionScript.backPanal", "ModeSelectionPanal"},
      {"MissionSelectionScript.backBtn", "BackButton"},
      {"MissionSelectionScript.playerCoins", "MissionCoinText"},
      {"characters", "characterModelParent"}},
     "MainMenuScript",
     55},
};

TEST(SceneContent, ObjectsAreNamedAfterTheFieldsTheyFill) {
    for (const NamingRule& rule : kNaming) {
        const ContentTree* t = content().scene(rule.file);
        ASSERT_TRUE(t) << rule.file << " did not load";
        int checked = 0;
        t->forEach([&](const ContentNode& n) {
            for (const auto* comp : n.components) {
                const std::string cls = comp->type->name;
                if (!rule.classes.count(cls)) continue;
                for (auto it = comp->fields.begin(); it != comp->fields.end(); ++it) {
                    const ContentNode* target = t->resolve(it.value(), n);
                    if (!target) continue;
                    auto ex = rule.named.find(cls + "." + it.key());
                    if (ex == rule.named.end()) ex = rule.named.find(it.key());
                    const std::string want = ex == rule.named.end() ? it.key() : ex->second;
                    if (want.empty()) continue;
                    // The level-end panels' read-outs carry the field's name in every panel.
                    ++checked;
                    EXPECT_EQ(target->name, want)
                        << t->where(*target) << " fills " << cls << "." << it.key();
                }
            }
        });
        if (fc::findClass(rule.keyClass)) {
            EXPECT_GE(checked, rule.atLeast) << rule.file << ": fields checked";
        }
    }
}

// The thirty level objects: index = Id - 1, each with its catalog data, opening flight, trail,
// arrow targets and start pose on a city anchor.
TEST(SceneContent, ThirtyLevelObjectsMatchTheCatalog) {
    const ContentTree& t = gameplay();
    const auto levels = childrenOf(t.at("/Missions"));
    const auto starts = childrenOf(t.at("/MissionStartPositions"));
    ASSERT_EQ(levels.size(), 30u) << t.file() << ": /Missions";
    ASSERT_EQ(starts.size(), 30u) << t.file() << ": /MissionStartPositions";
    if (const ContentNode* lm = t.at("/LevelManager"); lm && lm->component("LevelManager")) {
        EXPECT_EQ(t.fieldList(*lm, "LevelManager", "Missions"), levels);
        EXPECT_EQ(t.fieldList(*lm, "LevelManager", "MissionStartPositions"), starts);
    }
    const auto catalog = DataProvider::GetLevelsDataList();
    const std::set<int> arrowLevels = {1, 2, 4, 6, 7, 8, 9, 11, 12, 13, 14, 16, 17, 18, 21, 26, 28};
    const fc::CityParams params = fc::loadCityParams(kAssets / "city/city.json");
    const fc::CityLayout city = fc::planCity(params, params.seed);
    for (int i = 0; i < 30; ++i) {
        const ContentNode& lv = *levels[static_cast<size_t>(i)];
        const std::string at = t.where(lv);
        ASSERT_TRUE(lv.component("LevelsData")) << at << ": no LevelsData";
        EXPECT_FALSE(lv.active) << at << ": level objects are saved inactive";
        EXPECT_EQ(intField(lv, "LevelsData", "levelID"), i + 1) << at;
        for (const char* f :
             {"StartCamera", "CameraPath", "missionStart", "missionReal", "missionEnd"}) {
            const ContentNode* o = t.field(lv, "LevelsData", f);
            EXPECT_TRUE(o && o->parent == &lv) << at << ": LevelsData." << f << " is not a child";
        }
        const auto cps = t.fieldList(lv, "LevelsData", "CheckPoints");
        if (boolField(lv, "LevelsData", "IsCheckPointLevel")) {
            EXPECT_EQ(static_cast<int>(cps.size()),
                      catalog[static_cast<size_t>(i)]->TotalCheckPoints)
                << at << ": checkpoints";
        }
        for (const ContentNode* cp : cps) {
            ASSERT_TRUE(cp) << at << ": unresolved checkpoint";
            EXPECT_EQ(cp->tag, "CheckPoint") << t.where(*cp);
            EXPECT_TRUE(hasTrigger(*cp)) << t.where(*cp) << ": checkpoints are triggers";
        }
        if (arrowLevels.count(i + 1)) {
            EXPECT_FALSE(t.fieldList(lv, "LevelsData", "ArrowTargets").empty())
                << at << ": the arrow needs a target";
        }
        if (boolField(lv, "LevelsData", "UseHoverCar") ||
            boolField(lv, "LevelsData", "UseHoverBike")) {
            EXPECT_TRUE(t.field(lv, "LevelsData", "carSpawnPoint")) << at << ": carSpawnPoint";
        }
        // Start poses stand on a named place of the generated city.
        const fc::Vec3 p = starts[static_cast<size_t>(i)]->position;
        const bool onAnchor =
            std::any_of(city.anchors.begin(), city.anchors.end(), [&](const auto& a) {
                const fc::Vec3 d = a.second.position - p;
                return std::abs(d.x) < 0.05f && std::abs(d.z) < 0.05f && std::abs(d.y) < 0.3f;
            });
        EXPECT_TRUE(onAnchor) << t.where(*starts[static_cast<size_t>(i)])
                              << ": not at a city anchor";
    }
    // Exactly the levels the level set-up starts on a hover vehicle.
    for (auto [flag, ids] :
         std::vector<std::pair<std::string, std::set<int>>>{{"UseHoverCar", {4, 13, 16, 18}},
                                                            {"UseHoverBike", {9, 15}},
                                                            {"UseHoverBoard", {6, 19}}})
        for (int i = 0; i < 30; ++i)
            EXPECT_EQ(boolField(*levels[static_cast<size_t>(i)], "LevelsData", flag),
                      ids.count(i + 1) > 0)
                << t.where(*levels[static_cast<size_t>(i)]) << ": " << flag;
}

TEST(SceneContent, TwelveChallengeTemplatesEachALevel) {
    const Content& c = content();
    std::vector<std::string> names;
    if (const ContentNode* lm = gameplay().at("/LevelManager");
        lm && lm->component("LevelManager")) {
        for (const auto& v : lm->component("LevelManager")->fields["missionPrefabs"])
            names.push_back(v["template"]);
    } else {
        for (int i = 1; i <= 12; ++i)
            names.push_back("challenges/Challenge" + std::string(i < 10 ? "0" : "") +
                            std::to_string(i));
    }
    ASSERT_EQ(names.size(), 12u);
    std::set<int> ids;
    for (const auto& name : names) {
        const ContentTree* t = c.templ(name);
        ASSERT_TRUE(t) << "templates/" << name << ".json did not load";
        const ContentNode& root = *t->roots().front();
        ASSERT_TRUE(root.component("LevelsData")) << t->where(root);
        EXPECT_FALSE(root.active) << t->where(root)
                                  << ": the copy waits for the offer's acceptance";
        const int id = intField(root, "LevelsData", "levelID");
        EXPECT_TRUE(id >= 1 && id <= 30) << t->where(root) << ": levelID " << id;
        ids.insert(id);
        for (const char* f : {"StartCamera", "CameraPath"})
            EXPECT_TRUE(t->field(root, "LevelsData", f)) << t->where(root) << ": " << f;
        // A goal to win it by; the levels whose sequence hides the hero start on a hover ride.
        const auto* goal = root.component("ChallengeGoal");
        ASSERT_TRUE(goal) << t->where(root) << ": no ChallengeGoal";
        EXPECT_TRUE(boolField(root, "ChallengeGoal", "needsTrail") ||
                    boolField(root, "ChallengeGoal", "needsCash") ||
                    (goal->fields.contains("targets") && !goal->fields["targets"].empty()))
            << t->where(root) << ": a ChallengeGoal with nothing to win";
        if (id == 4 || id == 9 || id == 10 || id == 13 || id == 15) {
            EXPECT_TRUE(boolField(root, "LevelsData", "UseHoverCar") ||
                        boolField(root, "LevelsData", "UseHoverBike"))
                << t->where(root) << ": the hero is hidden with no hover vehicle";
        }
    }
    EXPECT_EQ(ids.size(), 12u) << "challenge levelIDs repeat";
    // At least four markers offer a challenge when the hero walks in.
    const auto markers =
        childrenOf(gameplay().at("/openWorldMode/OpenWorldContent/ChallengeIcons"));
    EXPECT_GE(markers.size(), 4u);
    for (const ContentNode* m : markers) {
        const auto* bind = m->component("SceneBinding");
        ASSERT_TRUE(bind) << gameplay().where(*m);
        ASSERT_TRUE(bind->fields.contains("calls") && !bind->fields.at("calls").empty());
        EXPECT_EQ(bind->fields.at("calls")[0].value("call", ""), "ChallengeOffer.Offer")
            << gameplay().where(*m);
    }
}

// One hero object in five skins, fifteen riders (three kinds, five heroes), and the hover
// vehicles whose mount trigger's parent holds the vehicle camera as first child. The level
// manager starts with the board and the ready car and bike, which the hover levels ride; the
// car and bike riders are wired to those two.
TEST(SceneContent, HeroRidersAndHoverVehicles) {
    const ContentTree& t = gameplay();
    const ContentNode* hero = t.at("/IceHeroPlayer");
    ASSERT_TRUE(hero) << t.file() << ": no /IceHeroPlayer";
    EXPECT_EQ(hero->tag, "Player") << t.where(*hero);
    std::set<const ContentNode*> riders;
    for (const char* kind : {"HoverBoardPlayers", "HoverCarPlayers", "HoverBikePlayers"}) {
        const auto list = childrenOf(t.at(std::string("/HoverVehicles/") + kind));
        ASSERT_EQ(list.size(), 5u) << t.file() << ": " << kind;
        for (size_t i = 0; i < 5; ++i) {
            riders.insert(list[i]);
            const auto* body = list[i]->component("CharacterBody");
            ASSERT_TRUE(body) << t.where(*list[i]);
            EXPECT_EQ(body->fields.value("look", ""), "rider" + std::to_string(i + 1))
                << t.where(*list[i]);
        }
        if (const ContentNode* lm = t.at("/LevelManager"); lm && lm->component("LevelManager")) {
            EXPECT_EQ(t.fieldList(*lm, "LevelManager", kind), list) << "LevelManager." << kind;
        }
    }
    EXPECT_EQ(riders.size(), 15u);
    for (auto [kind, cls, field, ride] : std::vector<std::array<std::string, 4>>{
             {"HoverCarPlayers", "HoverCarPlayer", "HoverCarRigidBody", "carReady"},
             {"HoverBikePlayers", "HoverBikePlayer", "HoverBikeRigidbody", "bikeReady"}})
        for (const ContentNode* r : childrenOf(t.at("/HoverVehicles/" + kind))) {
            if (r->component(cls)) {
                EXPECT_EQ(t.field(*r, cls, field), t.at("/HoverVehicles/" + ride)) << t.where(*r);
            }
        }
    for (auto [vehicle, tag] :
         std::vector<std::pair<std::string, std::string>>{{"HoverBoard", "HoverBoard"},
                                                          {"HoverCar", "HoverCar"},
                                                          {"HoverBike", "HoverBike"},
                                                          {"carReady", "HoverCar"},
                                                          {"bikeReady", "HoverBike"}}) {
        const ContentNode* v = t.at("/HoverVehicles/" + vehicle);
        ASSERT_TRUE(v) << t.file() << ": no /HoverVehicles/" << vehicle;
        EXPECT_FALSE(v->active) << t.where(*v);
        const ContentNode* mount = nullptr;
        t.forEach([&](const ContentNode& n) {
            if (!mount && n.tag == tag && hasTrigger(n) && n.path.starts_with(v->path + "/"))
                mount = &n;
        });
        ASSERT_TRUE(mount) << t.where(*v) << ": no trigger tagged " << tag;
        const ContentNode* cam = mount->parent->children.front().get();
        // A rig the view blends to, not a second render camera.
        EXPECT_TRUE(cam->component("VirtualCamera"))
            << t.where(*cam) << ": first child is the camera";
        const std::map<std::string, std::string> ridden = {
            {"HoverBoard", "HoverBoard"}, {"carReady", "HoverCar"}, {"bikeReady", "HoverBike"}};
        if (const ContentNode* lm = t.at("/LevelManager");
            lm && lm->component("LevelManager") && ridden.count(vehicle)) {
            const std::string field = ridden.at(vehicle) + "Camera";
            EXPECT_EQ(t.field(*lm, "LevelManager", field), cam) << field;
        }
    }
}

// What a chase task chases is stopped by damage (three hits) and never freezes (a frozen
// target would be destroyed and strand the level); a go-to point a ride may pass through
// reports through a binding that only the ride's name fires, so the hero's touch and the
// binding never both report.
TEST(SceneContent, ChaseTargetsStopByDamageAndRidesReachPointsByName) {
    const ContentTree& t = gameplay();
    int chases = 0;
    t.forEach([&](const ContentNode& task) {
        if (!task.component("M_ChaseMission")) return;
        ++chases;
        int damaged = 0;
        t.forEach([&](const ContentNode& n) {
            if (!n.path.starts_with(task.path + "/")) return;
            damaged += n.component("CarDamage") ? 1 : 0;
            for (const auto* c : n.components)
                EXPECT_FALSE(c->type->isA(IceFreeze::staticClass())) << t.where(n) << ": freezes";
        });
        EXPECT_GE(damaged, 1) << t.where(task) << ": nothing to stop";
    });
    EXPECT_GE(chases, 7) << "the chase levels 4, 7, 9, 13, 15, 16, 18";
    t.forEach([&](const ContentNode& task) {
        if (!task.component("M_GoToPoint")) return;
        const ContentNode* cp = t.field(task, "M_GoToPoint", "checkPoint");
        // Mission 8's car step is a go-to task the car's entry completes (the car hook).
        if (!cp) {
            EXPECT_EQ(task.name, "getInCar") << t.where(task) << ": no checkPoint";
            return;
        }
        if (const auto* bind = cp->component("SceneBinding")) {
            EXPECT_FALSE(bind->fields.value("name", "").empty())
                << t.where(*cp) << ": a binding any collider fires reports with the hero's touch";
        }
    });
}

TEST(SceneContent, GameplayRootsTagsAndLayers) {
    const ContentTree& t = gameplay();
    const ContentNode* ow = t.at("/openWorldMode");
    const ContentNode* tut = t.at("/tutorialMode");
    ASSERT_TRUE(ow && tut) << t.file() << ": open-world and tutorial roots";
    EXPECT_FALSE(ow->active);
    EXPECT_FALSE(tut->active);
    ASSERT_FALSE(ow->children.empty());
    EXPECT_GE(ow->children.front()->children.size(), 3u)
        << t.where(*ow->children.front()) << ": its third child is hidden in open world";
    EXPECT_EQ(childrenOf(t.at("/PlaneOpening/planeStartPoints")).size(), 12u);
    const ContentNode* plane = t.at("/PlaneOpening/airPlane");
    EXPECT_TRUE(plane && !plane->children.empty()) << "the plane's first child is moved to a start";
    // Checkpoints and coins are triggers on the trigger layer, tagged for the code.
    const std::map<std::string, std::string> tagOf = {{"CheckPoint", "CheckPoint"},
                                                      {"Coin", "Coin"}};
    int coins = 0;
    t.forEach([&](const ContentNode& n) {
        if (n.tag == "Coin") ++coins;
        if (n.tag != "CheckPoint" && n.tag != "Coin") return;
        EXPECT_TRUE(hasTrigger(n)) << t.where(n);
        EXPECT_EQ(n.layer, 17) << t.where(n);
    });
    EXPECT_GT(coins, 400) << "coin levels 5, 10, 19, 29";
    // Mission roots are top-level (the hero completes a task by touching a trigger whose root
    // holds the mission); under them the only triggers are checkpoints, "Detector" and "GetIn",
    // and the ones his touch leaves alone: a bomb's zone ("Bomb") and the car's "Finish".
    // A task's checkpoint: the trail's (tagged), a go-to task's point, or the catch trigger on
    // what a chase task chases.
    std::set<const ContentNode*> taskPoints;
    t.forEach([&](const ContentNode& n) {
        if (n.component("M_GoToPoint"))
            if (const ContentNode* cp = t.field(n, "M_GoToPoint", "checkPoint"))
                taskPoints.insert(cp);
    });
    const auto isCatch = [](const ContentNode& n) {
        if (n.name != "Catch") return false;
        for (const ContentNode* p = n.parent; p; p = p->parent)
            if (p->component("M_ChaseMission")) return true;
        return false;
    };
    if (const ContentNode* mm = t.at("/MissionManager"); mm && mm->component("MissionManager")) {
        const auto roots = t.fieldList(*mm, "MissionManager", "Missions");
        EXPECT_EQ(roots.size(), 20u) << t.where(*mm) << ": one root per story level 1..20";
        for (const ContentNode* r : roots) {
            ASSERT_TRUE(r) << t.where(*mm) << ": unresolved mission root";
            EXPECT_FALSE(r->parent) << t.where(*r) << ": mission roots are top-level";
            EXPECT_FALSE(r->active) << t.where(*r);
            t.forEach([&](const ContentNode& n) {
                if (n.path.starts_with(r->path + "/") && hasTrigger(n)) {
                    EXPECT_TRUE(n.tag == "CheckPoint" || n.tag == "Bomb" || n.tag == "Finish" ||
                                n.name == "Detector" || n.name == "GetIn" || taskPoints.count(&n) ||
                                isCatch(n))
                        << t.where(n) << ": a stray trigger under a mission root completes tasks";
                }
            });
        }
    }
    // Map icons stay off the screen cameras.
    t.forEach([&](const ContentNode& n) {
        if (const auto* cam = n.component("Camera");
            cam && n.name != "miniMapView" && n.name != "bigMapView") {
            EXPECT_EQ(cam->fields.value("cullingMask", -1) & (1 << 18), 0) << t.where(n);
        }
    });
}

// The generated city with its colliders, alone in an engine, to check places against.
struct BuiltCity {
    fc::Engine engine{fc::EngineConfig{kAssets, {}, 1}};
    BuiltCity() {
        auto* gen = engine.createObject("City")->addComponent<fc::CityGenerator>();
        gen->buildNavigation = false;
        physics().syncTransforms();
    }
    fc::PhysicsWorld& physics() { return engine.service<fc::PhysicsWorld>(); }

    // Solid colliders within about `radius` round the vertical line through `feet`, from
    // a step's height to well over the head (inside both a square and its 45 degree turn).
    std::vector<std::string> near(const fc::Vec3& feet, float radius) {
        const fc::Vec3 c = feet + fc::Vec3(0, 0.3f + 1.5f, 0), half(radius, 1.5f, radius);
        const auto square = physics().overlapBox(c, half, fc::Quat(1, 0, 0, 0), fc::kAllLayers,
                                                 fc::QueryTriggers::Ignore);
        const auto turned = physics().overlapBox(c, half, fc::fromEuler({0, 45, 0}), fc::kAllLayers,
                                                 fc::QueryTriggers::Ignore);
        std::vector<std::string> out;
        for (fc::Collider* col : square)
            if (std::find(turned.begin(), turned.end(), col) != turned.end())
                out.push_back(col->gameObject().name);
        return out;
    }
    // What a hero-sized body meets walking `length` from `feet` along `dir`; empty when clear.
    std::string blocked(const fc::Vec3& feet, const fc::Vec3& dir, float length) {
        fc::RaycastHit hit;
        for (float h : {0.3f + kHeroRadius, 1.8f - kHeroRadius})
            if (physics().sphereCast(feet + fc::Vec3(0, h, 0), kHeroRadius, dir, hit, length,
                                     fc::kAllLayers, fc::QueryTriggers::Ignore))
                return hit.gameObject->name + " at " + std::to_string(hit.distance) + " m";
        return "";
    }
    // Where ground within a step of the feet' height stops along `dir`; `length` when none.
    float groundAhead(const fc::Vec3& feet, const fc::Vec3& dir, float length) {
        for (float d = 0; d <= length; d += 0.5f) {
            fc::RaycastHit hit;
            const fc::Vec3 at = feet + dir * d;
            if (!physics().raycast(at + fc::Vec3(0, 1, 0), {0, -1, 0}, hit, 1.5f, fc::kAllLayers,
                                   fc::QueryTriggers::Ignore) ||
                std::abs(hit.point.y - feet.y) > 0.3f)
                return d;
        }
        return length;
    }
    static constexpr float kHeroRadius = 0.35f;
};

fc::Vec3 worldPosition(const ContentNode& n) {
    fc::Vec3 p = n.position;
    for (const ContentNode* a = n.parent; a; a = a->parent)
        p += a->position; // start places hang under unturned roots
    return p;
}

// Every place the hero starts from or is sent to first lies on the real city with room to
// move: nothing solid within 1.5 m, and ahead of a start 12 m of clear ground (of clear air
// for the plane's drop points).
// What a story task counts dies with an EnemyKilled raise and never freezes (the ice
// destroys what it freezes without one), and there is enough of it: a kill count above its
// enemies, or more cars to destroy than the scene's enemy cars, would strand the level.
TEST(SceneContent, StoryTargetsCountTheirDeathsAndNeverFreeze) {
    const ContentTree& t = gameplay();
    const auto freezes = [](const ContentNode& n) {
        return n.component("CharacterIce") || n.component("CarIce") || n.component("HelicopterIce");
    };
    const auto enemyProp = [](const ContentNode& n) {
        return boolField(n, "DestructibleProp", "isEnemy");
    };
    int enemyCars = 0;
    t.forEach([&](const ContentNode& n) {
        if (enemyProp(n) && boolField(n, "DestructibleProp", "car")) {
            ++enemyCars;
            EXPECT_FALSE(freezes(n)) << t.where(n) << ": an enemy car freezes without a count";
        }
    });
    int tasks = 0;
    t.forEach([&](const ContentNode& n) {
        if (n.component("M_DestroyCars")) {
            EXPECT_LE(intField(n, "M_DestroyCars", "carsToDestroy"), enemyCars) << t.where(n);
        }
        if (!n.component("M_KillEnemy")) return;
        const auto enemies = t.fieldList(n, "M_KillEnemy", "allEnemies");
        if (enemies.empty()) return; // a count of whatever dies nearby
        ++tasks;
        EXPECT_LE(intField(n, "M_KillEnemy", "enemiesToKill"), static_cast<int>(enemies.size()))
            << t.where(n);
        for (const ContentNode* e : enemies) {
            ASSERT_TRUE(e) << t.where(n) << ": unresolved enemy";
            EXPECT_TRUE(e->component("EnemyScript") || e->component("NpcAgent") || enemyProp(*e))
                << t.where(*e) << ": its death raises no EnemyKilled";
            EXPECT_FALSE(freezes(*e)) << t.where(*e) << ": the ice would take it uncounted";
        }
    });
    EXPECT_GT(tasks, 0) << "the story roots' kill tasks name their enemies";
}

TEST(SceneContent, StartsAndGuidePointsHaveRoomOnTheBuiltCity) {
    const ContentTree& t = gameplay();
    BuiltCity city;
    struct Place {
        const ContentNode* node;
        bool faced, onGround;
    };
    std::vector<Place> places;
    for (const ContentNode* s : childrenOf(t.at("/MissionStartPositions")))
        places.push_back({s, true, true});
    places.push_back({t.at("/IceHeroPlayer"), true, true}); // the tutorial keeps the scene pose
    for (const ContentNode* g : childrenOf(t.at("/tutorialMode")))
        places.push_back({g, false, true});
    places.push_back(
        {t.at("/tutorial/Lesson0/Lesson0Content/TutorialModeCheckPoint"), false, true});
    for (int i = 0; i < 7; ++i) { // the lessons' start poses (content stands close ahead)
        const std::string lesson = "/tutorial/Lesson" + std::to_string(i);
        places.push_back({t.at(lesson + lesson.substr(9) + "Start"), false, true});
    }
    for (const ContentNode* p : childrenOf(t.at("/PlaneOpening/planeStartPoints")))
        places.push_back({p, true, false});
    ASSERT_EQ(places.size(), 30u + 1 + 4 + 1 + 7 + 12);
    for (const Place& pl : places) {
        ASSERT_TRUE(pl.node) << t.file() << ": a start place is missing";
        const std::string at = t.where(*pl.node);
        const fc::Vec3 feet = worldPosition(*pl.node);
        for (const std::string& name : city.near(feet, 1.5f))
            ADD_FAILURE() << at << ": " << name << " within 1.5 m";
        if (pl.onGround) {
            fc::RaycastHit hit;
            EXPECT_TRUE(city.physics().raycast(feet + fc::Vec3(0, 1, 0), {0, -1, 0}, hit, 1.5f))
                << at << ": no ground under it";
        }
        if (!pl.faced) continue;
        const fc::Vec3 dir = fc::fromEuler(pl.node->rotation) * fc::kForward;
        EXPECT_EQ(city.blocked(feet, dir, 12), "") << at << ": the way ahead is blocked";
        if (pl.onGround) {
            EXPECT_GE(city.groundAhead(feet, dir, 12), 12) << at << ": the ground ahead ends";
        }
    }
}

// A roof rim the hero cannot step over is too low for its climb ray: it would pen the hero
// on every roof.
TEST(SceneContent, RoofRimsAreLowEnoughToStepOver) {
    const ContentNode* hero = gameplay().at("/IceHeroPlayer");
    ASSERT_TRUE(hero && hero->component("ThirdPersonController"));
    const auto& fields = hero->component("ThirdPersonController")->fields;
    const float step = fields.value("FootstepHeight", ThirdPersonController{}.FootstepHeight) / 2;
    EXPECT_LT(fc::loadCityParams(kAssets / "city/city.json").parapetHeight, step);
}

// The error lines of a headless run of the real assets, from a fresh store.
std::vector<std::string> errorLines(RunnerOptions o, const std::string& store) {
    o.headless = true;
    o.assetDir = kAssets;
    o.storeDir = fs::temp_directory_path() / ("fc_content_" + store);
    fs::remove_all(o.storeDir);
    std::vector<std::string> errors;
    HeadlessRun run(o, {}, [&](const nlohmann::ordered_json& r) {
        if (r["type"] == "log" && r["level"] == "error") errors.push_back(r["msg"]);
    });
    std::string error;
    if (!run.start(error)) return {error};
    run.runToEnd();
    return errors;
}

// The scene as the game runs it: no error line while it loads and plays its first seconds.
TEST(SceneContent, GameplaySceneRunsWithoutErrors) {
    for (const char* mode : {"career", "free", "tutorial"}) {
        RunnerOptions o;
        // Career runs past the ready car (7.2 s) and its rider's animation (0.2 s later).
        o.seconds = std::string(mode) == "career" ? 8.0 : 1.5;
        o.scene = 2;
        o.mode = mode;
        o.level = 4; // a hover-car level: the ready car and the rider are used
        for (const auto& e : errorLines(o, mode))
            ADD_FAILURE() << mode << ": " << e;
    }
}

// The menu past the flying hero's drop, landing and take-off (5.5 s).
TEST(SceneContent, MainMenuSceneRunsWithoutErrors) {
    RunnerOptions o;
    o.seconds = 7.0;
    o.scene = 1;
    for (const auto& e : errorLines(o, "menu"))
        ADD_FAILURE() << "menu: " << e;
}

// What melee combat relies on: each hero carries its detector child, ten punch effects and
// its trail; every melee gangster is on the enemy layer tagged "Enemy"; only the open world
// has a gang (the group loop sends one gang's gangsters at a time).
TEST(SceneContent, HeroesCarryTheirCombatPartsAndGangstersTheirLayer) {
    const Content& c = content();
    for (int i = 1; i <= 5; ++i) {
        const std::string name = "heroes/hero" + std::to_string(i);
        const ContentTree* t = c.templ(name);
        ASSERT_TRUE(t) << name;
        const ContentNode& hero = *t->roots().front();
        ASSERT_TRUE(hero.component("CombatScript")) << t->where(hero);
        const auto effects = t->fieldList(hero, "CombatScript", "allPunchEffects");
        EXPECT_EQ(effects.size(), 10u) << t->where(hero);
        for (const ContentNode* e : effects)
            EXPECT_TRUE(e && e->component("ParticleSystemScript") && e->component("ParticleSystem"))
                << t->where(hero);
        const ContentNode* detector = t->field(hero, "CombatScript", "enemyDetection");
        ASSERT_TRUE(detector && detector->parent == &hero) << t->where(hero);
        EXPECT_EQ(intField(*detector, "EnemyDetection", "layerMask"), 1 << 11);
        EXPECT_TRUE(t->field(hero, "AttackTrailController", "trail")) << t->where(hero);
        EXPECT_TRUE(t->field(hero, "CombatScript", "punchPosition")) << t->where(hero);
    }
    auto gangsterRules = [](const ContentTree& t, const ContentNode& n) {
        if (!n.component("EnemyScript")) return;
        EXPECT_EQ(n.layer, 11) << t.where(n);
        EXPECT_EQ(n.tag, "Enemy") << t.where(n);
        EXPECT_TRUE(n.component("CharacterController")) << t.where(n);
    };
    for (const auto& f : c.templateFiles)
        f.tree->forEach([&](const ContentNode& n) { gangsterRules(*f.tree, n); });
    int gangs = 0;
    for (const auto& s : c.scenes)
        s.tree->forEach([&](const ContentNode& n) {
            gangsterRules(*s.tree, n);
            if (n.name != "MeleeGang") return;
            ++gangs;
            EXPECT_EQ(s.file, "2_gameplay.json");
            EXPECT_TRUE(n.parent && n.parent->name == "openWorldMode") << s.tree->where(n);
        });
    EXPECT_EQ(gangs, 1);
    const ContentTree& g = gameplay();
    const ContentNode* ui = g.at("/GamePlayUI");
    ASSERT_TRUE(ui);
    const ContentNode* detector = g.field(*ui, "GamePlayUI", "enemyDetector");
    ASSERT_TRUE(detector && detector->component("EnemyDetection"));
    EXPECT_EQ(detector->parent, g.at("/IceHeroPlayer"));
    const ContentNode* manager = g.field(*ui, "GamePlayUI", "enemyManager");
    EXPECT_TRUE(manager && manager->component("EnemyManager"));
}

// What the powers look up on each hero template: the beam's parts, the sensor and marker,
// the ice effect and the carried people (hidden); the masks reach enemies; and in the
// gameplay scene the marker's image and the ICE button's binding.
TEST(SceneContent, HeroPowersAreWired) {
    for (int i = 1; i <= 5; ++i) {
        const ContentTree* t = content().templ("heroes/hero" + std::to_string(i));
        ASSERT_TRUE(t) << "heroes/hero" << i;
        const ContentNode& hero = *t->roots().front();
        for (const char* f : {"EyeFire", "EyeFireLine", "RedFlare", "EyeFireStartPoint",
                              "EyeFireEndPoint", "sensor", "intelligentMapMarker"})
            EXPECT_TRUE(t->field(hero, "ThirdPersonController", f))
                << t->where(hero) << ": ThirdPersonController." << f;
        for (const char* f : {"Effect", "Man", "Girl", "EyeFire", "RedFlare", "SpiralParent",
                              "RopeSpiral", "LineStartPoint"}) {
            const ContentNode* n = t->field(hero, "IceHeroPlayer", f);
            EXPECT_TRUE(n) << t->where(hero) << ": IceHeroPlayer." << f;
            const bool hidden = std::string_view(f) == "Man" || std::string_view(f) == "Girl" ||
                                std::string_view(f) == "Effect";
            if (n && hidden) {
                EXPECT_FALSE(n->active) << t->where(*n) << ": hidden until used";
            }
        }
        const ContentNode* sensor = t->field(hero, "ThirdPersonController", "sensor");
        ASSERT_TRUE(sensor && sensor->component("TriggerSensor") && sensor->component("MapMarker"))
            << t->where(hero);
        EXPECT_TRUE(intField(*sensor, "TriggerSensor", "detectLayers") & 1 << 11);
        EXPECT_TRUE(intField(hero, "ThirdPersonController", "WhatIsEnemy") & 1 << 11);
        EXPECT_TRUE(intField(hero, "ThirdPersonController", "IceAndFireMask") & 1 << 11);
        EXPECT_FALSE(intField(hero, "ThirdPersonController", "IceAndFireMask") & 1 << 15)
            << "the beam must not stop on the hero";
        const auto* marker = sensor->component("MapMarker");
        const std::string image = marker->fields.value("imageName", "");
        const ContentNode* found = nullptr;
        gameplay().forEach([&](const ContentNode& n) {
            if (n.name == image && n.component("UiRect")) found = &n;
        });
        EXPECT_TRUE(found) << "no marker image \"" << image << "\" in the gameplay scene";
    }
    const ContentNode* ice = nullptr;
    gameplay().forEach([&](const ContentNode& n) {
        if (n.name == "ThrowIceButton") ice = &n;
    });
    ASSERT_TRUE(ice);
    const auto* button = ice->component("HoldButton");
    ASSERT_TRUE(button);
    EXPECT_NE(button->fields.dump().find("IceHeroPlayer.SetIceEffect"), std::string::npos);
}

namespace {

// What a prop's copy needs: loose pieces removed later (broken), charred pieces that smoke
// (burnt), pieces that freeze themselves at once (frozen); all on the debris layer.
std::string copyProblem(const std::string& name, const char* what) {
    const ContentTree* t = content().templ(name);
    if (!t) return name + " does not load";
    const ContentNode& root = *t->roots().front();
    std::string out;
    int bodies = 0, smoke = 0;
    t->forEach([&](const ContentNode& n) {
        if (n.layer != 2) out += t->where(n) + " is not on the debris layer; ";
        bodies += n.component("Rigidbody") != nullptr;
        smoke += n.component("ParticleSystem") != nullptr && n.name == "Smoke";
    });
    if (std::string(what) == "broken" && (bodies < 2 || !root.component("DestroyObject")))
        out += name + ": needs loose pieces and a DestroyObject; ";
    if (std::string(what) == "burnt" && (smoke == 0 || bodies > 0))
        out += name + ": needs smoke and no loose pieces; ";
    if (std::string(what) == "frozen" && !boolField(root, "PropsIce", "freezeOnStart"))
        out += name + ": needs a PropsIce that freezes on start; ";
    return out;
}

} // namespace

// Every street prop tagged "Props" burns, breaks and freezes: a kind, its three copies, its
// own freeze with a mesh and both effects; signboards freeze; parking bays and bus stops,
// which the taxi jobs use, stay whole.
TEST(SceneContent, CityPropsCarryTheirBreakBurnAndFreezeParts) {
    content(); // registers the classes
    BuiltCity city;
    fc::GameObject* props = city.engine.findObject("Props");
    ASSERT_NE(props, nullptr);
    std::set<std::string> copies;
    size_t destructible = 0;
    for (fc::Transform* child : props->transform().children()) {
        fc::GameObject& o = child->gameObject();
        auto* prop = o.getComponent<DestructibleProp>();
        if (o.tag == "Props") {
            ASSERT_NE(prop, nullptr) << o.name;
            ++destructible;
            EXPECT_EQ(prop->steel + prop->wood + prop->barrel, 1) << o.name << ": one kind";
            for (const fc::TemplateRef* t :
                 {&prop->objectToInstantiate, &prop->fireEffect, &prop->iceEffect}) {
                ASSERT_TRUE(*t) << o.name << ": a copy template is missing";
                copies.insert(t->name);
            }
            auto* ice = o.getComponent<PropsIce>();
            ASSERT_NE(ice, nullptr) << o.name;
            EXPECT_TRUE(ice->propMesh && ice->freezeFX && ice->shatterFX && ice->frozenWaitTime > 0)
                << o.name;
        } else {
            EXPECT_EQ(prop, nullptr) << o.name << " (" << o.tag << ") must stay whole";
            EXPECT_EQ(o.getComponent<PropsIce>(), nullptr) << o.name;
        }
        if (o.tag == "BigBoards") {
            auto* board = o.getComponent<BigSignboardsIce>();
            ASSERT_NE(board, nullptr) << o.name;
            EXPECT_TRUE(board->propMesh && board->freezeFX && board->shatterFX) << o.name;
        }
    }
    EXPECT_GT(destructible, 1000u);
    for (const std::string& name : copies) {
        const char* what = name.ends_with("Broken")  ? "broken"
                           : name.ends_with("Burnt") ? "burnt"
                                                     : "frozen";
        EXPECT_EQ(copyProblem(name, what), "") << name;
    }
}

// The police: eight spawn points on the ring under the traffic spawner, the police car with
// its siren, destructible kind, two seated officers on doors 0 and 1, and the officer on foot;
// the helicopter waits inactive for four stars.
TEST(SceneContent, PoliceIsWired) {
    const ContentTree& g = gameplay();
    const ContentNode* system = g.at("/policeSystem");
    ASSERT_TRUE(system && system->component("PoliceWantedSystem"));
    const ContentNode* spawner = g.at("/trafficSpawner");
    const auto points = g.fieldList(*system, "PoliceWantedSystem", "spawnPoints");
    EXPECT_EQ(points.size(), 8u);
    for (const ContentNode* p : points) {
        ASSERT_TRUE(p && p->component("PoliceCarSpawnPoint"));
        EXPECT_EQ(p->parent, spawner) << g.where(*p);
        const float ring = std::hypot(p->position.x, p->position.z);
        EXPECT_TRUE(ring >= 90 && ring <= 140) << g.where(*p) << " at " << ring << " m";
    }
    const auto helicopters = g.fieldList(*system, "PoliceWantedSystem", "helicopters");
    ASSERT_EQ(helicopters.size(), 1u);
    EXPECT_FALSE(helicopters[0]->active);
    EXPECT_TRUE(helicopters[0]->component("PoliceHelicopterController"));
    EXPECT_EQ(intField(*system, "PoliceWantedSystem", "helicopterStars"), 4);
    const fc::json& carField =
        system->component("PoliceWantedSystem")->fields.value("policeCarPrefab", fc::json());
    EXPECT_EQ(carField.value("template", ""), "police/PoliceCar");

    const ContentTree* carFile = content().templ("police/PoliceCar");
    ASSERT_TRUE(carFile);
    const ContentNode& car = *carFile->roots().front();
    ASSERT_TRUE(car.component("PoliceCarAiController") && car.component("CarController"));
    EXPECT_TRUE(boolField(car, "DestructibleProp", "car") &&
                boolField(car, "DestructibleProp", "isPoliceCar"));
    const auto* siren = car.component("AudioSource");
    EXPECT_TRUE(siren && siren->fields.value("clip", "") == "Siren" &&
                siren->fields.value("loop", false));
    const auto officers = carFile->fieldList(car, "PoliceCarAiController", "allPoliceMans");
    ASSERT_EQ(officers.size(), 2u);
    EXPECT_EQ(carFile->fieldList(car, "PoliceCarAiController", "allDoorAnim").size(), 2u);
    EXPECT_EQ(carFile->fieldList(car, "PoliceCarAiController", "allEndPos").size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const ContentNode* o = officers[static_cast<size_t>(i)];
        ASSERT_TRUE(o && o->component("CarSittingPoliceMan")) << carFile->where(car);
        EXPECT_EQ(intField(*o, "CarSittingPoliceMan", "doorToOpen"), i);
        const auto* anim = o->component("Animator");
        EXPECT_TRUE(anim && anim->fields.value("controller", "") == "police")
            << carFile->where(*o) << ": needs the ExitLeft/ExitRight triggers";
    }
    const fc::json& officerField =
        car.component("PoliceCarAiController")->fields.value("policeManAi", fc::json());
    EXPECT_EQ(officerField.value("template", ""), "police/policeManAi");

    const ContentTree* manFile = content().templ("police/policeManAi");
    ASSERT_TRUE(manFile);
    const ContentNode& man = *manFile->roots().front();
    EXPECT_EQ(man.tag, "Morvane AI");
    EXPECT_TRUE(man.component("NpcAgent"));
    EXPECT_TRUE(boolField(man, "DestructibleProp", "person") &&
                boolField(man, "DestructibleProp", "isPoliceMan"));
}

namespace {

std::string templateField(const ContentNode& n, std::string_view type, const std::string& field) {
    const auto* c = n.component(type);
    if (!c || !c->fields.contains(field) || !c->fields[field].is_object()) return {};
    return c->fields[field].value("template", "");
}

// The root of a template file, or null.
const ContentNode* templateRoot(const std::string& name) {
    const ContentTree* t = content().templ(name);
    return t ? t->roots().front().get() : nullptr;
}

bool everyNodeOnDebris(const std::string& name) {
    const ContentTree* t = content().templ(name);
    bool ok = t != nullptr;
    if (t) t->forEach([&](const ContentNode& n) { ok = ok && n.layer == 2; });
    return ok;
}

} // namespace

// What the cars, people and other breakables rely on: a parked car burns and breaks into a
// wreck that blows apart, smokes through its two emitters and freezes through a dormant
// CarIce; a gangster burns, breaks and freezes into person copies; the copies sit on the
// debris layer; fracturing objects name their pieces; the landmark houses burn.
TEST(SceneContent, CarsPeopleAndBreakablesCarryTheirCopies) {
    const ContentTree& g = gameplay();
    const ContentNode* parked = g.at("/ParkedCars");
    ASSERT_TRUE(parked);
    std::vector<fc::Vec3> starts;
    for (const ContentNode* s : childrenOf(g.at("/MissionStartPositions")))
        starts.push_back(worldPosition(*s));
    ASSERT_FALSE(starts.empty());
    EXPECT_GT(parked->children.size(), 40u);
    for (const ContentNode* car : childrenOf(parked)) {
        const std::string at = g.where(*car);
        EXPECT_EQ(car->tag, "Car") << at;
        EXPECT_TRUE(boolField(*car, "DestructibleProp", "car")) << at;
        const std::string wreck = templateField(*car, "DestructibleProp", "fireEffect");
        const ContentNode* w = templateRoot(wreck);
        ASSERT_TRUE(w) << at << ": no wreck";
        EXPECT_TRUE(w->component("VehicalExplosion") && w->component("Rigidbody")) << wreck;
        EXPECT_TRUE(everyNodeOnDebris(wreck)) << wreck;
        EXPECT_EQ(templateField(*car, "DestructibleProp", "objectToInstantiate"), wreck) << at;
        for (const char* smoke : {"mediumDamageParticles", "highDamageParticles"}) {
            const ContentNode* p = g.field(*car, "CarHealthManager", smoke);
            EXPECT_TRUE(p && p->component("ParticleSystem")) << at << ": " << smoke;
        }
        const auto* ice = car->component("CarIce");
        ASSERT_TRUE(ice) << at;
        EXPECT_FALSE(ice->enabled) << at << ": a live car's CarIce sleeps";
        EXPECT_TRUE(g.field(*car, "CarIce", "carMesh") && g.field(*car, "CarIce", "freezeFX") &&
                    g.field(*car, "CarIce", "shatterFX"))
            << at;
        const fc::Vec3 p = worldPosition(*car);
        for (const fc::Vec3& s : starts)
            EXPECT_GT(glm::length(p - s), 15.f) << at << ": too near a start";
    }

    for (const char* name : {"enemies/MeleeFighter", "enemies/MeleeShooter"}) {
        const ContentTree* t = content().templ(name);
        ASSERT_TRUE(t) << name;
        const ContentNode& e = *t->roots().front();
        EXPECT_TRUE(boolField(e, "DestructibleProp", "person") &&
                    boolField(e, "DestructibleProp", "isEnemy"))
            << name;
        const auto* ice = e.component("CharacterIce");
        ASSERT_TRUE(ice) << name;
        EXPECT_FALSE(ice->enabled) << name << ": a live gangster's CharacterIce sleeps";
        EXPECT_TRUE(t->field(e, "CharacterIce", "freezeFX") &&
                    t->field(e, "CharacterIce", "shatterFX"))
            << name;
        const std::string burning = templateField(e, "DestroyHuman", "FiredBody");
        EXPECT_EQ(templateField(e, "DestructibleProp", "fireEffect"), burning) << name;
        const std::string ragdoll = templateField(e, "DestructibleProp", "objectToInstantiate");
        const std::string frozen = templateField(e, "DestructibleProp", "iceEffect");
        for (const std::string& copy : {burning, ragdoll, frozen})
            EXPECT_TRUE(templateRoot(copy) && everyNodeOnDebris(copy)) << name << ": " << copy;
        if (const ContentNode* r = templateRoot(ragdoll)) {
            EXPECT_TRUE(boolField(*r, "Ragdoll", "limpOnStart")) << ragdoll;
        }
        if (const ContentNode* f = templateRoot(frozen)) {
            const auto* c = f->component("CharacterIce");
            EXPECT_TRUE(c && c->enabled) << frozen << ": an ice body freezes itself";
        }
    }

    int fracturing = 0;
    g.forEach([&](const ContentNode& n) {
        if (!n.component("DestructibleObject")) return;
        ++fracturing;
        const std::string pieces = templateField(n, "DestructibleObject", "FracturedObject");
        EXPECT_TRUE(templateRoot(pieces) && everyNodeOnDebris(pieces)) << g.where(n);
    });
    EXPECT_GE(fracturing, 4);
    for (int level : {27, 30}) {
        const ContentNode* house = g.at("/Missions/Level" + std::to_string(level) + "/Landmark");
        ASSERT_TRUE(house) << "level " << level << " has no landmark";
        for (const char* f : {"fire", "blast", "audioSource"})
            EXPECT_TRUE(g.field(*house, "DestroyBuilding", f)) << g.where(*house) << ": " << f;
        ASSERT_FALSE(house->children.empty());
        EXPECT_TRUE(house->children.front()->component("MeshRenderer"))
            << g.where(*house) << ": the burnt material goes on its first mesh";
    }
}

// The hero's gun rack on every hero template: five guns in switch order with a muzzle, a
// hand position each and a full magazine plus two in reserve, bullets tagged "Bullet" (the
// rocket launcher's flagged as rockets); in the open world the street guns lie on the pick-up
// layer with a Weapon naming a rack gun, and the ammunition boxes are triggers.
TEST(SceneContent, HeroGunRackAndStreetGuns) {
    const Content& c = content();
    for (int i = 1; i <= 5; ++i) {
        const ContentTree* t = c.templ("heroes/hero" + std::to_string(i));
        ASSERT_TRUE(t);
        const ContentNode& hero = *t->roots().front();
        const auto rack = t->fieldList(hero, "ThirdPersonController", "Weapons");
        ASSERT_EQ(rack.size(), 5u) << t->where(hero);
        const auto hands = t->fieldList(hero, "ThirdPersonController", "WeaponPositions");
        for (size_t k = 0; k < rack.size(); ++k) {
            ASSERT_TRUE(rack[k] && rack[k]->component("Weapon")) << t->where(hero) << " gun " << k;
            const ContentNode& gun = *rack[k];
            EXPECT_EQ(intField(gun, "Weapon", "WeaponSwitchID"), static_cast<int>(k));
            const int pos = intField(gun, "Weapon", "WeaponPositionID");
            EXPECT_TRUE(pos >= 0 && pos < static_cast<int>(hands.size())) << t->where(gun);
            const int mag = intField(gun, "Weapon", "BulletsPerMagazine");
            EXPECT_EQ(intField(gun, "Weapon", "BulletsAmounts"), mag) << t->where(gun);
            EXPECT_EQ(intField(gun, "Weapon", "TotalBullets"), 2 * mag) << t->where(gun);
            EXPECT_TRUE(t->field(gun, "Weapon", "Shoot_Position")) << t->where(gun);
            const std::string bullet =
                gun.component("Weapon")->fields.at("BulletPrefab").value("template", "");
            const ContentTree* b = c.templ(bullet);
            ASSERT_TRUE(b) << t->where(gun) << ": " << bullet;
            const ContentNode& round = *b->roots().front();
            EXPECT_EQ(round.tag, "Bullet") << bullet;
            EXPECT_EQ(round.component("Bullet")->fields.value("isRocket", false), k == 4) << bullet;
        }
    }
    int street = 0, boxes = 0;
    gameplay().forEach([&](const ContentNode& n) {
        if (n.component("AmmoBox")) {
            ++boxes;
            EXPECT_TRUE(n.component("BoxCollider")->fields.value("isTrigger", false));
        }
        if (!n.component("Weapon") || !n.name.starts_with("StreetGun")) return;
        ++street;
        EXPECT_EQ(n.layer, 14) << gameplay().where(n);
        const int id = intField(n, "Weapon", "WeaponSwitchID");
        EXPECT_TRUE(id >= 0 && id < 5) << gameplay().where(n);
    });
    EXPECT_GE(street, 1);
    EXPECT_GE(boxes, 1);
}

// What the armed gangsters rely on: each is a person of the traffic ("Pedestrains", layer
// 13, walker, agent, a prop to burn and leave its body) with six children, 3 to 5 the
// traffic-only extras; its hand and leg colliders are switched-off triggers that deal 5;
// a shooter's gun fires a bullet that deals 5 and goes. The open world has six, three of
// each kind and a fighter first, within 60 m of the start, clear of its 12 m and the melee
// gang's 16 to 19 m.
namespace {
void armedGangsterRules(const ContentTree& t, const ContentNode& n) {
    const auto* states = n.component("EnemyStates");
    if (!states) return;
    EXPECT_EQ(n.tag, "Pedestrains") << t.where(n);
    EXPECT_EQ(n.layer, 13) << t.where(n);
    for (const char* c : {"TrafficWalker", "TrafficAgent", "DestructibleProp", "Rigidbody"})
        EXPECT_TRUE(n.component(c)) << t.where(n) << ": no " << c;
    EXPECT_EQ(n.children.size(), 6u) << t.where(n);
    for (const char* f : {"handColliders", "legsCollides"}) {
        const auto set = t.fieldList(n, "EnemyStates", f);
        EXPECT_FALSE(set.empty()) << t.where(n) << ": EnemyStates." << f;
        for (const ContentNode* c : set) {
            ASSERT_TRUE(c) << t.where(n) << ": EnemyStates." << f;
            EXPECT_FALSE(c->active) << t.where(*c) << ": switched on by the strike";
            EXPECT_TRUE(hasTrigger(*c) && c->component("NpcDamageDealer")) << t.where(*c);
            EXPECT_EQ(intField(*c, "NpcDamageDealer", "damage"), 5) << t.where(*c);
        }
    }
    const json profile = states->fields.value("enemyProfile", json::object());
    if (!profile.value("canShoot", false)) return;
    EXPECT_GT(states->fields.value("shootingDistance", 0.0), 0) << t.where(n);
    const ContentNode* gun = t.field(n, "EnemyStates", "gunE");
    ASSERT_TRUE(gun && gun->component("EnemyGun")) << t.where(n) << ": EnemyStates.gunE";
    EXPECT_TRUE(t.field(*gun, "EnemyGun", "Firepoint")) << t.where(*gun);
    const std::string bullet =
        gun->component("EnemyGun")->fields.value("Bullet", json::object()).value("template", "");
    const ContentTree* b = content().templ(bullet);
    ASSERT_TRUE(b) << t.where(*gun) << ": EnemyGun.Bullet \"" << bullet << "\"";
    const ContentNode& shot = *b->roots().front();
    EXPECT_TRUE(hasTrigger(shot) && boolField(shot, "NpcDamageDealer", "destroyOnHit"))
        << b->where(shot);
    EXPECT_EQ(intField(shot, "NpcDamageDealer", "damage"), 5) << b->where(shot);
}
} // namespace

TEST(SceneContent, ArmedGangstersAreTrafficPeopleNearTheOpenWorldStart) {
    const Content& c = content();
    for (const auto& f : c.templateFiles)
        f.tree->forEach([&](const ContentNode& n) { armedGangsterRules(*f.tree, n); });
    const ContentTree& g = gameplay();
    const ContentNode* hero = g.at("/IceHeroPlayer");
    ASSERT_TRUE(hero);
    const fc::Vec3 start = hero->position;
    const float yaw = glm::radians(hero->rotation.y);
    const fc::Vec3 ahead{std::sin(yaw), 0, std::cos(yaw)};
    std::vector<const ContentNode*> armed;
    g.forEach([&](const ContentNode& n) {
        armedGangsterRules(g, n);
        if (n.component("EnemyStates")) armed.push_back(&n);
    });
    ASSERT_EQ(armed.size(), 6u);
    int fighters = 0;
    for (const ContentNode* n : armed) {
        const auto profile = n->component("EnemyStates")->fields.value("enemyProfile", json{});
        fighters += profile.value("canFight", false);
        EXPECT_NE(profile.value("canFight", false), profile.value("canShoot", false))
            << g.where(*n);
        EXPECT_TRUE(n->parent && n->parent->parent && n->parent->parent->name == "openWorldMode")
            << g.where(*n);
        const fc::Vec3 d{n->position.x - start.x, 0, n->position.z - start.z};
        EXPECT_LE(glm::length(d), 60) << g.where(*n);
        EXPECT_GE(glm::length(d), 12) << g.where(*n) << ": in the start's clear 12 m";
        const float along = glm::dot(d, ahead);
        const float side = glm::length(d - ahead * along);
        EXPECT_FALSE(along > 14 && along < 21 && side < 4) << g.where(*n) << ": in the melee gang";
    }
    EXPECT_EQ(fighters, 3);
    EXPECT_TRUE(armed.front()
                    ->component("EnemyStates")
                    ->fields.value("enemyProfile", json::object())
                    .value("canFight", false))
        << "the first is a fighter";
}
