/*
 * Stores the video's purpose in the shared facade before handing it the result.
 */
#include "support/VideoEnds.h"

void VideoEnds(Custom_Ostra::RewardedVideoAdResult result,
               Custom_Ostra::RewardedVideoAdPurpose purpose) {
    Custom_Ostra& facade = *Custom_Ostra::instance();
    facade.rewardVideoPurpose = purpose;
    facade.RewardedVideoComplete(result);
}
