// Scene and template files, and the scene manager.
#include "Probe.h"
#include "platform/core/SceneFile.h"
#include "platform/core/SceneManager.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// A holder component with one field of each kind a scene sets.
class Holder : public fc::Component {
    // The macro must declare describe(), since the class body does not and its definition stands
    // below the class.
    FC_COMPONENT(Holder, fc::Component)
public:
    // The defaults differ from zero, so a test can tell a field the file left out from one that
    // was cleared: scene A sets count to 7 and omits speed, which stays 1.5.
    int32_t count = 3;
    float speed = 1.5f;
    std::string label;
    fc::Vec3 offset{0};
    fc::Handle<fc::GameObject> target;
    // A scene fills this with the id of an object, like target above, but the handle ends up on
    // that object's Probe component.
    fc::Handle<Probe> probe;
    std::vector<fc::Handle<fc::GameObject>> points;
    fc::TemplateRef effect;
};

// The names given here are the keys a scene's "fields" object may use. A key without an entry is
// refused, as the "cont" case below shows.
void Holder::describe(fc::ClassBuilder<Holder>& c) {
    c.field("count", &Holder::count);
    c.field("speed", &Holder::speed);
    c.field("label", &Holder::label);
    c.field("offset", &Holder::offset);
    c.field("target", &Holder::target);
    c.field("probe", &Holder::probe);
    c.field("points", &Holder::points);
    c.field("effect", &Holder::effect);
}

// A scene-bound manager: registers itself if none is registered, else removes itself.
class SceneSingleton : public fc::Component {
    FC_COMPONENT(SceneSingleton, fc::Component)
public:
    // Static, so it outlives each scene and each engine in the process. The handle has to turn
    // empty when its component is destroyed, or the next scene's component could not register.
    static fc::Handle<SceneSingleton> instance;
    int starts = 0;
    void onCreate() override {
        // A live handle to another component makes this one destroy itself; an empty handle lets
        // it register. On a reload the old component must therefore be gone before the new one's
        // onCreate() runs.
        if (instance && instance.get() != this)
            engine().destroy(this);
        else
            instance = handleAs<SceneSingleton>();
    }
    void onStart() override { ++starts; }
};
fc::Handle<SceneSingleton> SceneSingleton::instance;
void SceneSingleton::describe(fc::ClassBuilder<SceneSingleton>&) {}

// Creates the parent folders and replaces any earlier content. The temporary stream closes at the
// end of its statement, so the text is in the file before the caller goes on.
void write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

struct SceneFixture : ::testing::Test {
    // The test's name is part of the path, which keeps the tests of this fixture out of each
    // other's files. It must be declared before engine, whose initializer reads it.
    fs::path dir =
        fs::temp_directory_path() /
        ("fc_scene_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The engine member is already built when this runs, so the files appear in its folder after
    // construction. Registration repeats for each test in the process.
    void SetUp() override {
        fc::registerClass<Probe>();
        fc::registerClass<Holder>();
        fc::registerClass<SceneSingleton>();
        // Clears what a run that ended before TearDown() may have left under the same name.
        fs::remove_all(dir);
        write(
            dir / "templates" / "Spark.json",
            R"({"name": "Spark", "position": [0, 2, 0], "children": [{"name": "Glow", "components": [{"type": "Probe", "fields": {"who": "glow"}}]}]})");
        // The child's id is local to the template. Scene A places the template under the id "k"
        // and reaches the child as "k/inner".
        write(dir / "templates" / "Keeper.json",
              R"({"name": "Keeper", "components": [{"type": "Probe", "fields": {"who": "keeper"}}],
                  "children": [{"id": "inner", "name": "Inner"}]})");
        // The Holder comes first and points at objects listed after it, so its references cannot
        // be filled while the objects are read one by one in order. Target is inactive, which must
        // not stop a reference from finding it.
        write(dir / "scenes" / "a.json", R"({"name": "A", "objects": [
            {"id": "h", "name": "Holder", "components": [{"type": "Holder", "fields": {
                "count": 7, "label": "hi", "offset": [1, 2, 3], "target": {"ref": "t"}, "probe": {"ref": "t"},
                "points": [{"ref": "t"}, null, {"ref": "k/inner"}], "effect": {"template": "Spark"}}}]},
            {"id": "t", "name": "Target", "active": false, "components": [{"type": "Probe", "fields": {"who": "target"}}]},
            {"template": "Keeper", "id": "k"}
        ]})");
        write(
            dir / "scenes" / "b.json",
            R"({"name": "B", "objects": [{"name": "Bee", "components": [{"type": "Probe", "fields": {"who": "bee"}},
            {"type": "SceneSingleton"}]}]})");
        // The tests rely on these indices: 0 is scene A with the Holder, 1 is scene B with Bee.
        // The file names are relative to this list's folder.
        write(
            dir / "scenes" / "build.json",
            R"({"scenes": [{"index": 0, "name": "A", "file": "a.json"}, {"index": 1, "name": "B", "file": "b.json"}]})");
        std::vector<std::string> errors;
        // A fatal failure in SetUp() keeps the test body from running without its scenes.
        ASSERT_TRUE(engine.scenes().readBuildList(dir / "scenes" / "build.json", errors));
    }
    void TearDown() override { fs::remove_all(dir); }

    ProbeLog log; // outlives the engine, whose teardown still logs
    fc::Engine engine{fc::EngineConfig{dir, {}, 1}};
};

} // namespace

TEST_F(SceneFixture, a_scene_sets_fields_references_and_templates) {
    ASSERT_TRUE(engine.scenes().loadNow(0));
    Holder* h = engine.findFirst<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->count, 7);
    EXPECT_FLOAT_EQ(h->speed, 1.5f); // not in the file: the default
    EXPECT_EQ(h->label, "hi");
    EXPECT_EQ(h->offset, fc::Vec3(1, 2, 3));
    fc::GameObject* target = h->target.get();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->name, "Target");
    EXPECT_FALSE(target->activeSelf());
    ASSERT_TRUE(h->probe);
    EXPECT_EQ(h->probe->who, "target");
    ASSERT_EQ(h->points.size(), 3u);
    // The null entry keeps its place as an empty handle, so the entry after it stays at index 2.
    EXPECT_FALSE(h->points[1]);
    fc::GameObject* inner = h->points[2].get();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->name, "Inner");
    ASSERT_TRUE(h->effect);
    // The position passed here replaces the template's own (0, 2, 0). The call without a position,
    // at the end of the test, keeps it.
    fc::GameObject* copy = engine.instantiate(h->effect, fc::Vec3(5, 0, 0), fc::Quat(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Spark(Clone)");
    EXPECT_EQ(copy->transform().position(), fc::Vec3(5, 0, 0));
    fc::GameObject* glow = copy->child("Glow");
    ASSERT_NE(glow, nullptr);
    Probe* glowProbe = glow->getComponent<Probe>();
    ASSERT_NE(glowProbe, nullptr);
    EXPECT_EQ(glowProbe->who, "glow");
    EXPECT_EQ(engine.instantiate(h->effect)->transform().position(), fc::Vec3(0, 2, 0));
}

TEST_F(SceneFixture, a_bad_file_is_refused_and_every_problem_named) {
    struct Case {
        // The text of a JSON array, spliced in below as the value of "objects".
        const char* objects;
        const char* expected; // part of the error
    };
    // Errors name the object by its path. An entry without a name goes by its template, as in
    // /P/Missing, and a repeated id is blamed on the second object, /Y, not on the first.
    const Case cases[] = {
        {R"([{"name": "X", "components": [{"type": "NoSuchType"}]}])",
         "/X: unknown component type \"NoSuchType\""},
        {R"([{"name": "X", "components": [{"type": "Holder", "fields": {"cont": 1}}]}])",
         "/X: Holder.cont: no such field"},
        {R"([{"name": "X", "components": [{"type": "Holder", "fields": {"count": "many"}}]}])",
         "/X: Holder.count: expected an integer"},
        {R"([{"name": "X", "components": [{"type": "Holder", "fields": {"points": [{"ref": "nope"}]}}]}])",
         "Holder.points[0]: no object with id \"nope\""},
        {R"([{"name": "X", "layer": 40}])", "/X: \"layer\" must be an integer from 0 to 31"},
        {R"([{"id": "a", "name": "X"}, {"id": "a", "name": "Y"}])",
         "/Y: the id \"a\" is used twice"},
        {R"([{"name": "X", "colour": "red"}])", "/X: unknown key \"colour\""},
        {R"([{"name": "P", "children": [{"template": "Missing"}]}])",
         "/P/Missing: template \"Missing\""},
        {R"([{"name": "X", "components": [{"type": "Holder", "fields": {"effect": {"template": "../etc"}}}]}])",
         "is not a template name"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        const auto j =
            fc::json::parse(std::string(R"({"name": "Bad", "objects": )") + c.objects + "}");
        auto scene = fc::parseScene(j, "bad.json", engine.templates(), errors);
        EXPECT_FALSE(scene) << c.objects;
        // One matching line is enough, and others may stand beside it. The rfind() with position 0
        // matches only at the start, so the line must also begin with the file's name.
        bool found = false;
        for (const auto& e : errors)
            found |= e.find(c.expected) != std::string::npos && e.rfind("bad.json: ", 0) == 0;
        EXPECT_TRUE(found) << c.objects
                           << "\n first error: " << (errors.empty() ? "none" : errors.front());
    }
    // Parsing alone must not create objects in the engine, whether or not the file is accepted.
    EXPECT_TRUE(engine.objects().empty());
}

TEST_F(SceneFixture, a_refused_scene_keeps_the_current_one) {
    ASSERT_TRUE(engine.scenes().loadNow(1));
    // The build list was read in SetUp(), yet this new text is what gets loaded: the list holds
    // only file names, and the scene is read when it is asked for.
    write(dir / "scenes" / "a.json", R"({"name": "A", "objects": [{"name": "X", "layer": -1}]})");
    fc::LogCapture capture;
    engine.scenes().loadScene(0);
    engine.frame(kFrame);
    EXPECT_EQ(engine.scenes().activeIndex(), 1);
    EXPECT_TRUE(capture.has(fc::LogLevel::Error, "a.json: /X: \"layer\""));
    EXPECT_NE(engine.findObject("Bee"), nullptr);
}

TEST_F(SceneFixture, replacing_loads_keep_survivors_and_empty_old_handles) {
    ASSERT_TRUE(engine.scenes().loadNow(1));
    fc::GameObject* bee = engine.findObject("Bee");
    fc::Handle<fc::GameObject> oldBee = bee->handle();
    // The Probe that came from the scene file is given the test's log here, so that its
    // destruction is recorded. The Bee of the later load is not given it.
    bee->getComponent<Probe>()->log = &log;
    Probe* keeper = addProbe(engine, log, "keeper");
    engine.keepAcrossLoads(&keeper->gameObject());
    engine.frame(kFrame);
    // Two loads asked for in one frame: both apply, the last one stays.
    engine.scenes().loadScene(0);
    engine.scenes().loadScene(1);
    engine.frame(kFrame);
    EXPECT_FALSE(oldBee);
    EXPECT_EQ(log.of("bee").back(), "destroy");
    EXPECT_EQ(engine.scenes().activeIndex(), 1);
    // Objects left over from scene A, loaded in between, would raise this count above two.
    EXPECT_EQ(engine.findAllWithTag("Untagged").size(), 2u); // the new Bee and the keeper
    // The keeper must not even be switched off and on again while scenes are replaced around it.
    EXPECT_EQ(log.count("keeper.disable"), 0);
    EXPECT_TRUE(keeper->gameObject().survivesSceneLoads());
    engine.scenes().loadScene("A");
    engine.frame(kFrame);
    EXPECT_EQ(engine.scenes().activeName(), "A");
    EXPECT_NE(engine.findFirst<Holder>(), nullptr);
}

TEST_F(SceneFixture, an_async_load_waits_for_activation_and_additive_loads_unload) {
    ASSERT_TRUE(engine.scenes().loadNow(0));
    auto load = engine.scenes().loadSceneAsync(1);
    // Set before the first frame, so the load has no chance to activate. Ten frames later it is
    // still held at 0.9 and scene 0 is still the active one.
    load->allowSceneActivation = false;
    for (int i = 0; i < 10; ++i)
        engine.frame(kFrame);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(engine.scenes().activeIndex(), 0);
    load->allowSceneActivation = true;
    engine.frame(kFrame);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(engine.scenes().activeIndex(), 1);

    // An additive load leaves scene 1 loaded and active. Unloading scene 0 afterwards must take
    // away its Holder and leave Bee alone.
    engine.scenes().loadScene(0, fc::LoadMode::Additive);
    engine.frame(kFrame);
    EXPECT_TRUE(engine.scenes().isLoaded(0));
    EXPECT_TRUE(engine.scenes().isLoaded(1));
    EXPECT_EQ(engine.scenes().activeIndex(), 1);
    engine.scenes().unloadScene(0);
    engine.frame(kFrame);
    EXPECT_FALSE(engine.scenes().isLoaded(0));
    EXPECT_EQ(engine.findFirst<Holder>(true), nullptr);
    EXPECT_NE(engine.findObject("Bee"), nullptr);
}

TEST_F(SceneFixture, a_scene_bound_instance_is_the_new_one_after_every_reload) {
    ASSERT_TRUE(engine.scenes().loadNow(1));
    for (int reload = 0; reload < 3; ++reload) {
        // Only compared with null here. The reload destroys this component, so the pointer must
        // not be followed after the frames below.
        SceneSingleton* before = SceneSingleton::instance.get();
        ASSERT_NE(before, nullptr);
        engine.scenes().loadScene(1);
        engine.frame(kFrame);
        engine.frame(kFrame);
        SceneSingleton* now = SceneSingleton::instance.get();
        ASSERT_NE(now, nullptr) << "reload " << reload;
        EXPECT_EQ(now, engine.findFirst<SceneSingleton>());
        // A count of 1 after two frames means the new component was started, and not started a
        // second time.
        EXPECT_EQ(now->starts, 1);
    }
}

TEST_F(SceneFixture, a_build_list_with_wrong_typed_fields_is_refused_naming_the_file_and_field) {
    struct Case {
        const char* text;
        // Text that the single error must contain, besides the path of the file.
        const char* field;
    };
    // Builds a list of 300 entries, with a comma before each one but the first. The string has to
    // outlive cases, which keeps only its c_str() pointer.
    std::string many = R"({"scenes": [)";
    for (int i = 0; i < 300; ++i)
        many += std::string(i ? "," : "") + R"({"index": 0, "file": "a.json"})";
    many += "]}";
    const Case cases[] = {
        {R"({"scenes": [{"index": 0, "name": 5, "file": "a.json"}]})", "scenes[0].name"},
        {R"({"scenes": [{"index": 0, "file": "a.json"}], "persistent": {"a": 1}})", "persistent"},
        {R"({"scenes": [{"index": 0, "file": "a.json"}], "persistent": ["GameManager", 3]})",
         "persistent"},
        {R"({"scenes": {"0": "a.json"}})", "scenes"},
        {many.c_str(), "scenes"},
    };
    const fs::path file = dir / "scenes" / "bad.json";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        write(file, c.text);
        std::vector<std::string> errors;
        EXPECT_FALSE(engine.scenes().readBuildList(file, errors));
        ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
        EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.field), std::string::npos) << errors[0];
        // The refused lists name no index but 0, so finding index 1 shows that the list from
        // SetUp() is still in force.
        ASSERT_NE(engine.scenes().info(1), nullptr) << "the good list stays";
    }

    write(file, R"({"scenes": [{"index": 0, "file": "a.json"}], "persistent": ["Keeper"]})");
    std::vector<std::string> errors;
    ASSERT_TRUE(engine.scenes().readBuildList(file, errors));
    EXPECT_EQ(engine.scenes().persistent(), std::vector<std::string>{"Keeper"});
    write(file, R"({"scenes": []})");
    ASSERT_TRUE(engine.scenes().readBuildList(file, errors));
    // persistent() is tested here like an optional: a list without the key yields no value, and
    // the "Keeper" of the list before it must not linger.
    EXPECT_FALSE(engine.scenes().persistent());
}

TEST_F(SceneFixture, a_broken_template_is_read_and_checked_once_for_all_its_copies) {
    // 1e20 is far above 2147483647, the largest int32_t, so the field count cannot take it.
    write(dir / "templates" / "Coin.json",
          R"({"name": "Coin", "components": [{"type": "Holder", "fields": {"count": 1e20}}]})");
    std::string objects;
    for (int i = 0; i < 3; ++i)
        objects += std::string(i ? "," : "") + R"({"template": "Coin"})";
    std::vector<std::string> errors;
    EXPECT_FALSE(fc::parseScene(fc::json::parse(R"({"objects": [)" + objects + "]}"), "coins.json",
                                engine.templates(), errors));
    // Counts the errors that start with the scene's file and the copy's path and also name the
    // field. Each of the three copies reports the template's fault under its own place in the
    // scene.
    int named = 0;
    for (const auto& e : errors)
        named += e.rfind("coins.json: /Coin: ", 0) == 0 && e.find("Holder.count") != e.npos;
    EXPECT_EQ(named, 3) << ::testing::PrintToString(errors);

    // Mended on disk, it stays refused for this run: the verdict is the one made at first read.
    write(dir / "templates" / "Coin.json", R"({"name": "Coin"})");
    // Emptied so that the single error expected next can only come from get().
    errors.clear();
    EXPECT_EQ(engine.templates().get("Coin", errors), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Holder.count"), std::string::npos);
}
