#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

// A request for one rewarded video. The ids are the publisher's own and never leave the
// ads SDK: no trace, log or message shows them.
struct AdRequest {
    std::string adUnitId;
    std::string testDeviceId;
    std::vector<std::pair<std::string, std::string>> extras;
};

// What the ads SDK reports about one rewarded video.
struct AdNotice {
    enum class Kind { Loaded, FailedToLoad, Opening, FailedToShow, EarnedReward, Closed };
    Kind kind = Kind::Loaded;
    // The SDK's error message of a failed load or show.
    std::string message;
};

// A mobile ads SDK for rewarded videos. Notices reach the listener on the main thread.
class AdsSdk {
public:
    using Listener = std::function<void(const AdNotice&)>;

    virtual ~AdsSdk() = default;

    virtual void Initialize(const std::string& appId) = 0;
    // The consent of the two mediation partners: a flag, and a status (1 accepted,
    // 2 denied).
    virtual void SetPartnerConsent(bool consentFlag, int consentStatus) = 0;
    // A new rewarded ad, loading at once; the result names it for IsLoaded and Show.
    virtual int LoadRewarded(const AdRequest& request, Listener listener) = 0;
    virtual bool IsLoaded(int ad) = 0;
    virtual void Show(int ad) = 0;
    virtual void OpenTestSuite(const std::string& appId, std::function<void()> dismissed) = 0;
};
