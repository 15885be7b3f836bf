/*
 * Forwards progression and design events to the game-analytics SDK. Start schedules initialisation
 * and the open event as two separate timed calls, so only their delays, 0.2 and 1.0, put the first
 * ahead of the second.
 */
#include "services/Custom_Gameanalytics.h"

#include "platform/engine/Engine.h"
#include "platform/sdk/DeviceServices.h"

Custom_Gameanalytics* Custom_Gameanalytics::cached_ = nullptr;

namespace {
GameAnalytics& Sdk() {
    return Engine::Current().services().gameAnalytics();
}

// Gives the status words passed to this SDK. They differ from the capitalised names that the
// facade appends to its social events, so the two lists are kept apart.
const char* StatusOf(Custom_Ostra::ProgressionState state) {
    switch (state) {
    case Custom_Ostra::ProgressionState::Start:
        return "start";
    case Custom_Ostra::ProgressionState::Fail:
        return "fail";
    case Custom_Ostra::ProgressionState::Complete:
        return "complete";
    case Custom_Ostra::ProgressionState::Other:
        return "undefined";
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer.
    // SendProgressionEvent then sends nothing, whereas Other is still sent, as "undefined".
    return nullptr;
}
} // namespace

Custom_Gameanalytics* Custom_Gameanalytics::instance() {
    if (cached_ == nullptr || cached_->isDestroyed()) {
        cached_ = Engine::Current().scene().FindAnyObjectOfType<Custom_Gameanalytics>();
    }
    return cached_;
}

Custom_Gameanalytics::Custom_Gameanalytics() {
    Define("IntializeGameAnalytics", &Custom_Gameanalytics::IntializeGameAnalytics);
    Define("SendOpenEvent", &Custom_Gameanalytics::SendOpenEvent);
}

void Custom_Gameanalytics::Start() {
    Invoke("IntializeGameAnalytics", 0.2f);
    Invoke("SendOpenEvent", 1.0f);
}

void Custom_Gameanalytics::OnDestroy() {
    if (cached_ == this) {
        cached_ = nullptr;
    }
}

void Custom_Gameanalytics::IntializeGameAnalytics() {
    Sdk().InitializeGame();
}

void Custom_Gameanalytics::SendOpenEvent() {
    Sdk().DesignEvent("Game_Custom_Open");
}

void Custom_Gameanalytics::SendProgressionEvent(Custom_Ostra::ProgressionState _state,
                                                const std::string& _eventName) {
    if (const char* status = StatusOf(_state)) {
        Sdk().ProgressionEvent(status, _eventName);
    }
}

void Custom_Gameanalytics::SendDesignEvent(const std::string& _eventName) {
    Sdk().DesignEvent(_eventName);
}
