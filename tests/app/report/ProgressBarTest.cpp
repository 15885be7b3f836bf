/*
 * Checks the text ProgressBar writes to a stream: with 2 of 4 levels done, 15 of the 30 cells are
 * filled.
 */
#include "report/ProgressBar.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {
TEST(ProgressBar, RedrawsOneLineAndEndsIt) {
    std::ostringstream out;
    {
        ProgressBar bar(out, true, 4);
        bar.Advance(7);
        bar.Advance(7);
        EXPECT_EQ(out.str().find('\n'), std::string::npos) << "one line, redrawn";
        EXPECT_NE(out.str().rfind("\r[###############...............] 2/4  level 7"),
                  std::string::npos)
            << out.str();
    }
    // The newline comes only when the bar is destroyed at the end of the block above.
    EXPECT_EQ(out.str().back(), '\n');
}

TEST(ProgressBar, DisabledItWritesNothing) {
    std::ostringstream out;
    {
        ProgressBar bar(out, false, 4);
        bar.Advance(1);
    }
    EXPECT_TRUE(out.str().empty());
}
} // namespace
