/*
 * Collects the media module's functions into one constant table and returns its address from an
 * entry point with C linkage, which the loader looks up by its plain name.
 */
#include "commands/Commands.h"
#include "content/ContentReader.h"
#include "content/SoundBank.h"
#include "media/LoopbackSoundRecording.h"
#include "media/MediaApi.h"
#include "platform/backend/sdl/Screenshot.h"

namespace {
std::unique_ptr<AudioDevice> OpenSoundOutput(const ContentReader& content,
                                             const std::filesystem::path& soundDir) {
    return SoundBank::Load(content, soundDir).OpenOutput();
}

// The values are matched to MediaApi by position, so they must follow the order of its fields.
const MediaApi kApi{SKIPSTONE_VERSION, PlayCommand, RenderScreenshot, OpenSoundOutput,
                    LoopbackSoundRecording::Start};
} // namespace

extern "C" const MediaApi* skipstone_media_api() {
    return &kApi;
}
