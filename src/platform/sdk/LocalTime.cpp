#include "platform/sdk/LocalTime.h"

#include "platform/sdk/LocalClock.h"

#include <stdexcept>

namespace {
const LocalClock* current = nullptr;
} // namespace

DateTime LocalTime::Now() {
    if (current == nullptr) {
        throw std::logic_error("no local clock is installed");
    }
    return current->Now();
}

void LocalTime::Install(const LocalClock* clock) {
    current = clock;
}

const LocalClock* LocalTime::installed() {
    return current;
}
