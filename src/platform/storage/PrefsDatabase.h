#pragma once

#include "platform/storage/PrefsStore.h"
#include "platform/storage/StorageError.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <vector>

// The store's file: SQLite in WAL mode, one table, writes in transactions through kept
// statements. The journal is kept between runs; SQLite folds it into the file as it grows,
// and a file made by this run takes it in as it closes.
class PrefsDatabase {
public:
    // The file is there but cannot hold the store: not a database, damaged or laid out
    // differently. Holds the values that still read back from it, one for each key.
    class UnusableFile : public StorageError {
    public:
        explicit UnusableFile(const std::string& what,
                              std::vector<PrefsStore::Entry> readable = {});

        const std::vector<PrefsStore::Entry>& readable() const { return readable_; }

    private:
        std::vector<PrefsStore::Entry> readable_;
    };

    // Throws UnusableFile for a file that cannot be used, StorageError for anything else.
    explicit PrefsDatabase(const std::filesystem::path& file);

    // A row that holds no valid value is left out and reported to skipped.
    std::vector<PrefsStore::Entry>
    Load(const std::function<void(const std::string&)>& skipped) const;
    // Saves the values in one transaction: all of them reach the file, or none does and
    // StorageError names their keys.
    void Save(std::span<const PrefsStore::Written> values);
    // Makes every write so far survive a power loss; throws StorageError when it cannot.
    void Checkpoint();
    // Makes every write survive a power loss, as Checkpoint does, and closes the file; the
    // object is done with then, whether this throws or not.
    void Close();

private:
    using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

    // Each of these gives the reason SQLite refused, if it did.
    std::optional<std::string> Write(std::string_view key, const PrefsStore::Value& value);
    // A kept statement that returns no rows, run to its end.
    std::optional<std::string> Run(sqlite3_stmt* statement);
    Statement Prepare(const char* sql) const;
    // Holds no statement when SQLite refuses it.
    Statement TryPrepare(const char* sql) const;
    std::vector<PrefsStore::Entry> ReadableRows() const;
    std::optional<PrefsStore::Value> LookUp(const std::string& key) const;
    std::string QueryText(const char* sql) const;
    void Execute(const char* sql) const;
    void CheckIntact() const;
    void SetUp(bool fresh);
    // False when the file holds no table yet.
    bool CheckSchema() const;
    // Syncs the file or its journal (SQLITE_FCNTL_FILE_POINTER or _JOURNAL_POINTER).
    void Sync(int whichFile, const char* doing);
    // The file's or its journal's handle, none when SQLite has none open.
    sqlite3_file* Handle(int whichFile) const;
    // Whether the file holds no more than its first page: no journal was folded into it.
    bool HoldsFirstPageOnly() const;
    void CloseConnection();
    // Syncs a file or directory by its name (O_DIRECTORY for one) through a descriptor of
    // its own.
    void SyncByName(const std::string& path, int flags) const;
    [[noreturn]] void Fail(int code, const std::string& doing) const;

    std::string file_;
    // The file's name as messages show it.
    std::string shown_;
    // Declared before the statement so that the statement is finalized before the close.
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db_;
    Statement upsert_;
    Statement begin_;
    Statement commit_;
    // Some write reached the journal after its last sync.
    bool unsynced_ = false;
    // Made by this run and never synced since: nothing in it has been promised to outlast a
    // power loss yet.
    bool fresh_ = false;
    // SQLite made the journal as the file opened, and nothing has been written to it yet.
    bool newJournal_ = false;
};
