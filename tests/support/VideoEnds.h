#pragma once

#include "services/Custom_Ostra.h"

// A video shown for that purpose ends so, as the ads service reports it to the facade.
void VideoEnds(Custom_Ostra::RewardedVideoAdResult result,
               Custom_Ostra::RewardedVideoAdPurpose purpose);
