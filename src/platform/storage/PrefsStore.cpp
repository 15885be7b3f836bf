/*
 * Keeps the saved values in a map that answers reads, and passes writes on to a database file when
 * one is attached. Open prepares the directory and attaches the file, setting an unusable one
 * aside and attaching a new one. Set changes the map first and then tries the file. Keys whose
 * write failed wait in unsaved_, and both a later successful Set and Checkpoint retry them.
 */
#include "platform/storage/PrefsStore.h"

#include "platform/log/PrintableText.h"
#include "platform/storage/PrefsDatabase.h"
#include "platform/storage/StorageError.h"

#include <cerrno>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace {
constexpr const char* kFileName = "prefs.sqlite3";
// SQLite names the files it keeps beside a WAL database by adding these to the database's own
// name.
constexpr const char* kSiblingSuffixes[] = {"-wal", "-shm"};

std::string Quoted(const fs::path& path) {
    return "'" + PrintableText(path.string()) + "'";
}

fs::path WithSuffix(fs::path path, const std::string& suffix) {
    path += suffix;
    return path;
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    // Looks at the link itself, so a dangling symbolic link counts as existing and its name is not
    // reused.
    return fs::exists(fs::symlink_status(path, ec));
}

// Absolute, so that SQLite never reads the name as a "file:" URI.
fs::path PrepareDirectory(const fs::path& dataDir) {
    std::error_code ec;
    const fs::path dir = fs::absolute(dataDir, ec);
    if (!ec) {
        fs::create_directories(dir, ec);
    }
    if (ec || !fs::is_directory(dir)) {
        const std::string reason = ec ? ec.message() : "not a directory";
        throw StorageError("cannot create the data directory " + Quoted(dataDir) + ": " + reason);
    }
    // The directory itself must be writable, as SQLite creates its journal files beside the
    // database.
    if (access(dir.c_str(), W_OK | X_OK) != 0) {
        throw StorageError("cannot write to the data directory " + Quoted(dir) + ": " +
                           std::generic_category().message(errno));
    }
    return dir;
}

void Rename(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) {
        throw StorageError("cannot move " + Quoted(from) + " aside to " + Quoted(to) + ": " +
                           ec.message());
    }
}

// A leftover journal alone also makes a name taken; otherwise it could be paired with a file it
// does not belong to.
bool IsTaken(const fs::path& target) {
    if (Exists(target)) {
        return true;
    }
    for (const char* suffix : kSiblingSuffixes) {
        if (Exists(WithSuffix(target, suffix))) {
            return true;
        }
    }
    return false;
}

// The journal goes along with its file: left behind, it would be replayed into the new one.
fs::path MoveAside(const fs::path& file) {
    for (int n = 1;; ++n) {
        // If prefs.sqlite3.corrupt-1 is taken, the file becomes prefs.sqlite3.corrupt-2 and its
        // journal prefs.sqlite3.corrupt-2-wal, so the set still opens as one database.
        const fs::path target = WithSuffix(file, ".corrupt-" + std::to_string(n));
        if (IsTaken(target)) {
            continue;
        }
        Rename(file, target);
        for (const char* suffix : kSiblingSuffixes) {
            if (Exists(WithSuffix(file, suffix))) {
                Rename(WithSuffix(file, suffix), WithSuffix(target, suffix));
            }
        }
        return target;
    }
}
} // namespace

PrefsStore::PrefsStore(Log log) : log_(std::move(log)) {}

// Defined here because the header only forward-declares PrefsDatabase, and unique_ptr needs the
// full type to delete it.
PrefsStore::~PrefsStore() = default;

std::unique_ptr<PrefsStore> PrefsStore::Open(const fs::path& dataDir, Log log) {
    const fs::path file = PrepareDirectory(dataDir) / kFileName;
    auto store = std::unique_ptr<PrefsStore>(new PrefsStore(std::move(log)));
    // Asked before Attach, which creates a missing file and would make the answer always true.
    const bool existed = Exists(file);
    try {
        store->Attach(file);
    } catch (const PrefsDatabase::UnusableFile& problem) {
        // Nothing was there to set aside, so the failure goes to the caller.
        if (!existed) {
            throw;
        }
        // The failed database object is already destroyed here, its connection with it, so the
        // files are renamed after SQLite has let go of them.
        const fs::path moved = MoveAside(file);
        store->Report("prefs: " + std::string(problem.what()) + "; moved it aside to " +
                      Quoted(moved) + " and started from the defaults");
        // Tried only once more; a second failure reaches the caller.
        store->Attach(file);
    }
    return store;
}

std::unique_ptr<PrefsStore> PrefsStore::InMemory() {
    // Without a database, Set stops at the map and Checkpoint returns at once.
    return std::unique_ptr<PrefsStore>(new PrefsStore(nullptr));
}

fs::path PrefsStore::FileIn(const fs::path& dataDir) {
    return dataDir / kFileName;
}

std::optional<std::int32_t> PrefsStore::FindInt(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end() || !std::holds_alternative<std::int32_t>(found->second)) {
        return std::nullopt;
    }
    return std::get<std::int32_t>(found->second);
}

std::optional<std::string> PrefsStore::FindText(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end() || !std::holds_alternative<std::string>(found->second)) {
        return std::nullopt;
    }
    return std::get<std::string>(found->second);
}

bool PrefsStore::HasKey(std::string_view key) const {
    return values_.contains(key);
}

std::vector<PrefsStore::Entry> PrefsStore::All() const {
    std::vector<Entry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        entries.push_back({key, value});
    }
    return entries;
}

void PrefsStore::SetInt(std::string_view key, std::int32_t value) {
    Set(key, value);
}

void PrefsStore::SetText(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

bool PrefsStore::AllSaved() const {
    return unsaved_.empty();
}

void PrefsStore::Checkpoint() {
    if (!database_) {
        return;
    }
    // Retried before the sync, so that values which now reach the file are covered by it.
    SaveUnsaved();
    try {
        database_->Checkpoint();
    } catch (const StorageError& error) {
        Report("prefs: " + std::string(error.what()));
    }
}

void PrefsStore::Attach(const fs::path& file) {
    auto database = std::make_unique<PrefsDatabase>(file);
    values_.clear();
    // Load returns the whole list or throws, so a failed read adds no values and leaves database_
    // unset.
    for (auto& entry : database->Load([this](const std::string& line) { Report(line); })) {
        values_.insert_or_assign(std::move(entry.key), std::move(entry.value));
    }
    database_ = std::move(database);
}

void PrefsStore::Set(std::string_view key, Value value) {
    // Found first, so that rewriting a key allocates no new one.
    auto entry = values_.find(key);
    if (entry == values_.end()) {
        entry = values_.emplace(std::string(key), std::move(value)).first;
    } else {
        entry->second = std::move(value);
    }
    // A successful write suggests the file is usable again, so the waiting keys are tried right
    // away.
    if (database_ && Save(entry->first, entry->second)) {
        SaveUnsaved();
    }
}

// Keeps unsaved_ in step with the outcome: a failure adds the key and a success removes it. Needs
// an attached database.
bool PrefsStore::Save(const std::string& key, const Value& value) {
    try {
        database_->Write(key, value);
    } catch (const StorageError& error) {
        unsaved_.insert(key);
        Report("prefs: " + std::string(error.what()));
        return false;
    }
    unsaved_.erase(key);
    return true;
}

void PrefsStore::SaveUnsaved() {
    // Loops over a copy, because Save erases from unsaved_ as it goes.
    const auto keys = unsaved_;
    for (const std::string& key : keys) {
        // Stops at the first failure, so a locked file costs one wait and one log line, not one
        // for each key. The lookup finds its key because Set stores the value before Save can mark
        // it unsaved.
        if (!Save(key, values_.at(key))) {
            return;
        }
    }
}

void PrefsStore::Report(const std::string& line) const {
    if (log_) {
        log_(line);
    }
}
