#include "platform/backend/headless/ServiceScript.h"

#include <gtest/gtest.h>

namespace {
using Kind = ServiceScript::Kind;

TEST(ServiceScript, CuesAreTakenOldestFirstAndOnce) {
    ServiceScript script;
    script.Push({Kind::AdReady, "", "", false});
    script.Push({Kind::Remote, "RateFrequency", "3", false});

    EXPECT_EQ(script.TakeNext(), (ServiceScript::Cue{Kind::AdReady, "", "", false}));
    EXPECT_EQ(script.TakeNext(), (ServiceScript::Cue{Kind::Remote, "RateFrequency", "3", false}));
    EXPECT_EQ(script.TakeNext(), std::nullopt);
    EXPECT_TRUE(script.pending().empty());
}
} // namespace
