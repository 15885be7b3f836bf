#pragma once

#include <filesystem>
#include <memory>

struct CommandContext;
class AudioDevice;
class ContentReader;
class Engine;
class FontAtlas;
class SoundRecording;

// What the media module (skipstone-media.so) offers: everything that needs a window, GL or a
// sound device. The module alone links SDL, GLES and OpenAL, so the headless commands start
// without them. It is built with the program and uses the program's own engine and game.
struct MediaApi {
    // The version the module was built for; the program refuses one of another.
    const char* version;
    int (*play)(const CommandContext& context);
    void (*renderScreenshot)(Engine& engine, const FontAtlas& font,
                             const std::filesystem::path& file);
    // The system's sound output with every clip of the content loaded.
    std::unique_ptr<AudioDevice> (*openSoundOutput)(const ContentReader& content,
                                                    const std::filesystem::path& soundDir);
    // The run's sound rendered into a WAV file (LoopbackSoundRecording::Start).
    std::unique_ptr<SoundRecording> (*recordSound)(const ContentReader& content,
                                                   const std::filesystem::path& soundDir,
                                                   const std::filesystem::path& file);
};

// The module's one exported symbol.
extern "C" const MediaApi* skipstone_media_api();
