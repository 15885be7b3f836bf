/*
 * Fills the table of functions through which the program reaches the window, screenshots and
 * sound. The small functions here adapt the classes behind them to the table's plain function
 * pointers.
 */
#include "content/ContentReader.h"
#include "content/SoundBank.h"
#include "media/LibraryMessages.h"
#include "media/LoopbackSoundRecording.h"
#include "media/MediaApi.h"
#include "platform/backend/sdl/AlsaMessages.h"
#include "platform/backend/sdl/Screenshot.h"
#include "window/PlayWindow.h"

namespace {
std::unique_ptr<AudioDevice> OpenSoundOutput(const ContentReader& content,
                                             const std::filesystem::path& soundDir) {
    return SoundBank::Load(content, soundDir).OpenOutput();
}

// Holds the message route as a member, so destroying the object the program was given ends it.
class AlsaRoute : public LibraryMessages {
public:
    explicit AlsaRoute(Debug::Sink log)
        : messages_(
              [log = std::move(log)](const std::string& line) { log(Debug::Level::Info, line); }) {}

private:
    AlsaMessages messages_;
};

std::unique_ptr<LibraryMessages> RouteLibraryMessages(Debug::Sink log) {
    return std::make_unique<AlsaRoute>(std::move(log));
}

// Filled by position, so the order must follow the fields of MediaApi.
const MediaApi kApi{SKIPSTONE_VERSION,
                    PlayWindow,
                    RenderScreenshot,
                    OpenSoundOutput,
                    LoopbackSoundRecording::Start,
                    RouteLibraryMessages};
} // namespace

extern "C" const MediaApi* skipstone_media_api() {
    return &kApi;
}
