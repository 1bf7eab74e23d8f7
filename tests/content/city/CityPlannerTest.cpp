// The planned city as data: determinism, size, roads, lots, props, lanes, walks and anchors.
#include "content/city/CityPlanner.h"
#include "content/city/CityProps.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fc {
namespace {

// Checks the planned city as plain data, without an engine. The parameters and the layout planned
// from them are each made once, on first use, and shared as constants, so a test that needs a
// variation copies them or plans again. The layout tests walk its buildings, roads, props and
// graphs and compare them with each other and with the parameters. The parser tests pass JSON text
// in directly and judge both the values that come back and the errors in the log.
const CityParams& fileParams() {
    static const CityParams p =
        loadCityParams(std::filesystem::path(FC_TEST_ASSET_DIR) / "city" / "city.json");
    return p;
}

const CityLayout& city() {
    static const CityLayout c = planCity(fileParams(), fileParams().seed);
    return c;
}

TEST(CityPlanner, SameSeedSameCityOtherSeedAnother) {
    const CityLayout again = planCity(fileParams(), fileParams().seed);
    // Stops on a different count, because the loop below indexes both lists with the same
    // position.
    ASSERT_EQ(again.buildings.size(), city().buildings.size());
    for (size_t i = 0; i < again.buildings.size(); ++i) {
        EXPECT_EQ(again.buildings[i].footprint.minX, city().buildings[i].footprint.minX);
        EXPECT_EQ(again.buildings[i].height, city().buildings[i].height);
    }
    ASSERT_EQ(again.props.size(), city().props.size());
    for (size_t i = 0; i < again.props.size(); ++i)
        EXPECT_EQ(again.props[i].position, city().props[i].position) << again.props[i].name;

    const CityLayout other = planCity(fileParams(), fileParams().seed + 1);
    // A different number of buildings counts as one difference, and each height that differs in
    // the shared range adds another. Needing more than 10 shows that the seed reshapes the city
    // and not just a building or two.
    int differ = other.buildings.size() != city().buildings.size() ? 1 : 0;
    for (size_t i = 0; i < std::min(other.buildings.size(), city().buildings.size()); ++i)
        differ += other.buildings[i].height != city().buildings[i].height;
    EXPECT_GT(differ, 10);
}

TEST(CityPlanner, IsAboutSixHundredMetresWithManyVariedBuildings) {
    // A tolerance of 60 accepts a city between 540 and 660 on each side.
    EXPECT_NEAR(city().bounds.width(), 600, 60);
    EXPECT_NEAR(city().bounds.depth(), 600, 60);
    EXPECT_GT(city().buildings.size(), 150u);
    // The starting values are extremes that the first building replaces, whatever its size.
    float lo = 1e9f, hi = 0, minSide = 1e9f, maxSide = 0;
    for (const auto& b : city().buildings) {
        lo = std::min(lo, b.height), hi = std::max(hi, b.height);
        minSide = std::min({minSide, b.footprint.width(), b.footprint.depth()});
        maxSide = std::max({maxSide, b.footprint.width(), b.footprint.depth()});
    }
    EXPECT_LT(lo, 15);
    EXPECT_GT(hi, 50);
    EXPECT_GT(maxSide - minSide, 10);
    int squares = 0;
    for (const auto& b : city().blocks)
        squares += b.square;
    EXPECT_EQ(squares, fileParams().squares);
}

TEST(CityPlanner, BuildingsKeepOffRoadsAndEachOther) {
    const auto& bs = city().buildings;
    for (const auto& b : bs) {
        for (const auto& r : city().roads)
            EXPECT_FALSE(b.footprint.overlaps(r.area())) << b.name() << " on " << r.name();
        const CityBlock& blk = city().blocks[static_cast<size_t>(b.block)];
        // The lot is the block with the pavement's width taken off its edges, so a building inside
        // it leaves the pavement free.
        const CityRect lot = blk.area.shrunk(fileParams().sidewalkWidth);
        // Two opposite corners are enough, since both shapes are rectangles along the axes.
        EXPECT_TRUE(lot.contains(b.footprint.minX, b.footprint.minZ) &&
                    lot.contains(b.footprint.maxX, b.footprint.maxZ))
            << b.name() << " leaves its lot onto the pavement";
        EXPECT_FALSE(blk.square) << b.name() << " stands on a square";
    }
    // Starting the inner loop at i + 1 tests each pair once and never a building against itself;
    // 151 buildings make 11,325 pairs.
    for (size_t i = 0; i < bs.size(); ++i)
        for (size_t j = i + 1; j < bs.size(); ++j)
            EXPECT_FALSE(bs[i].footprint.overlaps(bs[j].footprint))
                << bs[i].name() << " " << bs[j].name();
}

TEST(CityPlanner, PropsUseTheNamesAndTagsTheGameLooksFor) {
    std::map<std::string, int> count;
    for (const auto& p : city().props) {
        const PropKind* k = findPropKind(p.name);
        ASSERT_NE(k, nullptr) << p.name;
        EXPECT_EQ(p.tag, k->tag) << p.name;
        ++count[p.name];
        // Nothing but the signboards stands inside a building.
        if (p.name == "BigBoard") continue;
        // The footprint is shrunk by 0.1 first, so a prop that stands right against a wall does
        // not count as inside.
        for (const auto& b : city().buildings)
            EXPECT_FALSE(b.footprint.shrunk(0.1f).contains(p.position.x, p.position.z))
                << p.name << " inside " << b.name();
    }
    // Indexing the map gives 0 for a kind that was never placed, so a missing kind fails here
    // instead of going unnoticed.
    for (const auto& k : cityPropKinds())
        EXPECT_GT(count[k.name], 0) << "no " << k.name;
    EXPECT_EQ(count["BusStop"], fileParams().busStops);
    EXPECT_EQ(count["BigBoard"], fileParams().bigBoards);
}

TEST(CityPlanner, EveryLaneReachesEveryOtherAndStaysOnItsRoad) {
    const LaneGraph& g = city().lanes;
    // Strongly connected means that each lane can be reached from any other by following the next
    // links in their own direction.
    EXPECT_TRUE(g.stronglyConnected());
    for (const auto& l : g.lanes) {
        EXPECT_FALSE(l.next.empty()) << "lane " << l.id;
        const CityRect road = city().roads[static_cast<size_t>(l.road)].area();
        // A road's area is a rectangle, so when both ends of a straight lane lie inside it, the
        // whole lane does.
        EXPECT_TRUE(road.contains(l.start.x, l.start.z) && road.contains(l.end.x, l.end.z));
        for (int n : l.next) // a lane leads on from where it ends
            EXPECT_EQ(g.lanes[static_cast<size_t>(n)].fromIntersection, l.toIntersection);
    }
    // An avenue carries two lanes each way per segment, a street one.
    EXPECT_EQ(g.lanes.size() % 2, 0u);
}

TEST(CityPlanner, LaneGraphWithAOneWayCutIsNotConnected) {
    // Works on a copy, because the shared layout must stay whole for the other tests. Lane 0 keeps
    // its own next links, so it can still be left but no longer entered, and a search outward from
    // lane 0 alone would not notice the cut.
    LaneGraph g = city().lanes;
    for (auto& l : g.lanes)
        std::erase(l.next, 0); // nothing leads into lane 0 any more
    EXPECT_FALSE(g.stronglyConnected());
}

TEST(CityPlanner, WalkersReachEveryBlockOnPavementsAndCrossings) {
    const WalkGraph& w = city().walk;
    EXPECT_TRUE(w.connected());
    // The walk graph holds exactly four nodes per block.
    EXPECT_EQ(w.nodes.size(), city().blocks.size() * 4);
    for (const auto& n : w.nodes)
        EXPECT_FLOAT_EQ(n.y, fileParams().curbHeight);
    EXPECT_FALSE(city().crosswalks.empty());
}

TEST(CityPlanner, AnchorsResolve) {
    const CityLayout& c = city();
    // Buildings are named by their position in the list, so entry 12 is the one that "roof:B12"
    // refers to.
    const CityBuilding& b = c.buildings[12];
    auto roof = c.anchor("roof:B12");
    ASSERT_TRUE(roof);
    EXPECT_FLOAT_EQ(roof->position.y, b.roofY());
    EXPECT_TRUE(b.footprint.contains(roof->position.x, roof->position.z));

    auto road = c.anchor("road:R3@0.25");
    ASSERT_TRUE(road);
    // The number after @ is a fraction of the road's length, here a quarter. Without one the
    // anchor falls on the middle, as the next line shows.
    EXPECT_EQ(road->position, c.roads[3].pointAt(0.25f));
    EXPECT_EQ(c.anchor("road:R3")->position, c.roads[3].pointAt(0.5f));

    for (const char* name : {"spawn:0", "parking:0", "busstop:0", "square:0", "center", "block:0"})
        EXPECT_TRUE(c.anchor(name)) << name;
    // Numbers out of range, a fraction above 1, letters in place of digits and a wrong separator
    // all have to give no anchor, not a nearby one.
    for (const char* name : {"roof:B99999", "road:R999", "road:R3@1.5", "road:R3@x", "road:Rx",
                             "road:R3#2", "nowhere", ""})
        EXPECT_FALSE(c.anchor(name)) << name;
}

TEST(CityParams, PartialAndBrokenFilesFallBackToDefaults) {
    LogCapture log;
    const CityParams partial = parseCityParams(R"({"seed": 3, "grid": {"blocksX": 4}})", "t");
    EXPECT_EQ(partial.seed, 3u);
    EXPECT_EQ(partial.blocksX, 4);
    EXPECT_EQ(partial.blocksZ, CityParams::defaults().blocksZ);
    EXPECT_EQ(partial.districts.size(), CityParams::defaults().districts.size());
    // Fields that are left out take their defaults silently; only wrong ones are errors.
    EXPECT_EQ(log.errorCount(), 0);

    const CityParams broken = parseCityParams("{not json", "broken.json");
    EXPECT_TRUE(log.has(LogLevel::Error, "broken.json"));
    EXPECT_EQ(broken.blocksX, CityParams::defaults().blocksX);

    // Emptied so that the count below covers only the next parse.
    log.clear();
    const CityParams bad = parseCityParams(
        R"({"grid": {"blocksX": "many", "blocksZ": 0}, "districts": [{"kind": "x", "floors": [5, 2]}]})",
        "bad.json");
    EXPECT_EQ(bad.blocksX, CityParams::defaults().blocksX);
    // A value of the right type but too small is raised to the minimum, while the text given for
    // blocksX is dropped for the default.
    EXPECT_EQ(bad.blocksZ, 1);
    // The range [5, 2] is upside down. The lower end is kept and the upper one becomes 5 + 1 = 6.
    EXPECT_EQ(bad.districts.at(0).maxFloors, 6);
    EXPECT_GE(log.errorCount(), 3);

    log.clear();
    loadCityParams("/nonexistent/city.json");
    EXPECT_TRUE(log.has(LogLevel::Error, "/nonexistent/city.json"));
}

TEST(CityPlanner, WrongTypedSectionsAndEntriesAreErrorsNamingFileAndField) {
    const CityParams def = CityParams::defaults();
    // Builds a list of 100 valid districts, so that its length is the only thing wrong with it.
    std::string manyDistricts = "[";
    for (int i = 0; i < 100; ++i)
        manyDistricts += std::string(i ? "," : "") + R"({"kind": "x"})";
    manyDistricts += "]";
    // Pairs a faulty document with the field path its error has to mention, down to the index of
    // an entry in a list.
    struct Case {
        std::string text;
        const char* field;
    };
    const Case cases[] = {
        {R"({"grid": [8, 8]})", "grid"},
        {R"({"buildings": 3.5})", "buildings"},
        {R"({"grid": {"blocksX": 1e30}})", "grid.blocksX"},
        {R"({"grid": {"blocksX": 4.5}})", "grid.blocksX"},
        {R"({"blocks": {"size": 1e300}})", "blocks.size"},
        {R"({"seed": -4})", "seed"},
        {R"({"districts": {"downtown": {}}})", "districts"},
        {R"({"districts": []})", "districts"},
        {R"({"districts": )" + manyDistricts + "}", "districts"},
        {R"({"districts": [7]})", "districts[0]"},
        {R"({"districts": [{"kind": 5}]})", "districts[0].kind"},
        {R"({"districts": [{"maxRadius": "far"}]})", "districts[0].maxRadius"},
        {R"({"districts": [{"floors": ["2", 6]}]})", "districts[0].floors"},
        {R"({"districts": [{"floors": [2, 60000000000]}]})", "districts[0].floors"},
        {R"({"districts": [{"colors": "red"}]})", "districts[0].colors"},
        {R"({"districts": [{"colors": [[1, 0, 0], [1, "g", 0]]}]})", "districts[0].colors[1]"},
        {R"({"districts": [{"roofColor": [1, 0]}]})", "districts[0].roofColor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        // A new capture for each case keeps an earlier case's error from satisfying this one.
        LogCapture log;
        CityParams p;
        EXPECT_NO_THROW(p = parseCityParams(c.text, "city.json"));
        // Becomes true only if a single error line both begins with the source name and contains
        // the field, so the two found on separate lines do not count.
        bool named = false;
        for (const auto& line : log.lines())
            named = named || (line.level == LogLevel::Error && line.text.find("city.json: ") == 0 &&
                              line.text.find(c.field) != std::string::npos);
        EXPECT_TRUE(named) << (log.lines().empty() ? "no line" : log.lines()[0].text);
        // None of the cases holds a usable value for these two fields, so both have to come back
        // as defaults.
        EXPECT_EQ(p.blocksX, def.blocksX);
        EXPECT_FLOAT_EQ(p.blockSize, def.blockSize);
        EXPECT_FALSE(p.districts.empty());
        // The list of 100 is the case that tests this limit.
        EXPECT_LE(p.districts.size(), 32u);
    }
}

TEST(CityPlanner, SmallGridStillMakesAWholeCity) {
    CityParams p = CityParams::defaults();
    // One of the two blocks becomes a square, which carries no buildings, so those found below
    // must all stand on the other.
    p.blocksX = 1, p.blocksZ = 2, p.squares = 1;
    const CityLayout c = planCity(p, 5);
    EXPECT_TRUE(c.lanes.stronglyConnected());
    EXPECT_TRUE(c.walk.connected());
    EXPECT_FALSE(c.buildings.empty());
}

} // namespace
} // namespace fc
