#include "tablerules/ResultList.h"

#include <gtest/gtest.h>

namespace pushfold {
namespace {

TEST(ResultList, NewestFirstAndEmptiedByANewRun) {
    for (int32_t stack : {1000, 2000, 3000}) {
        ResultBase record;
        record.stack = stack;
        ResultList::InsertFront(record);
    }
    ASSERT_EQ(ResultList::result().size(), 3u);
    EXPECT_EQ(ResultList::result()[0].stack, 3000);
    EXPECT_EQ(ResultList::result()[2].stack, 1000);
    ResultList::Reset();
    EXPECT_TRUE(ResultList::result().empty());
}

}  // namespace
}  // namespace pushfold
