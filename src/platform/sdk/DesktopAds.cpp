/*
 * Plays the part of an ads network on the desktop, reporting each step through the listener given
 * with the request. Requests wait in a list until Tick settles them, from the script if it holds a
 * load outcome, otherwise by waiting and asking the network. Show either plays a scripted outcome
 * through at once or opens a card, which later Ticks count down. A card's end, whatever brings it
 * about, goes through CloseCard, which resumes the engine before the listener hears of it.
 */
#include "platform/sdk/DesktopAds.h"

#include "platform/engine/Engine.h"
#include "platform/sdk/Reachability.h"
#include "platform/sdk/VideoCard.h"

#include <algorithm>

namespace {
// Picks the queue in Script; the outcomes not named here go to shows.
bool IsLoadOutcome(DesktopAds::Outcome outcome) {
    return outcome == DesktopAds::Outcome::Ready || outcome == DesktopAds::Outcome::FailLoad;
}
} // namespace

DesktopAds::DesktopAds(Engine& engine, Reachability& network, bool fill)
    : engine_(engine), network_(network), fill_(fill) {}

DesktopAds::~DesktopAds() = default;

void DesktopAds::Initialize(const std::string&) {}

void DesktopAds::SetPartnerConsent(bool, int) {}

// Nothing is reported from here: the first notice comes from a Tick, by which time the caller can
// hold the id.
int DesktopAds::LoadRewarded(const AdRequest&, Listener listener) {
    ads_.push_back({nextId_, std::move(listener)});
    return nextId_++;
}

bool DesktopAds::IsLoaded(int ad) {
    Ad* found = Find(ad);
    return found != nullptr && found->state == State::Loaded;
}

void DesktopAds::Show(int id) {
    Ad* ad = Find(id);
    if (ad == nullptr) {
        return;
    }
    if (showing_) {
        Notify(*ad, AdNotice::Kind::FailedToShow, "another ad is showing");
        return;
    }
    // Both refusals come before the script is read, so a show turned down here leaves the next
    // scripted outcome for a later one.
    if (ad->state != State::Loaded) {
        Notify(*ad, AdNotice::Kind::FailedToShow, "the ad is not ready");
        return;
    }
    if (!showOutcomes_.empty()) {
        Scripted next = showOutcomes_.front();
        showOutcomes_.pop_front();
        PlayScripted(*ad, next);
        return;
    }
    // State and showing_ are set before the listener runs, so if it asks during Opening, IsLoaded
    // is already false and another Show is refused.
    ad->state = State::Spent;
    showing_ = id;
    Notify(*ad, AdNotice::Kind::Opening);
    OpenCard();
}

void DesktopAds::OpenTestSuite(const std::string&, std::function<void()> dismissed) {
    if (dismissed) {
        dismissed();
    }
}

void DesktopAds::Script(Outcome outcome, std::string message) {
    (IsLoadOutcome(outcome) ? loadOutcomes_ : showOutcomes_)
        .push_back({outcome, std::move(message)});
}

void DesktopAds::Tick(float dt) {
    TickLoads(dt);
    TickCard(dt);
}

void DesktopAds::ApplicationPause(bool paused) {
    // Only going to the background matters; coming back changes nothing, as the card is gone by
    // then.
    if (paused && card_ != nullptr) {
        CloseCard(false);
    }
}

DesktopAds::Ad* DesktopAds::Find(int id) {
    auto it = std::find_if(ads_.begin(), ads_.end(), [id](const Ad& ad) { return ad.id == id; });
    return it != ads_.end() ? &*it : nullptr;
}

void DesktopAds::Notify(Ad& ad, AdNotice::Kind kind, std::string message) {
    if (ad.listener) {
        ad.listener(AdNotice{kind, std::move(message)});
    }
}

// Oldest request first; a scripted outcome goes to the oldest request still loading.
void DesktopAds::TickLoads(float dt) {
    for (Ad& ad : ads_) {
        if (ad.state != State::Loading) {
            continue;
        }
        // The script wins over the timed fill and needs no waiting. Each outcome settles one
        // request, so two outcomes and three loading requests leave the third to the code below.
        if (!loadOutcomes_.empty()) {
            Scripted next = loadOutcomes_.front();
            loadOutcomes_.pop_front();
            Load(ad, next.outcome == Outcome::Ready, next.message);
            continue;
        }
        if (!fill_) {
            continue;
        }
        ad.waited += dt;
        if (ad.waited >= kFillSeconds) {
            // Reachability is asked when the wait ends, not when the request was made. With ticks
            // of 0.25 seconds that is the fourth one.
            bool online = network_.IsReachable();
            Load(ad, online, online ? "" : "the network is unreachable");
        }
    }
}

void DesktopAds::Load(Ad& ad, bool filled, std::string message) {
    ad.state = filled ? State::Loaded : State::Failed;
    Notify(ad, filled ? AdNotice::Kind::Loaded : AdNotice::Kind::FailedToLoad, std::move(message));
}

void DesktopAds::PlayScripted(Ad& ad, const Scripted& outcome) {
    // The ad stays Loaded after a scripted failure, so it can be shown again.
    if (outcome.outcome == Outcome::FailShow) {
        Notify(ad, AdNotice::Kind::FailedToShow, outcome.message);
        return;
    }
    // The whole show happens within this call: no card opens, showing_ stays empty and the engine
    // is not suspended. A reward is reported before the closing.
    ad.state = State::Spent;
    Notify(ad, AdNotice::Kind::Opening);
    if (outcome.outcome == Outcome::Reward) {
        Notify(ad, AdNotice::Kind::EarnedReward);
    }
    Notify(ad, AdNotice::Kind::Closed);
}

// A scripted show outcome also ends a card that is already up.
void DesktopAds::TickCard(float dt) {
    if (card_ == nullptr) {
        return;
    }
    if (!showOutcomes_.empty()) {
        Scripted next = showOutcomes_.front();
        showOutcomes_.pop_front();
        // Any outcome but Reward closes without one, FailShow included, since the opening has
        // already been reported.
        CloseCard(next.outcome == Outcome::Reward);
        return;
    }
    // Escape is the keyboard's Skip; Enter is not, as the press that opened the card may be it.
    if (engine_.keys().WasPressed(Key::Escape)) {
        CloseCard(false);
        return;
    }
    TouchInput& input = engine_.input();
    for (int i = 0; i < input.touchCount(); ++i) {
        const Touch& touch = input.GetTouch(i);
        if (touch.phase == TouchPhase::Ended && card_->IsOnSkip(touch.position)) {
            CloseCard(false);
            // The walk must end here, as card_ is null once the card is closed.
            return;
        }
    }
    // Skips are looked at before the countdown, so a skip in the tick that would run it out still
    // gives no reward.
    secondsLeft_ -= dt;
    if (secondsLeft_ <= 0.0f) {
        CloseCard(true);
        return;
    }
    card_->ShowSecondsLeft(secondsLeft_);
}

void DesktopAds::OpenCard() {
    secondsLeft_ = kVideoSeconds;
    card_ = &VideoCard::Open([this] { CloseCard(false); });
    card_->ShowSecondsLeft(secondsLeft_);
    engine_.SetSuspended(true);
}

// The touches of the card end with it, so none reaches the game.
void DesktopAds::CloseCard(bool rewarded) {
    // Makes a second close do nothing, so a card reports Closed once even if a skip arrives both
    // through its callback and through TickCard.
    if (card_ == nullptr) {
        return;
    }
    card_->Close();
    card_ = nullptr;
    engine_.SetSuspended(false);
    engine_.input().CancelAll();
    // The id is read before showing_ is cleared, and both it and card_ are cleared before any
    // notice, so a listener that shows another ad on hearing Closed is not told one is still up.
    Ad* ad = showing_ ? Find(*showing_) : nullptr;
    showing_.reset();
    if (ad == nullptr) {
        return;
    }
    if (rewarded) {
        Notify(*ad, AdNotice::Kind::EarnedReward);
    }
    Notify(*ad, AdNotice::Kind::Closed);
}
