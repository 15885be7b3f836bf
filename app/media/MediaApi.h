#pragma once

#include "platform/log/Debug.h"

#include <filesystem>
#include <memory>

struct PlayOptions;
class AudioDevice;
class LibraryMessages;
class ContentReader;
class Engine;
class FontAtlas;
class SoundRecording;

// What the media module (skipstone-media.so) offers: everything that needs a window, GL or a
// sound device. The module alone links SDL, GLES, OpenAL and ALSA, so the headless commands start
// without them. It is built with the program and uses the program's own engine and game.
struct MediaApi {
    // The version the module was built for; the program refuses one of another.
    const char* version;
    // The game in a window until it is closed; the exit code.
    int (*play)(const PlayOptions& options);
    void (*renderScreenshot)(Engine& engine, const FontAtlas& font,
                             const std::filesystem::path& file);
    // The system's sound output with every clip of the content loaded.
    std::unique_ptr<AudioDevice> (*openSoundOutput)(const ContentReader& content,
                                                    const std::filesystem::path& soundDir);
    // The run's sound rendered into a WAV file (LoopbackSoundRecording::Start).
    std::unique_ptr<SoundRecording> (*recordSound)(const ContentReader& content,
                                                   const std::filesystem::path& soundDir,
                                                   const std::filesystem::path& file);
    // The sound libraries' messages into the log as information, for as long as it lives.
    std::unique_ptr<LibraryMessages> (*routeLibraryMessages)(Debug::Sink log);
};

// The module's one exported symbol.
extern "C" const MediaApi* skipstone_media_api();
