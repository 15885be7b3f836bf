#include "platform/backend/headless/ServiceScript.h"

#include "platform/sdk/DesktopAds.h"
#include "platform/sdk/DesktopReachability.h"
#include "platform/sdk/DesktopRemoteSettings.h"

void ServiceScript::Route(const Cue& cue) {
    switch (cue.kind) {
    case Kind::AdReady:
        ads_.Script(DesktopAds::Outcome::Ready);
        break;
    // Of the ad cues, just the two failures pass on cue.text.
    case Kind::AdFailLoad:
        ads_.Script(DesktopAds::Outcome::FailLoad, cue.text);
        break;
    case Kind::AdReward:
        ads_.Script(DesktopAds::Outcome::Reward);
        break;
    case Kind::AdClose:
        ads_.Script(DesktopAds::Outcome::Close);
        break;
    case Kind::AdFailShow:
        ads_.Script(DesktopAds::Outcome::FailShow, cue.text);
        break;
    case Kind::Network:
        network_.Set(cue.on);
        break;
    case Kind::Remote:
        remote_.Deliver(cue.key, cue.text);
        break;
    }
}
