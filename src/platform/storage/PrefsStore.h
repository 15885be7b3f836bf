#pragma once

#include "platform/event/EventSink.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class DirectoryLock;
class PrefsDatabase;

// The saved state: text keys holding a 32-bit integer or a text. Reads come from memory, and
// so does a write at first: the writes since the last commit reach the file together at the
// next, all or none, and from then on survive a crash of the game (and a power loss after the
// next checkpoint). The engine commits at the end of every frame. Main thread only.
class PrefsStore {
public:
    using Value = std::variant<std::int32_t, std::string>;
    using Log = std::function<void(const std::string&)>;
    using Values = std::map<std::string, Value, std::less<>>;
    // A value written and not yet committed.
    using Written = const Values::value_type*;

    struct Entry {
        std::string key;
        Value value;

        bool operator==(const Entry&) const = default;
    };

    // Opens or creates the store file in dataDir, creating the directory, and holds the
    // directory for as long as the store lives. A file that is there but damaged or not a
    // store is renamed to "<file>.corrupt-N" (never deleted), which is logged, and the store
    // starts with the values that still read back from it; a sidecar of SQLite's that is not
    // a regular file is moved aside alone. Throws StorageError, moving nothing, when the
    // directory cannot be created or written, another game holds it, the file is not a
    // regular file or the game may not read and write it, or it cannot be opened for a
    // reason outside it (a full disk, a lock). A commit that cannot reach the file is
    // told to failedWrite, which logs it, or logged when there is none.
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& dataDir, Log log,
                                            Log failedWrite = nullptr);
    static std::unique_ptr<PrefsStore> InMemory();
    static std::filesystem::path FileIn(const std::filesystem::path& dataDir);

    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;
    // Commits what is left.
    ~PrefsStore();

    // Raised after each commit that saved something to the file, for a backend that keeps
    // the file elsewhere too (a browser's storage) and copies it there.
    EventSink<> Committed() { return committed_.sink(); }

    // A key stored with the other kind reads as absent.
    std::optional<std::int32_t> FindInt(std::string_view key) const;
    std::optional<std::string> FindText(std::string_view key) const;
    bool HasKey(std::string_view key) const;
    // Sorted by key.
    std::vector<Entry> All() const;

    // The value reads back at once and reaches the file with the next commit.
    void SetInt(std::string_view key, std::int32_t value);
    void SetText(std::string_view key, std::string_view value);
    // Saves every write since the last commit in one transaction. When the file cannot take
    // them, none is saved: they stay in memory, are tried again at the next commit, and the
    // failure is logged (once for the same writes, however often it is tried).
    void Commit();
    // False while some written value has not reached the file.
    bool AllSaved() const;
    // Counts the writes, so that what was read stays true until it moves.
    std::uint64_t writes() const { return writes_; }

    // Commits, then makes every commit survive a power loss (called on pause): the journal
    // beside the file is synced, or, while the file has only its first page (a store this
    // run made, or one whose run ended before it was synced), folded into the file, which
    // syncs both. The writes may stay in the journal.
    void Checkpoint();
    // Commits, makes every commit survive a power loss as Checkpoint does and closes the
    // file (the engine's teardown). A store this run made and never synced takes its journal
    // in and loses it, so only the file and its directory are synced. Reads go on from
    // memory, and so do later writes, which reach no file.
    void Close();

private:
    PrefsStore(Log log, Log failedWrite);

    void Attach(const std::filesystem::path& file);
    void Carry(const std::vector<Entry>& entries);
    void Set(std::string_view key, Value value);
    void Report(const std::string& line) const;
    void ReportFailedWrite(const std::string& line) const;

    Log log_;
    Log failedWrite_;
    // Declared before the database, so that it is let go of only after the file is closed.
    std::unique_ptr<DirectoryLock> lock_;
    std::unique_ptr<PrefsDatabase> database_;
    Event<> committed_;
    Values values_;
    // Each key once, in the order first written since the last commit.
    std::vector<Written> pending_;
    // Some pending write has not been in a failed commit yet.
    bool untold_ = false;
    std::uint64_t writes_ = 0;
};
