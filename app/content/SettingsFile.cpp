/*
 * Reads, holds and saves the sections of settings.json. Reading never stops at a bad file: it
 * notes the trouble in problem_, and that note decides later what happens. ObjectSection then
 * gives up the whole file and hands back an empty object, while saving first moves the file out of
 * the way. A save goes from a partial file, through that move when it is needed, to a rename over
 * the real name.
 */
#include "content/SettingsFile.h"

#include "platform/log/PrintableText.h"
#include "platform/storage/JsonFile.h"
#include "platform/storage/RegularFile.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace {
std::string Shown(const fs::path& path) {
    return "'" + PrintableText(path.string()) + "'";
}

fs::path WithSuffix(fs::path path, const std::string& suffix) {
    path += suffix;
    return path;
}

bool Known(std::string_view name) {
    return std::find(SettingsFile::kSections.begin(), SettingsFile::kSections.end(), name) !=
           SettingsFile::kSections.end();
}

// Looks at the name itself and not through a link, so a link that points nowhere still counts as
// taken and is not renamed over unnoticed.
bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}
} // namespace

fs::path SettingsFile::FileIn(const fs::path& dataDir) {
    return dataDir / "settings.json";
}

SettingsFile SettingsFile::Read(const fs::path& dataDir) {
    SettingsFile settings(FileIn(dataDir));
    try {
        // An empty result leaves the settings empty with no problem noted, so a first start is not
        // treated as a broken file.
        if (auto value = JsonFile::Read(settings.file_, {kLargestFile, kMaxDepth})) {
            settings.Take(std::move(*value));
        }
    } catch (const RegularFile::Error& e) {
        settings.problem_ = e.what();
    }
    return settings;
}

// Known sections are kept even when others are not. With {"window": {}, "foo": 1}, sections_ gets
// "window" and problem_ names 'foo'; a later save moves the old file aside, so "foo" survives
// there although the new file lacks it.
void SettingsFile::Take(nlohmann::json value) {
    if (!value.is_object()) {
        problem_ = Shown(file_) + " is not a JSON object";
        return;
    }
    std::string unknown;
    for (auto& [name, section] : value.items()) {
        if (Known(name)) {
            sections_[name] = std::move(section);
        } else {
            unknown += (unknown.empty() ? "'" : ", '") + PrintableText(name) + "'";
        }
    }
    if (!unknown.empty()) {
        problem_ = Shown(file_) + " holds settings the game does not know: " + unknown;
    }
}

// Through the file's own reader, so a link, a pipe or a deep file is refused there.
nlohmann::json SettingsFile::ObjectSection(const fs::path& dataDir, std::string_view name,
                                           const std::string& without, const Log& log) {
    if (dataDir.empty()) {
        return nlohmann::json::object();
    }
    const SettingsFile file = Read(dataDir);
    if (file.problem()) {
        log(*file.problem() + "; " + without);
        return nlohmann::json::object();
    }
    const nlohmann::json* section = file.Section(name);
    if (section == nullptr) {
        return nlohmann::json::object();
    }
    if (!section->is_object()) {
        log("\"" + std::string(name) + "\" in settings.json is not an object; " + without);
        return nlohmann::json::object();
    }
    // Has to be a copy, since the section lives inside the local file object.
    return *section;
}

std::string SettingsFile::Text(const nlohmann::json& section, std::string_view sectionName,
                               const char* key, const char* variable, const Env& env,
                               const Log& log) {
    // An empty variable counts as unset, so it cannot blank out an entry in the file.
    if (const char* fromEnv = env(variable); fromEnv != nullptr && *fromEnv != '\0') {
        return fromEnv;
    }
    auto it = section.find(key);
    if (it == section.end()) {
        return {};
    }
    if (!it->is_string()) {
        log("\"" + std::string(sectionName) + "\".\"" + key +
            "\" in settings.json is not text; it is left out");
        return {};
    }
    return it->get<std::string>();
}

const nlohmann::json* SettingsFile::Section(std::string_view name) const {
    const auto found = sections_.find(name);
    // Points into sections_, so it is good only while this object lives and the section is not
    // replaced.
    return found == sections_.end() ? nullptr : &*found;
}

void SettingsFile::SetSection(std::string_view name, nlohmann::json value) {
    sections_[std::string(name)] = std::move(value);
}

// The order protects the old file: the new bytes are complete on disk before the old file is
// touched, so a failed write changes nothing. Only a file with a problem is moved aside; a good
// one is simply replaced by the rename. Each failure path removes the partial file.
bool SettingsFile::Save(const Log& log) const {
    const fs::path partial = WithSuffix(file_, ".partial");
    std::error_code ec;
    if (!WritePartial(partial, log)) {
        fs::remove(partial, ec);
        return false;
    }
    if (problem_ && Exists(file_) && !MoveAside(log)) {
        fs::remove(partial, ec);
        return false;
    }
    fs::rename(partial, file_, ec);
    if (ec) {
        log(Shown(file_) + " cannot be replaced (" + ec.message() +
            "); the settings are not saved");
        fs::remove(partial, ec);
        return false;
    }
    return true;
}

bool SettingsFile::WritePartial(const fs::path& partial, const Log& log) const {
    std::error_code ec;
    // A file left by a crash is replaced, never written through.
    fs::remove(partial, ec);
    try {
        RegularFile::Write(partial, sections_.dump(2) + '\n', 0600);
    } catch (const RegularFile::Error& e) {
        log(std::string(e.what()) + "; the settings are not saved");
        return false;
    }
    return true;
}

std::optional<fs::path> SettingsFile::MoveAside(const Log& log) const {
    // Takes the first free number, so earlier rejects are kept: with corrupt-1 and corrupt-2
    // present, the file becomes corrupt-3. The messages below read problem_, so this may be called
    // only when it is set.
    int n = 1;
    while (Exists(WithSuffix(file_, ".corrupt-" + std::to_string(n)))) {
        ++n;
    }
    const fs::path target = WithSuffix(file_, ".corrupt-" + std::to_string(n));
    std::error_code ec;
    fs::rename(file_, target, ec);
    if (ec) {
        log(*problem_ + " and cannot be moved aside (" + ec.message() +
            "); the settings are not saved");
        return std::nullopt;
    }
    log(*problem_ + "; moved it aside to " + Shown(target));
    return target;
}
