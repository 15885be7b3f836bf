#include "FuzzSupport.h"
#include "assembly/GameSession.h"
#include "content/ContentError.h"
#include "platform/engine/Engine.h"

#include <cstdint>
#include <string>

namespace {
// The content beside an English catalogue of no messages, so every text reads as written.
const ScratchDir& Dir() {
    static const ScratchDir dir;
    static const bool english = [] {
        std::filesystem::create_directory(dir.Path() / "lang");
        dir.Write("lang/en.po", "msgid \"\"\nmsgstr \"Language: en\\n\"\n"
                                "\"Content-Type: text/plain; charset=UTF-8\\n\"\n");
        return true;
    }();
    Require(english, "the catalogue is written");
    return dir;
}

constexpr int kFrames = 3;
} // namespace

// Any content either runs or is refused with a ContentError before a frame, leaving no
// engine running; every other exception is a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Dir().Write("content.json", std::string(reinterpret_cast<const char*>(data), size));
    SessionOptions options;
    options.assetDir = Dir().Path();
    try {
        GameSession session(options);
        Require(&Engine::Current() == &session.engine(), "a session runs its own engine");
        for (int i = 0; i < kFrames; ++i) {
            session.Step(1.0f / 60.0f);
        }
    } catch (const ContentError&) {
        Require(!Engine::HasCurrent(), "a refused content leaves no engine behind");
        return 0;
    }
    Require(!Engine::HasCurrent(), "a finished session takes its engine away");
    return 0;
}
