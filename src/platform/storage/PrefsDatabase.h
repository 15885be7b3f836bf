#pragma once

#include "platform/storage/PrefsStore.h"
#include "platform/storage/StorageError.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <vector>

// The store's file: SQLite in WAL mode, one table, writes through a kept statement.
class PrefsDatabase {
public:
    // The file is there but cannot hold the store: not a database, damaged, unreadable or
    // laid out differently.
    class UnusableFile : public StorageError {
    public:
        using StorageError::StorageError;
    };

    // Throws UnusableFile for a file that cannot be used, StorageError for anything else.
    explicit PrefsDatabase(const std::filesystem::path& file);

    // A row that holds no valid value is left out and reported to skipped.
    std::vector<PrefsStore::Entry>
    Load(const std::function<void(const std::string&)>& skipped) const;
    // Throws StorageError when the value did not reach the file.
    void Write(std::string_view key, const PrefsStore::Value& value);
    // Throws StorageError when the checkpoint could not complete.
    void Checkpoint();

private:
    using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

    Statement Prepare(const char* sql) const;
    std::string QueryText(const char* sql) const;
    void Execute(const char* sql) const;
    void CheckIntact() const;
    void CheckSchema() const;
    [[noreturn]] void Fail(int code, const std::string& doing) const;

    std::string file_;
    // The file's name as messages show it.
    std::string shown_;
    // Declared before the statement so that the statement is finalized before the close.
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db_;
    Statement upsert_;
};
