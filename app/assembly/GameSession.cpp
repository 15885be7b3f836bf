#include "assembly/GameSession.h"

#include "assembly/Assembly.h"
#include "content/ContentReader.h"
#include "platform/sdk/LocalTime.h"
#include "platform/storage/PrefsStore.h"

#include <iostream>

GameSession::GameSession(const SessionOptions& options) : options_(options) {
    ContentReader content = ContentReader::Load(options.assetDir / "content.json");
    // The store may log while it opens, before the engine (and so the trace) exists; those
    // lines wait and go out with the first ones the engine writes.
    auto early = std::make_shared<std::vector<std::string>>();
    auto engineUp = std::make_shared<bool>(false);
    auto storeLog = [early, engineUp](const std::string& line) {
        if (*engineUp) {
            Debug::Log(line);
        } else {
            early->push_back(line);
        }
    };
    std::unique_ptr<PrefsStore> prefs = options.dataDir.empty()
                                            ? PrefsStore::InMemory()
                                            : PrefsStore::Open(options.dataDir, storeLog);
    engine_ = std::make_unique<Engine>(std::move(prefs));
    engine_->trace().SetOutput(options.trace);
    if (options.echoLog) {
        engine_->SetLogEcho([](const std::string& text) { std::cerr << text << '\n'; });
    }
    *engineUp = true;
    for (const std::string& line : *early) {
        Debug::Log(line);
    }
    engine_->SetScreenSize(options.screenWidth, options.screenHeight);
    localClock_ = std::make_unique<DesktopLocalClock>(
        options.localClockStart, [engine = engine_.get()] { return engine->clock().time(); });
    AssembleScene(engine_->scene(), content);
    // Only once nothing can throw any more, so a failed session leaves no clock behind.
    LocalTime::Install(localClock_.get());
}

GameSession::~GameSession() {
    if (LocalTime::installed() == localClock_.get()) {
        LocalTime::Install(nullptr);
    }
    if (engine_) {
        engine_->prefs().Checkpoint();
    }
}
