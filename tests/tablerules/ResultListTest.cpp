#include "tablerules/ResultList.h"

#include <gtest/gtest.h>

namespace pushfold {
namespace {

TEST(ResultList, NewestFirstAndEmptiedByANewRun) {
    ResultList results;
    for (int32_t stack : {1000, 2000, 3000}) {
        ResultBase record;
        record.stack = stack;
        results.InsertFront(record);
    }
    ASSERT_EQ(results.result().size(), 3u);
    EXPECT_EQ(results.result()[0].stack, 3000);
    EXPECT_EQ(results.result()[2].stack, 1000);
    results.Reset();
    EXPECT_TRUE(results.result().empty());
}

}  // namespace
}  // namespace pushfold
