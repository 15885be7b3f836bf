#include "platform/backend/web/WebPage.h"
#include "script/ScriptError.h"
#include "web/ConsoleLines.h"
#include "web/ScriptPage.h"
#include "web/WebGame.h"

#include <emscripten.h>
#include <exception>
#include <iostream>
#include <memory>
#include <ostream>
#include <string>

// The page's program: the game, or with ?script=NAME the run script NAME, a file beside the
// page. What it builds lives as long as the page; nothing here returns to a caller that
// waits, as the browser's loop is the frame loop.
namespace {
const std::filesystem::path kAssets = "/assets";
const std::filesystem::path kSaves = "/saves";
const char* const kCanvas = "#canvas";

std::unique_ptr<WebGame> game;
std::unique_ptr<ScriptPage> run;

void Fail(const std::string& message) {
    std::cerr << "skipstone: " << message << '\n';
    WebPage::ShowMessage(message);
    emscripten_cancel_main_loop();
}

void GameFrame(void*) {
    try {
        game->Frame();
    } catch (const std::exception& e) {
        Fail(e.what());
    }
}

void ScriptFrame(void*) {
    if (!run->Frame()) {
        emscripten_cancel_main_loop();
    }
}

// Letters, digits, '.', '-' and '_', not starting with a dot: a file beside the page and
// nowhere else.
bool IsFileName(const std::string& name) {
    if (name.empty() || name.size() > 200 || name[0] == '.') {
        return false;
    }
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
        if (!plain) {
            return false;
        }
    }
    return true;
}

void ScriptLoaded(void*, void* bytes, int size) {
    try {
        run = std::make_unique<ScriptPage>(
            std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(size)), kAssets,
            kCanvas);
    } catch (const ScriptError& e) {
        std::cerr << "skipstone: " << e.what() << '\n';
        std::cout << ScriptPage::kExitPrefix << 2 << std::endl;
        return;
    } catch (const std::exception& e) {
        Fail(e.what());
        std::cout << ScriptPage::kExitPrefix << 1 << std::endl;
        return;
    }
    emscripten_set_main_loop_arg(ScriptFrame, nullptr, 0, EM_FALSE);
}

void ScriptMissing(void*) {
    Fail("cannot read the script beside the page");
    std::cout << ScriptPage::kExitPrefix << 2 << std::endl;
}

// With ?trace the game's outputs go to the console as a script's do.
void StartGame() {
    WebGameOptions options{kAssets, kAssets / "sounds", kSaves, kCanvas};
    if (WebPage::QueryValue("trace")) {
        static ConsoleLines lines(ScriptPage::kTracePrefix);
        static std::ostream trace(&lines);
        options.trace = &trace;
    }
    game = std::make_unique<WebGame>(options);
    emscripten_set_main_loop_arg(GameFrame, nullptr, 0, EM_FALSE);
}
} // namespace

int main() {
    try {
        if (const std::optional<std::string> script = WebPage::QueryValue("script")) {
            if (!IsFileName(*script)) {
                Fail("a script is named by its file beside the page: letters, digits, '.', '-' "
                     "and '_'");
                std::cout << ScriptPage::kExitPrefix << 2 << std::endl;
                return 0;
            }
            emscripten_async_wget_data(script->c_str(), nullptr, ScriptLoaded, ScriptMissing);
        } else {
            StartGame();
        }
    } catch (const std::exception& e) {
        Fail(e.what());
    }
    return 0;
}
