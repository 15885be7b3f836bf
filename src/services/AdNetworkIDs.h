#pragma once

#include <string>

// The publisher's identifiers at the ads network, from the settings.
struct AdNetworkIDs {
    std::string AppID;
    std::string RewardedVideoID;
};
