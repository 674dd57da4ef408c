// The main of every test program: before each test, the class-level state
// goes back to a fresh process's (ResetClassState), so no test leans on what
// an earlier one left behind.
#include <gtest/gtest.h>

#include "support/ClassState.h"

namespace {

class ResetBeforeEachTest : public ::testing::EmptyTestEventListener {
    // Runs before the fixture is made, so fixtures start from the reset.
    void OnTestStart(const ::testing::TestInfo&) override { pushfold::test::ResetClassState(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBeforeEachTest);
    return RUN_ALL_TESTS();
}
