/*
 * Brings up a running game: reads the content, opens the store, hands the store to a new engine,
 * then assembles the scene in it; the destructor checkpoints the saved state.
 */
#include "GameSession.h"

#include "ContentReader.h"
#include "assembly/Assembly.h"
#include "platform/storage/PrefsStore.h"

#include <iostream>

GameSession::GameSession(const SessionOptions& options) {
    // Read before the store is opened, so content that fails to load stops the start before the
    // data directory is used.
    ContentReader content = ContentReader::Load(options.assetDir / "content.json");
    std::unique_ptr<PrefsStore> prefs;
    std::vector<std::string> storeLines;
    if (options.dataDir.empty()) {
        prefs = PrefsStore::InMemory();
    } else {
        prefs = PrefsStore::Open(options.dataDir, [&storeLines](const std::string& line) {
            storeLines.push_back(line);
        });
    }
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
    AssembleScene(engine_->scene(), content);
}

GameSession::~GameSession() {
    if (engine_) {
        // The destructor body runs before engine_ is destroyed, so the prefs still exist here.
        engine_->prefs().Checkpoint();
    }
}
