/*
 * One object implements all the service interfaces, so DeviceServices can return the same recorder
 * from each service accessor. It owns neither the services nor the trace but holds references, so
 * both must outlive it. DeviceServices sees to this for the services by declaring its parts before
 * the recorder, which builds them first and destroys them last.
 */
#pragma once

#include "platform/sdk/AdsSdk.h"
#include "platform/sdk/AppInfo.h"
#include "platform/sdk/Browser.h"
#include "platform/sdk/GameAnalytics.h"
#include "platform/sdk/LocalClock.h"
#include "platform/sdk/Locale.h"
#include "platform/sdk/Reachability.h"
#include "platform/sdk/RemoteSettings.h"
#include "platform/sdk/SendAction.h"
#include "platform/sdk/SocialAnalytics.h"
#include "platform/sdk/SocialPlatform.h"
#include "platform/sdk/Vibration.h"

// The declaration is enough here, as the class only keeps a reference to the trace.
class Trace;

// Stands in front of every outside service and writes each call the game makes to the
// trace before passing it on. Publisher ids are secrets: the trace says only whether one
// was given.
class RecordingServices : public AdsSdk,
                          public Locale,
                          public RemoteSettings,
                          public Reachability,
                          public Vibration,
                          public Browser,
                          public AppInfo,
                          public LocalClock,
                          public SocialAnalytics,
                          public GameAnalytics,
                          public SendAction,
                          public SocialPlatform {
public:
    // Being references, all of these must be bound when the struct is made, so a device cannot
    // leave one out. Initializers given without names must follow this order.
    struct Targets {
        AdsSdk& ads;
        Locale& locale;
        RemoteSettings& remote;
        Reachability& reachability;
        Vibration& vibration;
        Browser& browser;
        AppInfo& appInfo;
        LocalClock& localClock;
        SocialAnalytics& social;
        GameAnalytics& gameAnalytics;
        SendAction& send;
        SocialPlatform& socialPlatform;
    };

    // Copying targets copies the references, not the services behind them.
    RecordingServices(Targets targets, Trace& trace) : to_(targets), trace_(trace) {}

    void Initialize(const std::string& appId) override;
    void SetPartnerConsent(bool consentFlag, int consentStatus) override;
    int LoadRewarded(const AdRequest& request, Listener listener) override;
    bool IsLoaded(int ad) override;
    void Show(int ad) override;
    void OpenTestSuite(const std::string& appId, std::function<void()> dismissed) override;

    std::string Country() override;
    nlohmann::json Value(const std::string& key) override;
    // Hands out the wrapped service's own event, so handlers are attached to that service and run
    // when it raises the event, with no relay in between. A subscription therefore depends on the
    // life of the remote service.
    EventSink<bool, bool, int> Completed() override { return to_.remote.Completed(); }
    bool IsReachable() override;
    void Vibrate(int milliseconds) override;
    void OpenURL(const std::string& url) override;
    std::string ProductName() override;
    std::string Identifier() override;
    // A const method can still write to the trace, because constness does not reach through the
    // reference member.
    DateTime Now() const override;

    // The social and the game SDK name their start calls differently, which lets one class that
    // derives from both override each separately.
    void InitializeSocial(std::function<void()> done) override;
    bool IsSocialInitialized() override;
    void ActivateApp() override;
    void LogAppEvent(const std::string& name) override;
    void InitializeGame() override;
    void DesignEvent(const std::string& name) override;
    void ProgressionEvent(const std::string& status, const std::string& name) override;

    void Send(const Intent& intent) override;
    void LoadAchievements(Answer done) override;

private:
    // The reference members rule out assignment, so a recorder stands in front of the same
    // services for its whole life.
    Targets to_;
    Trace& trace_;
};
