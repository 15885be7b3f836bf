#pragma once

#include "assembly/GameSession.h"
#include "platform/backend/sdl/GlesRenderDevice.h"
#include "platform/backend/web/WebCanvas.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/RenderFrameBuilder.h"
#include "script/Script.h"
#include "script/ScriptRunner.h"
#include "web/ConsoleLines.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

// A run script played on the page as `skipstone run` plays it: the script's frame lengths,
// clock, country, language and saved state, never the browser's, and a fresh data folder that is
// not the player's. Its trace goes to the console, one record a message behind kTracePrefix, the
// same bytes a run writes; at the end a message behind kExitPrefix gives the exit status a
// run would have (0; 1 for an error of the game's files; 2 for a command the game could not
// carry out; 3 for a cut-off recording), after any error message. Each pass of the page's frame
// loop runs frames for a few milliseconds, then draws the last one, so the run goes faster than
// real time while the page stays alive.
class ScriptPage {
public:
    static constexpr const char* kTracePrefix = "skipstone-trace ";
    static constexpr const char* kExitPrefix = "skipstone-exit ";
    static constexpr double kSecondsPerPass = 0.012;

    // A script that does not parse is a ScriptError, before anything runs.
    ScriptPage(const std::string& text, const std::filesystem::path& assetDir,
               const std::string& canvas);
    ScriptPage(const ScriptPage&) = delete;
    ScriptPage& operator=(const ScriptPage&) = delete;
    ~ScriptPage();

    // One pass of the page's frame loop; false once the run has ended.
    bool Frame();

private:
    // A language the game does not have is a ScriptError at its header line.
    static SessionOptions SessionFor(const Script& script, const std::filesystem::path& assetDir,
                                     const ContentReader& content, std::ostream& trace);
    void End(int status);
    void Present();

    Script script_;
    ConsoleLines lines_;
    std::ostream trace_;
    std::optional<FontAtlas> font_;
    std::unique_ptr<WebCanvas> canvas_;
    std::unique_ptr<GlesRenderDevice> device_;
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<ScriptRunner> runner_;
    std::unique_ptr<RenderFrameBuilder> frames_;
    bool ended_ = false;
};
