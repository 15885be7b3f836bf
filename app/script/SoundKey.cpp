/*
 * Hands Dispatch a job that calls the HUD's SoundBtn operation or, without one, flips the saved
 * Sound value, where unset counts as 1.
 */
#include "script/SoundKey.h"

#include "platform/event/Dispatch.h"
#include "platform/storage/PlayerPrefs.h"
#include "ui/GameHUD.h"

void PressSoundKey() {
    Dispatch("toggle sound", [] {
        if (GameHUD::instance != nullptr && GameHUD::instance->HasOperation("SoundBtn")) {
            GameHUD::instance->CallByName("SoundBtn");
            return;
        }
        PlayerPrefs::SetInt("Sound", PlayerPrefs::GetInt("Sound", 1) == 0 ? 1 : 0);
    });
}
