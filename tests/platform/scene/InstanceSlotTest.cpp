/*
 * Checks a slot that points to one current instance: a claim fills it only while it is empty, and
 * a release empties it only when it comes from the holder. Each row plays its claims and releases
 * on a fresh slot and compares who holds it at the end.
 */
#include "platform/scene/InstanceSlot.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
struct Manager {};

struct Call {
    // True for a claim by who, false for a release.
    bool claim;
    Manager* who;
};

struct SlotCase {
    std::string scenario;
    std::vector<Call> calls;
    // Expected after the last call; null means an empty slot.
    Manager* holder;
};

TEST(InstanceSlotTest, TheFirstClaimantHoldsTheSlotUntilItReleasesIt) {
    Manager first;
    Manager second;
    const SlotCase cases[] = {
        {"an empty slot takes the claimant", {{true, &first}}, &first},
        {"a later claimant does not steal it", {{true, &first}, {true, &second}}, &first},
        {"the holder's release empties it", {{true, &first}, {false, &first}}, nullptr},
        {"another's release leaves the holder", {{true, &first}, {false, &second}}, &first},
        {"after a release the next claimant takes it",
         {{true, &first}, {false, &first}, {true, &second}},
         &second},
        {"a release of an empty slot keeps it empty", {{false, &first}}, nullptr},
    };
    for (const SlotCase& c : cases) {
        // Names the row in a failure message, since the rows share one test.
        SCOPED_TRACE(c.scenario);
        Manager* slot = nullptr;
        for (const Call& call : c.calls) {
            if (call.claim) {
                InstanceSlot::Claim(slot, *call.who);
            } else {
                InstanceSlot::Release(slot, *call.who);
            }
        }
        EXPECT_EQ(slot, c.holder);
    }
}
} // namespace
