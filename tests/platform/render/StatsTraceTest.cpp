// The renderer's counts reach the trace once a second.
#include "platform/render/StatsTrace.h"
#include "platform/core/Trace.h"

#include <gtest/gtest.h>

#include <vector>

namespace fc {
namespace {

TEST(StatsTrace, OneRecordAPeriodWithTheLastFramesCounts) {
    std::vector<nlohmann::json> records;
    setTraceSink([&records](std::string_view type, nlohmann::json fields) {
        EXPECT_EQ(type, "render");
        records.push_back(std::move(fields));
    });
    StatsTrace st(1.0);
    const double times[] = {0, 0.5, 0.99, 1.0, 1.5, 2.4};
    for (size_t i = 0; i < std::size(times); ++i)
        st.frameDrawn(times[i], {static_cast<int>(10 + i), 100, 7, 3});
    setTraceSink(nullptr);
    ASSERT_EQ(records.size(), 3u); // at 0, 1.0 and 2.4
    EXPECT_EQ(records[0]["drawCalls"], 10);
    EXPECT_EQ(records[0]["frames"], 1);
    EXPECT_EQ(records[1]["drawCalls"], 13);
    EXPECT_EQ(records[1]["frames"], 3);
    EXPECT_EQ(records[2]["drawCalls"], 15);
    EXPECT_EQ(records[2]["triangles"], 100);
    EXPECT_EQ(records[2]["instances"], 7);
    EXPECT_EQ(records[2]["culled"], 3);
    // Without a sink nothing is written and nothing breaks.
    st.frameDrawn(5, {});
}

} // namespace
} // namespace fc
