/*
 * Plays a parsed script against a fresh GameSession in short bursts, one per call of Frame, and
 * reports through the console streams. The constructor sets up the drawing parts, then the session
 * from the script's header, then the runner on that session. Frame advances the runner until the
 * time budget is spent or the script ends, draws once, and passes the outcome to End, which tears
 * down the run and prints the status. Later calls of Frame just return false.
 */
#include "web/ScriptPage.h"

#include "content/ContentReader.h"
#include "content/GameFont.h"
#include "content/GameLanguages.h"
#include "platform/backend/web/WebPage.h"
#include "platform/render/IconAtlas.h"
#include "script/ScriptError.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <system_error>

namespace {
// Beside the page's saved game, never in it, and empty at every start, as a run's
// fresh data directory is.
const std::filesystem::path kRunData = "/tmp/skipstone-run";

// Needs a script with a Language command, as the iterator is dereferenced without a check for the
// end; SessionFor calls this only once script.language() holds a value.
int LanguageLine(const Script& script) {
    return std::find_if(script.commands().begin(), script.commands().end(),
                        [](const ScriptCommand& c) {
                            return std::holds_alternative<command::Language>(c.action);
                        })
        ->line;
}
} // namespace

ScriptPage::ScriptPage(const std::string& text, const std::filesystem::path& assetDir,
                       const std::string& canvas)
    : script_(Script::Parse(text)), lines_(kTracePrefix), trace_(&lines_) {
    IconAtlas::BuiltIn();
    font_.emplace(LoadGameFont(assetDir));
    canvas_ = std::make_unique<WebCanvas>(canvas);
    device_ = std::make_unique<GlesRenderDevice>();
    const ContentReader content = ContentReader::Load(assetDir / "content.json");
    session_ =
        std::make_unique<GameSession>(SessionFor(script_, assetDir, content, trace_), content);
    runner_ = std::make_unique<ScriptRunner>(*session_, 1.0f / 60.0f);
    frames_ = std::make_unique<RenderFrameBuilder>(&*font_);
}

// The runner was built on the session and the session traces into trace_, so they go in that
// order, before the flush. After End both pointers are already null and the resets do nothing.
ScriptPage::~ScriptPage() {
    runner_.reset();
    session_.reset();
    trace_.flush();
}

SessionOptions ScriptPage::SessionFor(const Script& script, const std::filesystem::path& assetDir,
                                      const ContentReader& content, std::ostream& trace) {
    std::error_code ec;
    std::filesystem::remove_all(kRunData, ec);
    std::filesystem::create_directories(kRunData, ec);
    SessionOptions session;
    session.assetDir = assetDir;
    session.dataDir = kRunData;
    session.trace = &trace;
    // Without a country in the script, the default from SessionOptions stays.
    session.country = script.country().value_or(session.country);
    session.startPrefs = script.savedState();
    if (const auto language = script.language()) {
        const GameLanguages languages(content);
        if (!languages.Has(*language)) {
            throw ScriptError(LanguageLine(script), "the script's language " + *language +
                                                        " is not one of " + languages.Listed());
        }
        session.language = *language;
    }
    return session;
}

bool ScriptPage::Frame() {
    if (ended_) {
        return false;
    }
    const double start = WebPage::Now();
    try {
        bool more = true;
        // The clock is read only between calls of Advance, so a pass can overrun its 0.012 s: a
        // call that starts at 11 ms and takes 5 ms ends the loop at 16 ms.
        while (more && WebPage::Now() - start < kSecondsPerPass) {
            more = runner_->Advance(script_, 1);
        }
        // Must come before End, which drops the session this draws from.
        Present();
        if (!more) {
            if (script_.cutLine()) {
                std::cerr << "skipstone: script line " << *script_.cutLine()
                          << " was cut off mid-line (the recording stopped there); the run "
                             "ended before it\n";
                End(3);
            } else {
                End(0);
            }
        }
    } catch (const ScriptError& e) {
        std::cerr << "skipstone: " << e.what() << '\n';
        End(2);
    } catch (const std::exception& e) {
        std::cerr << "skipstone: " << e.what() << '\n';
        End(1);
    }
    return !ended_;
}

// The session ends first, so whatever it traces as the app ends comes before the status.
void ScriptPage::End(int status) {
    ended_ = true;
    runner_.reset();
    session_.reset();
    trace_.flush();
    std::cout << kExitPrefix << status << std::endl;
}

void ScriptPage::Present() {
    if (!session_) {
        return;
    }
    Engine& engine = session_->engine();
    const glm::ivec2 pixels = canvas_->pixels();
    device_->Render(frames_->Build(engine.scene(), engine.display(), pixels.x, pixels.y));
}
