/*
 * Answers requests for achievements from a local JSON file. LoadAchievements only queues the
 * callback; Tick then reads the file and calls all that wait with the same list. Text passes
 * through Parse, which accepts the whole list or nothing, and Read turns each failure into a log
 * line and an empty list.
 */
#include "platform/sdk/DesktopSocialPlatform.h"

#include "platform/log/Debug.h"
#include "platform/log/PrintableText.h"
#include "platform/storage/JsonFile.h"
#include "platform/storage/RegularFile.h"

#include <nlohmann/json.hpp>
#include <variant>

namespace {
constexpr int kMaxDepth = 4;

// Returns an empty string for a good list, otherwise the first thing wrong with it. Entries count
// from 0, so a bad second one is reported as "entry 1".
std::string Describe(const nlohmann::json& list) {
    if (!list.is_array()) {
        return "not a list";
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& entry = list[i];
        // The contains checks must come first, since reading a missing key of a const JSON object
        // is undefined.
        const bool ok = entry.is_object() && entry.contains("id") && entry["id"].is_string() &&
                        entry.contains("completed") && entry["completed"].is_boolean();
        if (!ok) {
            return "entry " + std::to_string(i) + " is not {\"id\": text, \"completed\": bool}";
        }
    }
    return {};
}
} // namespace

std::vector<SocialPlatform::Achievement> DesktopSocialPlatform::Parse(const std::string& text,
                                                                      std::string& problem) {
    const auto parsed = JsonFile::Parse(text, kMaxDepth);
    if (const auto* fault = std::get_if<JsonFile::Fault>(&parsed)) {
        problem = fault->Text();
        return {};
    }
    const nlohmann::json& list = std::get<nlohmann::json>(parsed);
    // This also empties problem for a good list, whatever the caller had in it.
    problem = Describe(list);
    if (!problem.empty()) {
        return {};
    }
    std::vector<Achievement> achievements;
    for (const nlohmann::json& entry : list) {
        achievements.push_back({entry["id"].get<std::string>(), entry["completed"].get<bool>()});
    }
    return achievements;
}

void DesktopSocialPlatform::LoadAchievements(Answer done) {
    // An empty callback is dropped here, so Tick can call each one without a check.
    if (done) {
        waiting_.push_back(std::move(done));
    }
}

void DesktopSocialPlatform::Tick(float) {
    if (waiting_.empty()) {
        return;
    }
    const std::vector<Achievement> achievements = Read();
    // The queue is moved out before any callback runs. One that asks again is then put in waiting_
    // for the next Tick and does not disturb this loop.
    std::vector<Answer> answers = std::move(waiting_);
    waiting_.clear();
    for (const Answer& done : answers) {
        done(achievements);
    }
}

std::vector<SocialPlatform::Achievement> DesktopSocialPlatform::Read() const {
    if (file_.empty()) {
        return {};
    }
    std::string problem;
    std::vector<Achievement> achievements;
    try {
        // A missing file gives no text, so the list and problem both stay empty and nothing is
        // logged.
        if (const auto text = RegularFile::Read(file_, kLargestFile)) {
            achievements = Parse(*text, problem);
        }
    } catch (const RegularFile::Error& e) {
        Debug::Log(std::string(e.what()) + "; no achievements are loaded");
        return {};
    }
    if (!problem.empty()) {
        Debug::Log(PrintableText(file_.string()) + ": " + problem + "; no achievements are loaded");
    }
    return achievements;
}
