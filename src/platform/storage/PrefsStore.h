#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class PrefsDatabase;

// The saved state: text keys holding a 32-bit integer or a text. Reads come from memory;
// every write also goes through to the file before it returns, so it survives a crash of
// the game at once (and a power loss after the next checkpoint). Main thread only.
class PrefsStore {
public:
    using Value = std::variant<std::int32_t, std::string>;
    using Log = std::function<void(const std::string&)>;

    struct Entry {
        std::string key;
        Value value;

        bool operator==(const Entry&) const = default;
    };

    // Opens or creates the store file in dataDir, creating the directory. A file that is
    // there but cannot be used is renamed to "<file>.corrupt-N" (never deleted), which is
    // logged, and the store starts empty. Throws StorageError when the directory cannot be
    // created or written, or the file cannot be opened for another reason (e.g. locked).
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& dataDir, Log log);
    static std::unique_ptr<PrefsStore> InMemory();
    static std::filesystem::path FileIn(const std::filesystem::path& dataDir);

    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;
    ~PrefsStore();

    // A key stored with the other kind reads as absent.
    std::optional<std::int32_t> FindInt(std::string_view key) const;
    std::optional<std::string> FindText(std::string_view key) const;
    bool HasKey(std::string_view key) const;
    // Sorted by key.
    std::vector<Entry> All() const;

    // A write that cannot reach the file keeps the value in memory and is logged; it is
    // tried again after the next write that succeeds and at each checkpoint.
    void SetInt(std::string_view key, std::int32_t value);
    void SetText(std::string_view key, std::string_view value);
    // False while some written value has not reached the file.
    bool AllSaved() const;

    // Makes every write survive a power loss, with at most one sync (called on pause and
    // quit). The writes may stay in the journal beside the file.
    void Checkpoint();

private:
    explicit PrefsStore(Log log);

    void Attach(const std::filesystem::path& file);
    void Set(std::string_view key, Value value);
    bool Save(const std::string& key, const Value& value);
    void SaveUnsaved();
    void Report(const std::string& line) const;

    Log log_;
    std::unique_ptr<PrefsDatabase> database_;
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> unsaved_;
};
