#pragma once

#include "platform/sdk/AdsSdk.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

class Engine;
class Reachability;
class VideoCard;

// Rewarded videos on the desktop. A request takes the next scripted load outcome, or with
// fill on loads after about a second (and fails when offline); with fill off it waits for
// a scripted outcome. A show takes the next scripted show outcome, or opens a video card:
// the game is suspended while it is up, it rewards when its countdown runs out and closes
// without a reward on Skip, on going to the background or at the end of the app. Every
// opening is followed by exactly one closing; an ad is shown at most once.
class DesktopAds : public AdsSdk {
public:
    enum class Outcome { Ready, FailLoad, Reward, Close, FailShow };

    static constexpr float kFillSeconds = 1.0f;
    static constexpr float kVideoSeconds = 5.0f;

    DesktopAds(Engine& engine, Reachability& network, bool fill);
    ~DesktopAds() override;

    void Initialize(const std::string& appId) override;
    void SetPartnerConsent(bool consentFlag, int consentStatus) override;
    int LoadRewarded(const AdRequest& request, Listener listener) override;
    bool IsLoaded(int ad) override;
    void Show(int ad) override;
    void OpenTestSuite(const std::string& appId, std::function<void()> dismissed) override;

    // What the ads network reports next, in script order: load outcomes go to requests,
    // show outcomes to shows.
    void Script(Outcome outcome, std::string message = {});
    void Tick(float dt);
    void ApplicationPause(bool paused);

private:
    enum class State { Loading, Loaded, Failed, Spent };
    struct Ad {
        int id;
        Listener listener;
        State state = State::Loading;
        float waited = 0.0f;
    };
    struct Scripted {
        Outcome outcome;
        std::string message;
    };

    Ad* Find(int id);
    void Notify(Ad& ad, AdNotice::Kind kind, std::string message = {});
    void TickLoads(float dt);
    void Load(Ad& ad, bool filled, std::string message);
    void PlayScripted(Ad& ad, const Scripted& outcome);
    void TickCard(float dt);
    void OpenCard();
    void CloseCard(bool rewarded);

    Engine& engine_;
    Reachability& network_;
    bool fill_;
    std::vector<Ad> ads_;
    std::deque<Scripted> loadOutcomes_;
    std::deque<Scripted> showOutcomes_;
    std::optional<int> showing_;
    VideoCard* card_ = nullptr;
    float secondsLeft_ = 0.0f;
    int nextId_ = 1;
};
