#include "platform/backend/headless/ServiceScript.h"

std::optional<ServiceScript::Cue> ServiceScript::TakeNext() {
    if (cues_.empty()) {
        return std::nullopt;
    }
    Cue next = std::move(cues_.front());
    cues_.pop_front();
    return next;
}
