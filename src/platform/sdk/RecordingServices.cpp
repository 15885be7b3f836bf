/*
 * Records the game's calls and forwards them to the services. Calls that return a value are
 * forwarded first, so the trace can hold the answer; calls without one are recorded first, so
 * anything the service traces while handling them comes after. Results are returned unchanged, and
 * callbacks are handed on unwrapped, so their later run leaves no line from here.
 */
#include "platform/sdk/RecordingServices.h"

#include "platform/log/Trace.h"

namespace {
// Builds the common shape of a device query, for example call "reachable" with value true.
Trace::Fields Device(const char* call, const Trace::Fields& value) {
    return {{"call", call}, {"value", value}};
}
} // namespace

void RecordingServices::Initialize(const std::string& appId) {
    // Only whether the id is non-empty is written; the id itself goes to the service alone.
    trace_.Record("ads", {{"op", "init"}, {"appId", !appId.empty()}});
    to_.ads.Initialize(appId);
}

void RecordingServices::SetPartnerConsent(bool consentFlag, int consentStatus) {
    trace_.Record("ads", {{"op", "consent"}, {"flag", consentFlag}, {"status", consentStatus}});
    to_.ads.SetPartnerConsent(consentFlag, consentStatus);
}

int RecordingServices::LoadRewarded(const AdRequest& request, Listener listener) {
    // Must run before the record, which needs the ad number the service returns. IsLoaded and Show
    // write their ad number under the same field, so their lines can be matched to this request.
    int ad = to_.ads.LoadRewarded(request, std::move(listener));
    // Starting from an object makes a request without extras appear as {} and not as null.
    Trace::Fields extras = Trace::Fields::object();
    for (const auto& [key, value] : request.extras) {
        extras[key] = value;
    }
    // The ad unit and test device are reduced to given or not given, while the extras are written
    // with their keys and values.
    trace_.Record("ads", {{"op", "request"},
                          {"ad", ad},
                          {"adUnit", !request.adUnitId.empty()},
                          {"testDevice", !request.testDeviceId.empty()},
                          {"extras", extras}});
    return ad;
}

bool RecordingServices::IsLoaded(int ad) {
    bool loaded = to_.ads.IsLoaded(ad);
    trace_.Record("ads", {{"op", "loaded"}, {"ad", ad}, {"value", loaded}});
    return loaded;
}

void RecordingServices::Show(int ad) {
    trace_.Record("ads", {{"op", "show"}, {"ad", ad}});
    to_.ads.Show(ad);
}

void RecordingServices::OpenTestSuite(const std::string& appId, std::function<void()> dismissed) {
    trace_.Record("ads", {{"op", "test-suite"}, {"appId", !appId.empty()}});
    to_.ads.OpenTestSuite(appId, std::move(dismissed));
}

std::string RecordingServices::Country() {
    std::string country = to_.locale.Country();
    trace_.Record("device", Device("country", country));
    return country;
}

nlohmann::json RecordingServices::Value(const std::string& key) {
    nlohmann::json value = to_.remote.Value(key);
    // The value is recorded as delivered, before any type check: a setting holding the text "5"
    // appears as a string here, although GetInt then gives its fallback.
    trace_.Record("device", {{"call", "remote"}, {"key", key}, {"value", value}});
    return value;
}

bool RecordingServices::IsReachable() {
    bool reachable = to_.reachability.IsReachable();
    trace_.Record("device", Device("reachable", reachable));
    return reachable;
}

void RecordingServices::Vibrate(int milliseconds) {
    // The check spares building the fields when tracing is off. It must cover the record alone,
    // since the motor has to run either way.
    if (trace_.enabled()) {
        trace_.Record("vibrate", {{"ms", milliseconds}});
    }
    to_.vibration.Vibrate(milliseconds);
}

void RecordingServices::OpenURL(const std::string& url) {
    trace_.Record("url", {{"address", url}});
    to_.browser.OpenURL(url);
}

std::string RecordingServices::ProductName() {
    std::string name = to_.appInfo.ProductName();
    trace_.Record("device", Device("productName", name));
    return name;
}

std::string RecordingServices::Identifier() {
    std::string id = to_.appInfo.Identifier();
    trace_.Record("device", Device("identifier", id));
    return id;
}

DateTime RecordingServices::Now() const {
    DateTime now = to_.localClock.Now();
    // The date is written as text, while the caller gets the DateTime itself.
    trace_.Record("device", Device("localTime", now.ToString()));
    return now;
}

void RecordingServices::InitializeSocial(std::function<void()> done) {
    trace_.Record("analytics", {{"sdk", "social"}, {"type", "init"}});
    to_.social.InitializeSocial(std::move(done));
}

bool RecordingServices::IsSocialInitialized() {
    bool ready = to_.social.IsSocialInitialized();
    // Recorded as a device query with its answer, unlike the other social calls, which are
    // recorded under "analytics".
    trace_.Record("device", Device("socialInitialized", ready));
    return ready;
}

void RecordingServices::ActivateApp() {
    trace_.Record("analytics", {{"sdk", "social"}, {"type", "activate"}});
    to_.social.ActivateApp();
}

void RecordingServices::LogAppEvent(const std::string& name) {
    if (trace_.enabled()) {
        trace_.Record("analytics", {{"sdk", "social"}, {"type", "app"}, {"name", name}});
    }
    to_.social.LogAppEvent(name);
}

void RecordingServices::InitializeGame() {
    // Both analytics services record under the same kind; the sdk field tells "game" from
    // "social".
    trace_.Record("analytics", {{"sdk", "game"}, {"type", "init"}});
    to_.gameAnalytics.InitializeGame();
}

void RecordingServices::DesignEvent(const std::string& name) {
    if (trace_.enabled()) {
        trace_.Record("analytics", {{"sdk", "game"}, {"type", "design"}, {"name", name}});
    }
    to_.gameAnalytics.DesignEvent(name);
}

void RecordingServices::ProgressionEvent(const std::string& status, const std::string& name) {
    // The status is neither checked nor translated: trace and service get the caller's text.
    if (trace_.enabled()) {
        trace_.Record(
            "analytics",
            {{"sdk", "game"}, {"type", "progression"}, {"name", name}, {"status", status}});
    }
    to_.gameAnalytics.ProgressionEvent(status, name);
}

void RecordingServices::Send(const Intent& intent) {
    trace_.Record("share", {{"subject", intent.subject},
                            {"text", intent.text},
                            {"type", intent.type},
                            {"stream", intent.stream},
                            {"chooser", intent.chooser},
                            {"chooserText", intent.chooserText}});
    to_.send.Send(intent);
}

void RecordingServices::LoadAchievements(Answer done) {
    // Only the request is recorded. The achievements go straight to done, so the trace does not
    // show from here how many were loaded.
    trace_.Record("device", {{"call", "loadAchievements"}});
    to_.socialPlatform.LoadAchievements(std::move(done));
}
