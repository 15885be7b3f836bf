#include "assembly/GameSession.h"

#include "assembly/Assembly.h"
#include "content/ContentReader.h"
#include "content/GameLanguages.h"
#include "content/PublisherSettings.h"
#include "level/SavedLevel.h"
#include "platform/log/PrintableText.h"
#include "platform/storage/PrefsStore.h"
#include "platform/storage/RegularFile.h"
#include "platform/storage/StorageError.h"

#include <cstdlib>
#include <iostream>
#include <memory>

namespace {
void Log(Debug::Level level, const std::string& line) {
    level == Debug::Level::Warning ? Debug::LogWarning(line) : Debug::Log(line);
}
} // namespace

// Reads the content first and delegates, so a content file that fails to load stops the session
// before a store is opened.
GameSession::GameSession(const SessionOptions& options)
    : GameSession(options, ContentReader::Load(options.assetDir / "content.json")) {}

GameSession::GameSession(const SessionOptions& options, const ContentReader& content)
    : options_(options), failedWrites_(std::make_shared<FailedWriteNotice>(std::cerr)) {
    const ContentReader app = content.Child("services");
    if (!GameLanguages(content).Has(options.language)) {
        content.Fail("languages", "a list that has the session's language \"" +
                                      PrintableText(options.language) + "\"");
    }
    Catalogue messages = GameLanguages::Load(options.assetDir, options.language);
    // The store may log while it opens, before the engine (and so the trace) exists; those
    // lines wait and go out with the first ones the engine writes. What the store says (data
    // moved aside, a write that failed) the player should know; the settings' lines inform.
    auto early = std::make_shared<std::vector<std::pair<Debug::Level, std::string>>>();
    auto engineUp = std::make_shared<bool>(false);
    const auto earlyLog = [early, engineUp](Debug::Level level) {
        return [early, engineUp, level](const std::string& line) {
            if (*engineUp) {
                Log(level, line);
            } else {
                early->emplace_back(level, line);
            }
        };
    };
    // A failed write is logged each time, as information, and told on the terminal once.
    const auto tellFailedWrite = [notice = failedWrites_,
                                  file = PrefsStore::FileIn(options.dataDir),
                                  log = earlyLog(Debug::Level::Info)](const std::string& line) {
        log(line);
        notice->Tell(file, line);
    };
    std::unique_ptr<PrefsStore> prefs =
        options.dataDir.empty()
            ? PrefsStore::InMemory()
            : PrefsStore::Open(options.dataDir, earlyLog(Debug::Level::Warning), tellFailedWrite);
    StartFrom(*prefs);
    const auto settingsLog = earlyLog(Debug::Level::Info);
    PublisherSettings publisher =
        PublisherSettings::Load(options.dataDir, std::getenv, settingsLog);
    publisher.achievements = AchievementSettings::Load(options.dataDir, std::getenv, settingsLog);
    engine_ = std::make_unique<Engine>(std::move(prefs));
    engine_->SetCatalogue(std::move(messages));
    engine_->trace().SetOutput(options.trace);
    *engineUp = true;
    for (const auto& [level, line] : *early) {
        Log(level, line);
    }
    engine_->SetScreenSize(options.screenWidth, options.screenHeight);
    engine_->SetDataDirectory(options.dataDir);
    engine_->SetDrawn(options.drawn);
    device_ = std::make_unique<DesktopDevice>(
        *engine_,
        DesktopDeviceOptions{options.country, options.localClockStart, options.machineClock,
                             !options.offline, options.adsFill, options.motor, options.openUrl,
                             AnalyticsLog(), app.String("productName"), app.String("identifier"),
                             options.clipboard, AchievementsFile()});
    FetchRemoteSettings();
    AssembleScene(engine_->scene(), content, publisher);
}

void GameSession::StartFrom(PrefsStore& prefs) {
    if ((!options_.startPrefs.empty() || options_.level) && !prefs.All().empty()) {
        const std::string start =
            options_.startPrefs.empty() ? "a start level" : "a recording's saved state";
        throw StorageError("the saved state in " + PrintableText(options_.dataDir.string()) +
                           " is not empty; " + start +
                           " is only played into a data directory without one");
    }
    for (const PrefsStore::Entry& entry : options_.startPrefs) {
        if (const auto* number = std::get_if<std::int32_t>(&entry.value)) {
            prefs.SetInt(entry.key, *number);
        } else {
            prefs.SetText(entry.key, std::get<std::string>(entry.value));
        }
    }
    if (options_.level) {
        prefs.SetInt(SavedLevel::kKey, *options_.level);
    }
    startPrefs_ = prefs.All();
}

GameSession::~GameSession() {
    if (!engine_) {
        return;
    }
    device_->services().ApplicationPause(true);
}

// The desktop's analytics services keep their events in the data directory; the file is
// made at the first one, which comes only under consent, and held open from then on. A lost
// event costs one log line.
std::function<void(const std::string&)> GameSession::AnalyticsLog() const {
    if (options_.dataDir.empty()) {
        return {};
    }
    const std::filesystem::path file = options_.dataDir / "analytics.jsonl";
    return [file, appender = std::make_shared<RegularFile::Appender>(file, 0600),
            notice = failedWrites_](const std::string& line) {
        try {
            appender->Append(line + '\n');
        } catch (const RegularFile::Error& e) {
            const std::string lost = std::string(e.what()) + "; an analytics event is lost";
            Debug::Log(lost);
            notice->Tell(file, lost);
        }
    };
}

std::filesystem::path GameSession::AchievementsFile() const {
    return options_.dataDir.empty() ? std::filesystem::path()
                                    : options_.dataDir / "achievements.json";
}

// The remote-settings server of the desktop is a file in the data directory, fetched once
// at start and delivered with the first frame.
void GameSession::FetchRemoteSettings() {
    if (!options_.dataDir.empty()) {
        device_->remote().DeliverFile(options_.dataDir / "remote-settings.json");
    }
}
