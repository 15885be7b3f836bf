/*
 * Checks that the registry answers for an unregistered set with false or an empty list rather than
 * an error, and looks up names only inside the set asked for.
 */
#include "platform/ui/IconSetRegistry.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
using Names = std::vector<std::string>;

TEST(IconSetRegistryTest, HoldsOnlyTheNamesOfTheSetItWasGiven) {
    IconSetRegistry registry;
    registry.Register("hud", {"sun", "night"});
    EXPECT_TRUE(registry.Knows("hud"));
    EXPECT_TRUE(registry.Holds("hud", "night"));
    EXPECT_FALSE(registry.Holds("hud", "moon"));
    EXPECT_FALSE(registry.Knows("menu"));
    EXPECT_FALSE(registry.Holds("menu", "sun"));
    EXPECT_EQ(registry.Sprites("menu"), Names{});
}

TEST(IconSetRegistryTest, RegisteringASetAgainReplacesIt) {
    IconSetRegistry registry;
    registry.Register("hud", {"sun", "night"});
    // Replaces, not merges: sun and night must be gone.
    registry.Register("hud", {"cross"});
    EXPECT_EQ(registry.Sprites("hud"), Names{"cross"});
}
} // namespace
