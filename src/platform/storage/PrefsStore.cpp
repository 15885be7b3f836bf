/*
 * Keeps settings in an in-memory map and carries changes to a SQLite file through PrefsDatabase.
 * Lookups read values_ alone; a setter changes values_ through Set and, while database_ is held,
 * queues a pointer to the entry in pending_, which Commit hands over as one batch. Open takes the
 * directory lock, checks the files and then attaches the database, in that order. Once Close has
 * dropped database_, or in a store made by InMemory, the map works on but nothing more is queued.
 */
#include "platform/storage/PrefsStore.h"

#include "platform/log/PrintableText.h"
#include "platform/storage/DirectoryLock.h"
#include "platform/storage/PrefsDatabase.h"
#include "platform/storage/StorageError.h"
#include "platform/storage/StoreFiles.h"

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace {
constexpr const char* kFileName = "prefs.sqlite3";

std::string Quoted(const fs::path& path) {
    return "'" + PrintableText(path.string()) + "'";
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
    // Both rights are needed: creating or renaming a file takes write and search permission on its
    // directory, and SQLite puts its journal beside the database.
    if (access(dir.c_str(), W_OK | X_OK) != 0) {
        throw StorageError("cannot write to the data directory " + Quoted(dir) + ": " +
                           std::generic_category().message(errno));
    }
    return dir;
}
} // namespace

PrefsStore::PrefsStore(Log log, Log failedWrite)
    : log_(std::move(log)), failedWrite_(std::move(failedWrite)) {}

// A failure here is logged like any other; nothing is thrown on the way out.
PrefsStore::~PrefsStore() {
    // Commit handles StorageError itself. The catch is for anything else, such as std::bad_alloc,
    // since an exception leaving a destructor ends the program.
    try {
        Commit();
    } catch (...) {
    }
}

// The lock comes first: nothing beside a store another game has open is ever touched.
std::unique_ptr<PrefsStore> PrefsStore::Open(const fs::path& dataDir, Log log, Log failedWrite) {
    const fs::path dir = PrepareDirectory(dataDir);
    const StoreFiles files(dir / kFileName);
    auto store =
        std::unique_ptr<PrefsStore>(new PrefsStore(std::move(log), std::move(failedWrite)));
    store->lock_ = std::make_unique<DirectoryLock>(dir, Quoted(files.file()) +
                                                            " is in use by another skipstone");
    files.CheckStore();
    for (const auto& [sidecar, moved] : files.MoveAsideOddSidecars()) {
        store->Report("prefs: " + Quoted(sidecar) + " is not a regular file; moved it aside to " +
                      Quoted(moved));
    }
    files.CheckSidecars();
    // Asked before Attach, which creates the file when there is none; afterwards the two cases
    // could not be told apart.
    const bool existed = files.StoreExists();
    try {
        store->Attach(files.file());
    } catch (const PrefsDatabase::UnusableFile& problem) {
        if (!existed) {
            throw;
        }
        // Unwinding has already closed the failed database, so the file is renamed while this
        // store has it closed. The second Attach then makes a fresh file under the free name.
        // Carry must follow it, because Set queues values only while database_ is set. An
        // UnusableFile from this second Attach is not caught here and ends Open.
        const fs::path moved = files.MoveAside();
        store->Attach(files.file());
        store->Carry(problem.readable());
        store->Commit();
        const std::size_t carried = problem.readable().size();
        store->Report("prefs: " + std::string(problem.what()) + "; moved it aside to " +
                      Quoted(moved) +
                      (carried == 0 ? std::string(" and started from the defaults")
                                    : " and carried the " + std::to_string(carried) +
                                          " values it still held into a fresh store"));
    }
    return store;
}

std::unique_ptr<PrefsStore> PrefsStore::InMemory() {
    return std::unique_ptr<PrefsStore>(new PrefsStore(nullptr, nullptr));
}

fs::path PrefsStore::FileIn(const fs::path& dataDir) {
    return dataDir / kFileName;
}

std::optional<std::int32_t> PrefsStore::FindInt(std::string_view key) const {
    const auto found = values_.find(key);
    // The kind is checked before std::get, which would throw for the other one.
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

void PrefsStore::Commit() {
    if (pending_.empty() || !database_) {
        return;
    }
    try {
        database_->Save(pending_);
    } catch (const StorageError& error) {
        // If two commits in a row fail with no write between them, the first reports and clears
        // untold_, and the second stays quiet. A Set before the third raises the flag, so a
        // failure there is reported again. pending_ is kept whole each time for the next try.
        if (std::exchange(untold_, false)) {
            ReportFailedWrite("prefs: " + std::string(error.what()));
        }
        return;
    }
    // Emptied before the event goes out, so that a write made by a listener waits for the next
    // commit instead of being wiped here.
    pending_.clear();
    untold_ = false;
    committed_.Raise();
}

bool PrefsStore::AllSaved() const {
    return pending_.empty();
}

void PrefsStore::Checkpoint() {
    if (!database_) {
        return;
    }
    // A failed commit does not stop the sync below, which still covers what earlier commits saved.
    Commit();
    try {
        database_->Checkpoint();
    } catch (const StorageError& error) {
        ReportFailedWrite("prefs: " + std::string(error.what()));
    }
}

void PrefsStore::Close() {
    Commit();
    if (!database_) {
        return;
    }
    try {
        database_->Close();
    } catch (const StorageError& error) {
        ReportFailedWrite("prefs: " + std::string(error.what()));
    }
    // Dropped even after a failed close, as the object cannot be used again. Writes that the
    // Commit above could not save stay in pending_, so AllSaved then goes on answering false.
    database_.reset();
}

void PrefsStore::Attach(const fs::path& file) {
    // Held locally until Load has returned: a throw leaves database_ unset and closes this file.
    auto database = std::make_unique<PrefsDatabase>(file);
    values_.clear();
    for (auto& entry : database->Load([this](const std::string& line) { Report(line); })) {
        values_.insert_or_assign(std::move(entry.key), std::move(entry.value));
    }
    ++writes_;
    database_ = std::move(database);
}

void PrefsStore::Carry(const std::vector<Entry>& entries) {
    for (const Entry& entry : entries) {
        Set(entry.key, entry.value);
    }
}

// Found first, so that rewriting a key allocates no new one.
void PrefsStore::Set(std::string_view key, Value value) {
    // Counted even when the new value equals the old one; the two are not compared.
    ++writes_;
    auto entry = values_.find(key);
    if (entry == values_.end()) {
        entry = values_.emplace(std::string(key), std::move(value)).first;
    } else {
        entry->second = std::move(value);
    }
    if (!database_) {
        return;
    }
    untold_ = true;
    // A std::map entry keeps its address while others are inserted, so the pointer stays good
    // until the commit. It also leads to the current value: setting one key three times in a frame
    // queues one pointer, and only the third value is saved.
    const Written written = &*entry;
    if (std::find(pending_.begin(), pending_.end(), written) == pending_.end()) {
        pending_.push_back(written);
    }
}

void PrefsStore::Report(const std::string& line) const {
    if (log_) {
        log_(line);
    }
}

// Given a failedWrite, the failure is that one's to log.
void PrefsStore::ReportFailedWrite(const std::string& line) const {
    if (failedWrite_) {
        failedWrite_(line);
    } else {
        Report(line);
    }
}
