#pragma once

#include "assembly/FailedWriteNotice.h"
#include "content/ContentReader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/StopSignals.h"
#include "platform/sdk/DesktopDevice.h"
#include "platform/storage/PrefsStore.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

struct SessionOptions {
    // Empty for a store that lives in memory only.
    std::filesystem::path dataDir;
    std::filesystem::path assetDir;
    int screenWidth = 1080;
    int screenHeight = 1920;
    std::ostream* trace = nullptr;
    // The device as the outside services see it: its locale's country (two capital letters),
    // its local date and time when the run starts, whether it reaches the internet, whether
    // the stand-in ads network fills requests, the motor vibrations go to and how web
    // addresses are opened (none for either: only traced). The country is one where consent
    // is assumed unless told otherwise, so a scripted run is not held by the consent dialog.
    std::string country = "US";
    // The language the player reads, one of content.json's "languages".
    std::string language = "en";
    DateTime localClockStart{2026, 1, 1, 12, 0, 0};
    // The machine's local date and time, read each time the game asks (the window's clock);
    // none: the clock runs from localClockStart with game time.
    std::function<DateTime()> machineClock;
    bool offline = false;
    bool adsFill = true;
    std::function<void(int)> motor;
    std::function<void(const std::string&)> openUrl;
    // Where shared text goes (none: only traced).
    std::function<void(const std::string&)> clipboard;
    // Where the last frame is rendered as PNG; empty for none.
    std::filesystem::path screenshot;
    // False when nothing will draw a frame of the session.
    bool drawn = true;
    // Sound through the audio device rather than only into the trace.
    bool audio = false;
    // The saved state to start from, written into a store that must hold none yet (so no
    // saved game is ever written over); a StorageError otherwise.
    std::vector<PrefsStore::Entry> startPrefs;
    // The level the player has reached, part of that saved state (under the same rule);
    // unset: whatever the store holds.
    std::optional<int> level;
};

// One running game: the content checked, the saved state opened, the engine started with
// the device's outside services and the scene assembled. Content and storage errors are
// thrown before any frame runs. An ad still showing at the end is closed as the app ends.
// While it lives, SIGINT and SIGTERM (unless a window library has taken them) stop it at
// the end of a frame (StopSignals); however it ends, what the game wrote is committed.
class GameSession {
public:
    explicit GameSession(const SessionOptions& options);
    // With content the caller has read already, so a command that reads it too reads it once.
    GameSession(const SessionOptions& options, const ContentReader& content);
    ~GameSession();

    Engine& engine() { return *engine_; }
    DeviceServices& services() { return device_->services(); }
    // The local clock as the game reads it, its reads not traced.
    LocalClock& localClock() { return device_->localClock(); }
    // The stand-ins a script drives; the clock only in a session without the machine's.
    DesktopLocalClock& scriptedClock() { return device_->scriptedClock(); }
    DesktopAds& ads() { return device_->ads(); }
    DesktopReachability& reachability() { return device_->reachability(); }
    DesktopRemoteSettings& remoteSettings() { return device_->remote(); }
    const SessionOptions& options() const { return options_; }
    // The saved state as the session found it, before the game touched it.
    const std::vector<PrefsStore::Entry>& startPrefs() const { return startPrefs_; }
    void Step(float dt) { engine_->Step(dt); }

private:
    void StartFrom(PrefsStore& prefs);
    void FetchRemoteSettings();
    std::function<void(const std::string&)> AnalyticsLog() const;
    std::filesystem::path AchievementsFile() const;

    // First, so that a signal during the teardown is still noted.
    StopSignals stopSignals_;
    SessionOptions options_;
    // Shared by what the store and the analytics events are told of a failed write.
    std::shared_ptr<FailedWriteNotice> failedWrites_;
    std::vector<PrefsStore::Entry> startPrefs_;
    std::unique_ptr<DesktopDevice> device_;
    std::unique_ptr<Engine> engine_;
};
