/*
 * Checks a table of step and total counts against the whole percentage that LevelProgress::Percent
 * must return.
 */
#include "ui/LevelProgress.h"

#include "support/RowName.h"

#include <gtest/gtest.h>

namespace {
struct Case {
    int currentStep;
    int totalStepCount;
    int percent;
};

void PrintTo(const Case& r, std::ostream* out) {
    *out << RowName("step", r.currentStep, "of", r.totalStepCount);
}

class LevelProgressTest : public ::testing::TestWithParam<Case> {};

TEST_P(LevelProgressTest, IsTheWholePercentOfTheStepsTakenTruncated) {
    EXPECT_EQ(LevelProgress::Percent(GetParam().currentStep, GetParam().totalStepCount),
              GetParam().percent);
}

// The rows fit (step - 2) * 100 / (total - 3), cut towards zero: 41 of 83 is 48.75 and gives 48, 1
// of 83 is -1.25 and gives -1. A total of 3 would divide by zero and gives 0 instead. Results are
// not held within 0 to 100: 45 of 41 gives 113.
INSTANTIATE_TEST_SUITE_P(Steps, LevelProgressTest,
                         ::testing::Values(Case{2, 83, 0}, Case{41, 83, 48}, Case{42, 83, 50},
                                           Case{82, 83, 100}, Case{5, 3, 0}, Case{2, 3, 0},
                                           Case{1, 83, -1}, Case{0, 41, -5}, Case{45, 41, 113}),
                         ::testing::PrintToStringParamName());
} // namespace
