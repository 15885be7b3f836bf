/*
 * Exercises a store of integer and text values kept in an SQLite file, mostly by writing through
 * one store, letting it close and opening the file again. The fixture owns the data directory and
 * the log lines that the tests count. Helpers change the file through plain SQLite connections or
 * raw bytes to stand for damage and other programs, and subclasses of the forwarding file layer
 * record opens, end the process or refuse writes; each is constructed before the store it
 * observes. Sync calls are counted for the whole process, so tests compare differences.
 */
#include "platform/storage/PrefsStore.h"

#include "platform/event/Subscription.h"
#include "platform/storage/StorageError.h"
#include "support/ForwardingVfs.h"
#include "support/TempDir.h"

#include <atomic>
#include <cstdint>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
// Never reset: a test reads it first and subtracts, since any sync in the process adds to it.
std::atomic<int> systemSyncs = 0;
} // namespace

// Every sync of the process as the system sees it, SQLite's and the store's own, of files and
// directories alike, counted on its way through.
extern "C" int fsync(int fd) {
    ++systemSyncs;
    // Goes straight to the kernel, because a call to fsync here would come back to this function.
    // The result and errno pass through unchanged.
    return static_cast<int>(syscall(SYS_fsync, fd));
}

extern "C" int fdatasync(int fd) {
    ++systemSyncs;
    return static_cast<int>(syscall(SYS_fdatasync, fd));
}

namespace {
using Value = PrefsStore::Value;
using Raw = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;

// A file that cannot be opened gives an empty string rather than an error, and binary mode keeps
// every byte as it is.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A connection of another program to the same file, for what the store itself never does.
Raw OpenRaw(const fs::path& file) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // sqlite3_close runs when the handle goes out of scope, which also releases any lock the
    // connection still holds; the test with the locked store relies on that.
    return Raw(db, &sqlite3_close);
}

// ASSERT returns from this helper alone, so after a failed statement the calling test goes on with
// the failure recorded.
void ExecRaw(sqlite3* db, const std::string& sql) {
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db) << " in " << sql;
}

// The connection lasts for this one statement; a lock or snapshot that has to stay needs the
// overload above with a handle kept by the test.
void ExecRaw(const fs::path& file, const std::string& sql) {
    ExecRaw(OpenRaw(file).get(), sql);
}

// The store keeps its journal between runs; another program folds it into the file, so that
// the file's own bytes can be damaged.
void FoldJournal(const fs::path& file) {
    // TRUNCATE copies every frame into the database and then cuts the journal to zero length, so
    // later reads find pages in the file only.
    ExecRaw(file, "PRAGMA wal_checkpoint(TRUNCATE)");
}

// SQLite's variable-length integer, for values below 2^56.
std::string Varint(std::uint64_t value) {
    // Seven bits go into each byte, highest group first, with the top bit set on all but the last:
    // 300 is 2 * 128 + 44 and becomes 82 2c.
    std::string bytes(1, static_cast<char>(value & 0x7f));
    while ((value >>= 7) != 0) {
        bytes.insert(bytes.begin(), static_cast<char>(0x80 | (value & 0x7f)));
    }
    return bytes;
}

void PutBigEndian16(std::string& bytes, std::size_t at, std::size_t value) {
    bytes[at] = static_cast<char>(value >> 8);
    bytes[at + 1] = static_cast<char>(value & 0xff);
}

// A store of one 512-byte page whose schema table holds the one record cell given, at the
// end of the page, as the damaged files the fuzzer found are laid out.
std::string OnePageStore(const std::string& cell) {
    // The page starts with the 100-byte file header, followed by an 8-byte page header and a
    // 2-byte cell pointer, so a cell has at most 402 bytes.
    std::string page(512, '\0');
    page.replace(0, 16, std::string("SQLite format 3\0", 16));
    PutBigEndian16(page, 16, page.size());
    page[18] = page[19] = 1;
    // The payload fractions, fixed by the format.
    page[21] = 64;
    page[22] = page[23] = 32;
    page[47] = 4;
    page[59] = 1;
    const std::size_t start = page.size() - cell.size();
    // A leaf page of a table with one cell.
    page[100] = 0x0d;
    page[104] = 1;
    PutBigEndian16(page, 105, start);
    PutBigEndian16(page, 108, start);
    page.replace(start, cell.size(), cell);
    return page;
}

// The schema record declares a payload of about 2^56 bytes: SQLite answers "out of memory".
std::string RecordLargerThanAnyFile() {
    // Seven bytes of ff and a last 69 give eight groups of seven bits, 2^56 - 23 in all. The next
    // two bytes are passed with their length because the first is zero and would end a C string.
    return OnePageStore("\xff\xff\xff\xff\xff\xff\xff\x69" + std::string("\x00\x74", 2) +
                        std::string(138, '\0'));
}

// The schema record's text is declared longer than SQLite's limit on any one value: "string or
// blob too big".
std::string TextLongerThanTheLimit() {
    // One more than SQLite's default limit of 1,000,000,000 bytes.
    const std::uint64_t length = 1'000'000'001;
    // A text of n bytes has the type number 2n + 13, so 23 stands for the five letters of table or
    // prefs. The last type declares the length above, though the record holds only a few bytes of
    // that text.
    const std::string types =
        Varint(23) + Varint(23) + Varint(23) + Varint(1) + Varint(2 * length + 13);
    const std::string record =
        Varint(types.size() + 1) + types + "tableprefsprefs" + std::string("\x02CREATE");
    const std::uint64_t payload = record.size() - 6 + length;
    return OnePageStore(Varint(payload) + Varint(1) + record);
}

// What a directory holds, by name: each entry's kind and what it holds (a digest of a file's
// bytes, a link's target).
std::map<std::string, std::string> Listing(const fs::path& dir) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::directory_iterator(dir)) {
        // Looks at the entry itself and does not follow a link, so that a link to a file shows as
        // a link and a dangling one is no error.
        const fs::file_status status = fs::symlink_status(entry.path());
        std::string seen = std::to_string(static_cast<int>(status.type()));
        if (fs::is_regular_file(status)) {
            // Only regular files are read; opening a pipe with no writer would block the test.
            seen += ":" + std::to_string(std::hash<std::string>{}(ReadBytes(entry.path())));
        } else if (fs::is_symlink(status)) {
            seen += ":" + fs::read_symlink(entry.path()).string();
        }
        entries[entry.path().filename().string()] = seen;
    }
    return entries;
}

void MakePipe(const fs::path& path) {
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
}

// Pairs have to be given in key order, because the result is compared with All(), which is sorted.
std::vector<PrefsStore::Entry> Entries(std::vector<std::pair<std::string, Value>> pairs) {
    std::vector<PrefsStore::Entry> entries;
    for (auto& [key, value] : pairs) {
        entries.push_back({key, value});
    }
    return entries;
}

// The system's file layer with every file it opens named.
class OpenedFiles : public ForwardingVfs {
public:
    const std::vector<std::string>& opened() const { return opened_; }

private:
    void Opened(sqlite3_filename name) override {
        // SQLite passes a null name for a temporary file; it still adds an entry, so an unexpected
        // one shows in the list.
        opened_.push_back(fs::path(name != nullptr ? name : "").filename());
    }

    std::vector<std::string> opened_;
};

// The system's file layer, ended with the process at a chosen write.
class DyingDisk : public ForwardingVfs {
public:
    // Counted from the next write on, from 1.
    void DieAtWrite(int n) { left_ = n; }

private:
    int Write(sqlite3_file* real, const void* data, int size, sqlite3_int64 offset) override {
        // DieAtWrite(4) lets three writes through and ends the process before the fourth is made;
        // at 0 the countdown is off. Status 0 tells the parent that the child died here, and _exit
        // runs no destructors, so nothing is flushed or closed.
        if (left_ > 0 && --left_ == 0) {
            _exit(0);
        }
        return ForwardingVfs::Write(real, data, size, offset);
    }

    int left_ = 0;
};

// A disk that fills up after a number of writes: every write beyond fails as full.
class FullDisk : public ForwardingVfs {
public:
    void FillAfterWrites(int n) { left_ = n; }
    void Free() { left_ = -1; }

private:
    int Write(sqlite3_file* real, const void* data, int size, sqlite3_int64 offset) override {
        // left_ counts the writes that still succeed: at 0 each one fails until Free is called,
        // and -1 means no limit, as it is never counted down.
        if (left_ == 0) {
            return SQLITE_FULL;
        }
        if (left_ > 0) {
            --left_;
        }
        return ForwardingVfs::Write(real, data, size, offset);
    }

    int left_ = -1;
};

// Gives each test a directory, the path of its store and the log lines from it. The store's
// callback appends to log through this fixture, so a store must not outlive it; those held in a
// test's local variables do not.
class PrefsStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<PrefsStore> OpenStore() {
        return PrefsStore::Open(data, [this](const std::string& line) { log.push_back(line); });
    }
    fs::path File() const { return data / "prefs.sqlite3"; }
    fs::path Aside(int n) const { return data / ("prefs.sqlite3.corrupt-" + std::to_string(n)); }
    // Cases of a table each get a data directory of their own.
    void UseDataDirFor(const std::string& name) {
        data = dir.Path() / name;
        fs::create_directory(data);
        log.clear();
    }

    // Has to come before data, which is initialised from its path.
    TempDir dir;
    fs::path data = dir.Path();
    std::vector<std::string> log;
};

// The second opening shows that looking up an absent key left no row behind. The first store is
// closed by its scope, as one directory cannot be opened by two stores at once.
TEST_F(PrefsStoreTest, ReadsOfAbsentKeysCreateNothing) {
    {
        const auto store = OpenStore();
        EXPECT_EQ(store->FindInt("Sound"), std::nullopt);
        EXPECT_EQ(store->FindText("LastSavedDateTime"), std::nullopt);
        EXPECT_FALSE(store->HasKey("Sound"));
        EXPECT_TRUE(store->All().empty());
    }
    EXPECT_TRUE(OpenStore()->All().empty());
    EXPECT_TRUE(log.empty());
}

// Reads see a value as soon as it is set, while AllSaved stays false until the commit has put it
// in the file.
TEST_F(PrefsStoreTest, WriteIsVisibleAtOnce) {
    const auto store = OpenStore();
    store->SetInt("Diamonds", 25);
    EXPECT_EQ(store->FindInt("Diamonds"), 25);
    EXPECT_TRUE(store->HasKey("Diamonds"));
    store->SetInt("Diamonds", 50);
    EXPECT_EQ(store->FindInt("Diamonds"), 50);
    store->SetText("LastSavedDateTime", "2024-05-17 08:30:00");
    EXPECT_EQ(store->FindText("LastSavedDateTime"), "2024-05-17 08:30:00");
    EXPECT_FALSE(store->AllSaved());
    store->Commit();
    EXPECT_TRUE(store->AllSaved());
    EXPECT_EQ(store->FindInt("Diamonds"), 50);
}

// Closing the store commits what is left.
TEST_F(PrefsStoreTest, ValuesSurviveReopen) {
    // In key order, to match All(). The rows hold values that could be mistaken for none or cut
    // short: zero, an empty text, a text with a zero byte inside, and both ends of the 32-bit
    // range.
    const std::vector<PrefsStore::Entry> written = Entries({
        {"BestScore", std::int32_t{0}},
        {"Char_0", std::int32_t{1}},
        {"Empty", std::string()},
        {"Max", std::numeric_limits<std::int32_t>::max()},
        {"Min", std::numeric_limits<std::int32_t>::min()},
        {"Nul", std::string("a\0b", 3)},
        {"Unicode", std::string("день 17 \xF0\x9F\x8E\x81")},
    });
    {
        const auto store = OpenStore();
        for (const auto& [key, value] : written) {
            if (const auto* number = std::get_if<std::int32_t>(&value)) {
                store->SetInt(key, *number);
            } else {
                store->SetText(key, std::get<std::string>(value));
            }
        }
    }
    EXPECT_EQ(OpenStore()->All(), written);
    EXPECT_TRUE(log.empty());
}

// A key has one value of one kind: after an integer and then a text, FindText finds it and FindInt
// gives nullopt, and the other way round.
TEST_F(PrefsStoreTest, WriteReplacesTheKind) {
    struct Case {
        const char* name;
        bool textLast;
    };
    for (const Case& c : {Case{"int then text", true}, Case{"text then int", false}}) {
        SCOPED_TRACE(c.name);
        UseDataDirFor(c.name);
        const std::string key = "Key";
        {
            const auto store = OpenStore();
            if (c.textLast) {
                store->SetInt(key, 5);
                store->SetText(key, "five");
            } else {
                store->SetText(key, "five");
                store->SetInt(key, 5);
            }
        }
        const auto store = OpenStore();
        EXPECT_EQ(store->FindText(key).has_value(), c.textLast);
        EXPECT_EQ(store->FindInt(key).has_value(), !c.textLast);
    }
}

TEST_F(PrefsStoreTest, AllIsSortedByKey) {
    const auto store = OpenStore();
    store->SetInt("Sound", 1);
    store->SetText("LastSavedDateTime", "x");
    store->SetInt("Char_10", 1);
    store->SetInt("Char_2", 1);
    std::vector<std::string> keys;
    for (const auto& entry : store->All()) {
        keys.push_back(entry.key);
    }
    // The order is by bytes, not by number: Char_10 precedes Char_2 because 1 sorts before 2.
    EXPECT_EQ(keys, (std::vector<std::string>{"Char_10", "Char_2", "LastSavedDateTime", "Sound"}));
}

// Each text is used as both key and value, so both must reach SQLite as data. Guard shows that no
// statement hidden in a key ran, and the count adds one for it.
TEST_F(PrefsStoreTest, KeysThatLookLikeSqlAreStoredAsText) {
    const std::vector<std::string> keys = {
        "'; DROP TABLE prefs; --",
        "Robert\"); DELETE FROM prefs; --",
        "?1",
        "a'b\"c`d",
        "",
        "line\nbreak",
    };
    {
        const auto store = OpenStore();
        store->SetInt("Guard", 7);
        for (const std::string& key : keys) {
            store->SetText(key, key);
        }
    }
    const auto store = OpenStore();
    EXPECT_EQ(store->FindInt("Guard"), 7);
    for (const std::string& key : keys) {
        EXPECT_EQ(store->FindText(key), key);
    }
    EXPECT_EQ(store->All().size(), keys.size() + 1);
}

// Each maker leaves a file that cannot serve as a store. Opening must move it aside unchanged
// under number 1, log that in one line and start empty; the new store must then save, and the next
// opening must log nothing more.
TEST_F(PrefsStoreTest, UnusableFileIsMovedAsideAndTheStoreStartsEmpty) {
    const auto foreignDatabase = [](const fs::path& file) {
        ExecRaw(file, "CREATE TABLE scores(name TEXT, points INTEGER);"
                      "INSERT INTO scores VALUES ('ann', 3);");
    };
    const auto otherColumns = [](const fs::path& file) {
        ExecRaw(file, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value BLOB);"
                      "INSERT INTO prefs VALUES ('BestScore', 12);");
    };
    const auto cutShort = [this](const fs::path& file) {
        {
            const auto store = OpenStore();
            for (int i = 0; i < 400; ++i) {
                store->SetText("Key" + std::to_string(i), std::string(100, 'x'));
            }
        }
        // Without this the rows would sit in the journal and the cut would miss them.
        FoldJournal(file);
        fs::resize_file(file, fs::file_size(file) / 2);
    };
    // The header's schema format number, at byte 44, from a later SQLite than any there is.
    const auto unknownSchemaFormat = [this](const fs::path& file) {
        OpenStore()->SetInt("BestScore", 12);
        // A copy of the first page in the journal would be read in place of the edited one, so the
        // journal is folded in first.
        FoldJournal(file);
        std::string bytes = ReadBytes(file);
        bytes.replace(44, 4, "\x00\xff\xff\xff", 4);
        WriteBytes(file, bytes);
    };
    // The header's write version, at byte 19: this SQLite may only read the file.
    const auto writableOnlyByALaterSqlite = [this](const fs::path& file) {
        OpenStore()->SetInt("BestScore", 12);
        FoldJournal(file);
        std::string bytes = ReadBytes(file);
        bytes[19] = 3;
        WriteBytes(file, bytes);
    };
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    const std::vector<Case> cases = {
        {"garbage", [](const fs::path& file) { WriteBytes(file, std::string(5000, '\x9c')); }},
        {"text", [](const fs::path& file) { WriteBytes(file, "BestScore=12\n"); }},
        {"foreign database", foreignDatabase},
        {"other columns", otherColumns},
        {"cut short", cutShort},
        {"unknown schema format", unknownSchemaFormat},
        {"writable only by a later SQLite", writableOnlyByALaterSqlite},
        {"record larger than any file",
         [](const fs::path& file) { WriteBytes(file, RecordLargerThanAnyFile()); }},
        {"text longer than the limit",
         [](const fs::path& file) { WriteBytes(file, TextLongerThanTheLimit()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseDataDirFor(c.name);
        c.make(File());
        const std::string original = ReadBytes(File());
        // Some makers open a store themselves, so only the lines of the opening under test are
        // counted.
        log.clear();
        {
            const auto store = OpenStore();
            ASSERT_EQ(log.size(), 1u);
            EXPECT_NE(log[0].find(Aside(1).string()), std::string::npos) << log[0];
            EXPECT_TRUE(store->All().empty());
            store->SetInt("BestScore", 3);
        }
        EXPECT_EQ(ReadBytes(Aside(1)), original);
        EXPECT_EQ(OpenStore()->FindInt("BestScore"), 3);
        EXPECT_EQ(log.size(), 1u);
    }
}

// Number 1 is taken by a file and number 2 by a journal alone, so the pair moves to 3: a number is
// free only if neither name is in use, and the journal keeps the number of its file.
TEST_F(PrefsStoreTest, MovedAsideFileTakesTheFirstFreeNumberWithItsJournal) {
    WriteBytes(Aside(1), "older");
    WriteBytes(Aside(2).string() + "-wal", "older journal");
    WriteBytes(File(), "not a database at all");
    WriteBytes(File().string() + "-wal", "its journal");

    OpenStore()->SetInt("Sound", 0);

    EXPECT_EQ(ReadBytes(Aside(1)), "older");
    EXPECT_EQ(ReadBytes(Aside(3)), "not a database at all");
    EXPECT_EQ(ReadBytes(Aside(3).string() + "-wal"), "its journal");
    EXPECT_EQ(OpenStore()->FindInt("Sound"), 0);
}

TEST_F(PrefsStoreTest, DataDirectoryThatCannotBeMadeThrows) {
    const fs::path blocker = dir.Path() / "blocker";
    WriteBytes(blocker, "a file");
    // One path lies below a plain file and the other is that file, so neither can become a
    // directory. The error must name the path, and the file must keep its content.
    for (const fs::path& dataDir : {blocker / "sub", blocker}) {
        SCOPED_TRACE(dataDir);
        try {
            PrefsStore::Open(dataDir, nullptr);
            ADD_FAILURE() << "opened a store in " << dataDir;
        } catch (const StorageError& error) {
            EXPECT_NE(std::string(error.what()).find(dataDir.string()), std::string::npos)
                << error.what();
        }
    }
    EXPECT_EQ(ReadBytes(blocker), "a file");
}

// A lock says nothing about the file's content, so the store must throw instead of moving it
// aside. The other handle closes with its block, after which the value is still there.
TEST_F(PrefsStoreTest, StoreLockedByAnotherProgramThrowsAndStaysInPlace) {
    OpenStore()->SetInt("BestScore", 9);
    {
        const Raw other = OpenRaw(File());
        ExecRaw(other.get(), "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;");
        EXPECT_THROW(OpenStore(), StorageError);
    }
    EXPECT_FALSE(fs::exists(Aside(1)));
    EXPECT_EQ(OpenStore()->FindInt("BestScore"), 9);
}

// The main file is intact here and only -wal or -shm is something else, so just that entry moves,
// to a name such as prefs.sqlite3-wal.corrupt-1, and the values are kept.
TEST_F(PrefsStoreTest, SidecarThatIsNotAFileIsMovedAsideAndTheStoreKept) {
    const fs::path elsewhere = dir.Path() / "elsewhere";
    WriteBytes(elsewhere, "not the journal");
    const auto linkTo = [](const fs::path& target) {
        return [target](const fs::path& path) { fs::create_symlink(target, path); };
    };
    const auto directory = [](const fs::path& path) { fs::create_directory(path); };
    struct Case {
        const char* name;
        const char* suffix;
        std::function<void(const fs::path&)> make;
    };
    const std::vector<Case> cases = {
        {"-shm a pipe", "-shm", MakePipe},
        {"-shm a link to the null device", "-shm", linkTo("/dev/null")},
        {"-shm a link to a file", "-shm", linkTo(elsewhere)},
        {"-shm a directory", "-shm", directory},
        {"-wal a pipe", "-wal", MakePipe},
        {"-wal a link to the null device", "-wal", linkTo("/dev/null")},
        {"-wal a link to a file", "-wal", linkTo(elsewhere)},
        {"-wal a directory", "-wal", directory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseDataDirFor(c.name);
        {
            const auto store = OpenStore();
            store->SetInt("CurrentLevelNumber", 12);
            store->SetInt("Diamonds", 386);
        }
        // Puts all rows in the main file, so that removing the journal below loses nothing.
        FoldJournal(File());
        const fs::path sidecar = File().string() + c.suffix;
        const fs::path aside = sidecar.string() + ".corrupt-1";
        std::error_code ec;
        fs::remove(File().string() + "-wal", ec);
        fs::remove(File().string() + "-shm", ec);
        c.make(sidecar);
        // Taken without following links, so the check after the move can tell a moved link from
        // its target.
        const fs::file_type kind = fs::symlink_status(sidecar).type();
        log.clear();
        {
            const auto store = OpenStore();
            EXPECT_EQ(store->FindInt("CurrentLevelNumber"), 12);
            EXPECT_EQ(store->FindInt("Diamonds"), 386);
            ASSERT_EQ(log.size(), 1u);
            EXPECT_NE(log[0].find(aside.string()), std::string::npos) << log[0];
            store->SetInt("Diamonds", 400);
        }
        EXPECT_EQ(fs::symlink_status(aside).type(), kind);
        EXPECT_FALSE(fs::exists(Aside(1)));
        EXPECT_EQ(OpenStore()->FindInt("Diamonds"), 400);
        EXPECT_EQ(ReadBytes(elsewhere), "not the journal");
    }
}

// Here the store's own path is not a regular file. Unlike damaged content this is not moved aside:
// opening throws, names the path and leaves the directory listing as it was.
TEST_F(PrefsStoreTest, StorePathThatIsNotAFileIsAnErrorAndNothingMoves) {
    const fs::path saved = dir.Path() / "saved";
    fs::create_directory(saved);
    PrefsStore::Open(saved, nullptr)->SetInt("CurrentLevelNumber", 12);
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    const std::vector<Case> cases = {
        {"a link to the null device",
         [](const fs::path& file) { fs::create_symlink("/dev/null", file); }},
        {"a link to a store",
         [&saved](const fs::path& file) { fs::create_symlink(saved / "prefs.sqlite3", file); }},
        {"a dangling link",
         [this](const fs::path& file) { fs::create_symlink(dir.Path() / "gone", file); }},
        {"a directory", [](const fs::path& file) { fs::create_directory(file); }},
        {"a pipe", MakePipe},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseDataDirFor(c.name);
        c.make(File());
        const auto before = Listing(data);
        try {
            OpenStore();
            ADD_FAILURE() << "opened a store through " << c.name;
        } catch (const StorageError& error) {
            EXPECT_NE(std::string(error.what()).find(File().string()), std::string::npos)
                << error.what();
        }
        EXPECT_EQ(Listing(data), before);
    }
    EXPECT_EQ(PrefsStore::Open(saved, nullptr)->FindInt("CurrentLevelNumber"), 12);
}

TEST_F(PrefsStoreTest, StoreTheGameMayNotReadOrWriteIsAnErrorAndNothingMoves) {
    // Root may read and write whatever the mode bits say, so no case could fail to open.
    if (geteuid() == 0) {
        GTEST_SKIP() << "permissions do not hold for root";
    }
    struct Case {
        const char* name;
        const char* suffix;
        fs::perms perms;
    };
    const std::vector<Case> cases = {
        {"store unreadable", "", fs::perms::none},
        {"store read-only", "", fs::perms::owner_read},
        {"journal unreadable", "-wal", fs::perms::none},
        {"shared memory read-only", "-shm", fs::perms::owner_read},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseDataDirFor(c.name);
        OpenStore()->SetInt("CurrentLevelNumber", 12);
        const fs::path file = File().string() + c.suffix;
        // The store was destroyed without Close, which leaves the journal and shared memory in
        // place for the cases that need them.
        ASSERT_TRUE(fs::exists(file));
        fs::permissions(file, c.perms);
        const auto before = Listing(data);
        try {
            OpenStore();
            ADD_FAILURE() << "opened a store with " << c.name;
        } catch (const StorageError& error) {
            // The message must name the file at fault, so for a sidecar the path with its suffix.
            EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos)
                << error.what();
        }
        EXPECT_EQ(Listing(data), before);
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(OpenStore()->FindInt("CurrentLevelNumber"), 12);
    }
}

// The refused opening must not disturb the first store, which goes on to write 10 and save it. The
// reset releases its hold, or the last opening would be refused as well.
TEST_F(PrefsStoreTest, StoreHeldByAnotherGameIsAnErrorAndStaysInPlace) {
    auto first = OpenStore();
    first->SetInt("BestScore", 9);
    const auto before = Listing(data);
    try {
        OpenStore();
        ADD_FAILURE() << "a second game opened the store";
    } catch (const StorageError& error) {
        const std::string what = error.what();
        EXPECT_NE(what.find("in use by another skipstone"), std::string::npos) << what;
        EXPECT_NE(what.find(File().string()), std::string::npos) << what;
    }
    EXPECT_EQ(Listing(data), before);
    first->SetInt("BestScore", 10);
    first.reset();
    EXPECT_EQ(OpenStore()->FindInt("BestScore"), 10);
}

// Rows in the reverse of their key order, as a bit flipped in a page can leave them:
// quick_check still says ok, and a lookup by key goes astray. Another program then writes
// through the file as the game used to, so that a key it could not find is held twice.
TEST_F(PrefsStoreTest, StoreWithBrokenKeyOrderIsMovedAsideWithItsRowsCarried) {
    // Creates the table with descending keys, then rewrites its stored definition to say
    // ascending; the rows stay reversed while SQLite now searches them as if sorted.
    ExecRaw(File(),
            "CREATE TABLE prefs(key TEXT NOT NULL, kind INTEGER NOT NULL, int_value INTEGER, "
            "text_value TEXT, PRIMARY KEY(key DESC)) WITHOUT ROWID;"
            "INSERT INTO prefs VALUES ('BestScore', 0, 120, NULL), ('Char_0', 0, 1, NULL),"
            "('CurrentLevelNumber', 0, 51, NULL), ('Diamonds', 0, 386, NULL),"
            "('LastSavedDateTime', 1, NULL, '2026-01-01 12:00:00');"
            "PRAGMA writable_schema=ON;"
            "UPDATE sqlite_master SET sql = 'CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, "
            "kind INTEGER NOT NULL, int_value INTEGER, text_value TEXT) WITHOUT ROWID' "
            "WHERE name = 'prefs';");
    // A new connection reads the altered definition. Its search misses the old BestScore, so the
    // replace adds a second row and 140 now stands beside 120.
    ExecRaw(File(), "INSERT OR REPLACE INTO prefs VALUES ('BestScore', 0, 140, NULL);"
                    "INSERT OR REPLACE INTO prefs VALUES ('Diamonds', 0, 436, NULL);");
    {
        const Raw raw = OpenRaw(File());
        std::vector<std::int64_t> bestScores;
        // The plus sign before key keeps SQLite from using the key order, so the whole table is
        // scanned and both rows turn up. The callback receives the rows of both statements and
        // leaves out the ok.
        sqlite3_exec(
            raw.get(), "PRAGMA quick_check; SELECT int_value FROM prefs WHERE +key = 'BestScore'",
            [](void* out, int, char** values, char**) {
                if (std::string(values[0]) != "ok") {
                    static_cast<std::vector<std::int64_t>*>(out)->push_back(std::stoll(values[0]));
                }
                return 0;
            },
            &bestScores, nullptr);
        ASSERT_EQ(bestScores, (std::vector<std::int64_t>{140, 120}))
            << "the damage passes quick_check and the stale row is read last";
    }
    const std::string original = ReadBytes(File());
    {
        const auto store = OpenStore();
        // The expected BestScore is 140, the later write, although 120 is read last; a load that
        // let the last row win would bring back the old value.
        EXPECT_EQ(store->All(), Entries({
                                    {"BestScore", std::int32_t{140}},
                                    {"Char_0", std::int32_t{1}},
                                    {"CurrentLevelNumber", std::int32_t{51}},
                                    {"Diamonds", std::int32_t{436}},
                                    {"LastSavedDateTime", std::string("2026-01-01 12:00:00")},
                                }));
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find("row not in PRIMARY KEY order"), std::string::npos) << log[0];
        EXPECT_NE(log[0].find(Aside(1).string()), std::string::npos) << log[0];
        store->SetInt("Diamonds", 437);
    }
    EXPECT_EQ(ReadBytes(Aside(1)), original);
    // Reads the new file without the store: it must pass the full integrity check, which includes
    // key order, and hold each key once.
    std::string rows;
    sqlite3_exec(
        OpenRaw(File()).get(),
        "PRAGMA main.integrity_check;"
        "SELECT key || '=' || coalesce(int_value, text_value) FROM prefs",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) += std::string(values[0]) + ";";
            return 0;
        },
        &rows, nullptr);
    EXPECT_EQ(rows, "ok;BestScore=140;Char_0=1;CurrentLevelNumber=51;Diamonds=437;"
                    "LastSavedDateTime=2026-01-01 12:00:00;");
}

// Kind 0 goes with an integer and kind 1 with a text. 2147483648 and -2147483649 are one step
// outside the 32-bit range. Such a row is left out and logged by key, the file stays in place, and
// setting the key replaces the row.
TEST_F(PrefsStoreTest, BadRowIsSkippedAndTheRestLoads) {
    struct Case {
        const char* name;
        const char* sql;
    };
    const std::vector<Case> cases = {
        {"above 32 bits", "INSERT INTO prefs VALUES ('Bad', 0, 2147483648, NULL)"},
        {"below 32 bits", "INSERT INTO prefs VALUES ('Bad', 0, -2147483649, NULL)"},
        {"unknown kind", "INSERT INTO prefs VALUES ('Bad', 7, 1, NULL)"},
        {"int kind holding text", "INSERT INTO prefs VALUES ('Bad', 0, 'ten', NULL)"},
        {"text kind without text", "INSERT INTO prefs VALUES ('Bad', 1, 3, NULL)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseDataDirFor(c.name);
        OpenStore()->SetInt("Good", 1);
        ExecRaw(File(), c.sql);
        log.clear();
        {
            const auto store = OpenStore();
            EXPECT_FALSE(store->HasKey("Bad"));
            EXPECT_EQ(store->FindInt("Good"), 1);
            ASSERT_EQ(log.size(), 1u);
            EXPECT_NE(log[0].find("'Bad'"), std::string::npos) << log[0];
            store->SetInt("Bad", 2);
        }
        EXPECT_EQ(OpenStore()->FindInt("Bad"), 2);
        EXPECT_FALSE(fs::exists(Aside(1)));
    }
}

// The child dies without closing anything: each case's last writes are a frame in progress,
// lost whole, while what earlier commits saved stays.
TEST_F(PrefsStoreTest, ProcessThatDiesLosesOnlyTheWritesNotYetCommittedAndThoseWhole) {
    struct Case {
        const char* name;
        // Dies this many writes into the file after the last commit begins; none: after it.
        std::optional<int> dieAtWrite;
    };
    const std::vector<Case> cases = {
        {"between frames", std::nullopt},
        {"as the first page of a commit reaches the journal", 1},
        {"halfway through a commit", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseDataDirFor(c.name);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            // Made in the child alone, and before the store opens, so the parent's later opening
            // does not go through it.
            DyingDisk disk;
            try {
                // Released, so that nothing closes the database on the way out.
                PrefsStore* store = PrefsStore::Open(data, nullptr).release();
                store->SetInt("BestScore", 41);
                store->SetText("LastSavedDateTime", "2026-01-01 12:00:00");
                store->Commit();
                // From here on nothing is committed, so 42, Big and Diamonds must be missing
                // afterwards and BestScore must still be 41.
                store->SetInt("BestScore", 42);
                // Larger than a page, so that the commit takes several writes.
                store->SetText("Big", std::string(5000, 'b'));
                store->SetInt("Diamonds", 7);
                if (c.dieAtWrite) {
                    disk.DieAtWrite(*c.dieAtWrite);
                    store->Commit();
                }
                // When a write was chosen, coming this far means the commit ended without reaching
                // it, so the status is 1. _exit also keeps the child from running the rest of the
                // tests.
                _exit(c.dieAtWrite ? 1 : 0);
            } catch (...) {
                _exit(1);
            }
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child died elsewhere";
        EXPECT_EQ(OpenStore()->All(), Entries({
                                          {"BestScore", std::int32_t{41}},
                                          {"LastSavedDateTime", std::string("2026-01-01 12:00:00")},
                                      }));
        EXPECT_TRUE(log.empty());
    }
}

// Another program holds the write lock: the commit fails, is logged once however often it is
// tried, and a later one saves every value, none of them twice in the log.
TEST_F(PrefsStoreTest, FailedCommitKeepsTheValuesAndIsSavedLater) {
    struct Case {
        const char* name;
        std::function<void(PrefsStore&)> afterwards;
    };
    const std::vector<Case> cases = {
        {"next commit", [](PrefsStore& store) { store.Commit(); }},
        {"next frame's writes",
         [](PrefsStore& store) {
             store.SetInt("Diamonds", 3);
             store.Commit();
         }},
        {"checkpoint", [](PrefsStore& store) { store.Checkpoint(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseDataDirFor(c.name);
        {
            const auto store = OpenStore();
            int commits = 0;
            const Subscription counted = store->Committed().Subscribe([&commits] { ++commits; });
            const Raw other = OpenRaw(File());
            // Takes the write lock at once and holds it until the ROLLBACK below, so both commits
            // in between fail.
            ExecRaw(other.get(), "BEGIN IMMEDIATE");
            log.clear();
            store->SetInt("BestScore", 7);
            store->SetText("LastSavedDateTime", "2026-01-01 12:00:00");
            store->Commit();
            store->Commit();
            EXPECT_EQ(store->FindInt("BestScore"), 7);
            EXPECT_FALSE(store->AllSaved());
            EXPECT_EQ(commits, 0);
            ASSERT_EQ(log.size(), 1u);
            EXPECT_NE(log[0].find("'BestScore' and 'LastSavedDateTime'"), std::string::npos)
                << log[0];

            ExecRaw(other.get(), "ROLLBACK");
            c.afterwards(*store);
            EXPECT_TRUE(store->AllSaved());
            store->Commit();
            EXPECT_EQ(commits, 1) << "a commit that saves nothing is not told";
        }
        EXPECT_EQ(OpenStore()->FindInt("BestScore"), 7);
        EXPECT_EQ(log.size(), 1u);
    }
}

// The disk fills as the commit writes its journal: none of the values reaches the file, and
// a commit once there is room saves them all.
TEST_F(PrefsStoreTest, CommitThatCannotBeWrittenSavesNoneOfItsValues) {
    // Looks through a second connection, so it sees what the file and its journal hold and not
    // what the store remembers; a key with no row reads as absent.
    const auto read = [this](const std::string& key) {
        std::string value = "absent";
        sqlite3_exec(
            OpenRaw(File()).get(),
            ("SELECT coalesce(int_value, text_value) FROM prefs WHERE key = '" + key + "'").c_str(),
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) = values[0];
                return 0;
            },
            &value, nullptr);
        return value;
    };
    FullDisk disk;
    const auto store = OpenStore();
    store->SetInt("BestScore", 41);
    store->Commit();
    store->SetInt("BestScore", 42);
    store->SetText("Big", std::string(5000, 'b'));
    // Two writes go through before the disk is full, so the failure comes in the middle of the
    // commit, when part of it has already been written.
    disk.FillAfterWrites(2);
    store->Commit();
    EXPECT_FALSE(store->AllSaved());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("'BestScore' and 'Big'"), std::string::npos) << log[0];
    EXPECT_EQ(read("BestScore"), "41");
    EXPECT_EQ(read("Big"), "absent");

    disk.Free();
    store->Commit();
    EXPECT_TRUE(store->AllSaved());
    EXPECT_EQ(read("BestScore"), "42");
    EXPECT_EQ(read("Big"), std::string(5000, 'b'));
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(PrefsStoreTest, CheckpointLeavesEveryWriteInTheFileAndItsJournal) {
    const auto store = OpenStore();
    store->SetInt("CurrentLevelNumber", 12);
    store->Checkpoint();

    const TempDir copy;
    // Copied while the store is still open, so closing it cannot be what saved the value. The -shm
    // file is left out because SQLite rebuilds it from the journal.
    fs::copy_file(File(), copy.Path() / "prefs.sqlite3");
    fs::copy_file(File().string() + "-wal", copy.Path() / "prefs.sqlite3-wal");
    EXPECT_EQ(PrefsStore::Open(copy.Path(), nullptr)->FindInt("CurrentLevelNumber"), 12);
    EXPECT_TRUE(log.empty());
}

// A sync costs milliseconds on a real disk, so each promise takes as few as it can: opening and
// committing none (a commit survives a crash of the game without), a checkpoint the journal's
// (and its directory's the first time), the file's too while the file holds only its first
// page, and a close the same, except that a store made by this run takes its journal in as it
// closes: its file and its directory are all there is to sync.
TEST_F(PrefsStoreTest, EachWayToMakeWritesLastTakesAsFewSyncsAsItCan) {
    // The last text is not committed here, so the checkpoint or close that follows has something
    // to save.
    const auto writeSome = [](PrefsStore& store) {
        for (int i = 0; i < 50; ++i) {
            store.SetInt("Diamonds", i);
            store.Commit();
        }
        store.SetText("LastSavedDateTime", "2026-12-24T00:00:00");
    };
    const auto checkpointTwice = [&writeSome](PrefsStore& store) {
        writeSome(store);
        store.Checkpoint();
        store.Checkpoint();
    };
    const auto madeAndClosed = [&](const fs::path& dataDir) {
        const auto store = PrefsStore::Open(dataDir, nullptr);
        writeSome(*store);
        store->Close();
    };
    // The store is destroyed without Close, so its journal stays unfolded and the file holds only
    // its first page.
    const auto madeAndLeft = [&](const fs::path& dataDir) {
        writeSome(*PrefsStore::Open(dataDir, nullptr));
    };
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> before;
        std::function<void(PrefsStore&)> run;
        int syncsOpen;
        int syncsClosed;
        std::vector<std::string> filesLeft;
    };
    const std::vector<std::string> fileAlone = {"prefs.sqlite3"};
    const std::vector<std::string> withJournal = {"prefs.sqlite3", "prefs.sqlite3-shm",
                                                  "prefs.sqlite3-wal"};
    // With a checkpoint the three syncs are the journal, its directory and the file, and closing
    // adds none. In the third case the file already holds its rows from the run before, so the
    // close needs just the journal and its directory, which makes 2.
    const std::vector<Case> cases = {
        {"made and closed", nullptr, writeSome, 0, 2, fileAlone},
        {"made, checkpointed and closed", nullptr, checkpointTwice, 3, 3, withJournal},
        {"closed, opened again and closed", madeAndClosed, writeSome, 0, 2, withJournal},
        {"checkpointed after a run that left only the first page", madeAndLeft, checkpointTwice, 3,
         3, withJournal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseDataDirFor(c.name);
        if (c.before) {
            c.before(data);
        }
        // Taken after the preparation, whose own syncs must not count.
        const int start = systemSyncs;
        {
            const auto store = OpenStore();
            c.run(*store);
            EXPECT_EQ(systemSyncs - start, c.syncsOpen);
            store->Close();
            EXPECT_EQ(systemSyncs - start, c.syncsClosed);
        }
        EXPECT_EQ(systemSyncs - start, c.syncsClosed);
        std::vector<std::string> files;
        for (const auto& [name, kind] : Listing(data)) {
            files.push_back(name);
        }
        EXPECT_EQ(files, c.filesLeft);
        const auto reopened = OpenStore();
        EXPECT_EQ(reopened->FindInt("Diamonds"), 49);
        EXPECT_EQ(reopened->FindText("LastSavedDateTime"), "2026-12-24T00:00:00");
        EXPECT_TRUE(log.empty());
    }
}

// The journal cannot be folded in while another program reads through it: the store made by
// this run then syncs the journal too, so that it keeps every value.
TEST_F(PrefsStoreTest, StoreMadeAndClosedWhileAnotherProgramReadsItSyncsItsJournalToo) {
    {
        const auto store = OpenStore();
        store->SetInt("Diamonds", 7);
        store->Commit();
        const Raw other = OpenRaw(File());
        ExecRaw(other.get(), "BEGIN");
        // BEGIN alone takes no snapshot; this read does, and it holds the journal until the
        // connection closes.
        ExecRaw(other.get(), "SELECT count(*) FROM prefs");
        const int start = systemSyncs;
        store->Close();
        EXPECT_EQ(systemSyncs - start, 3) << "the file, the journal and their directory";
    }
    EXPECT_EQ(OpenStore()->FindInt("Diamonds"), 7);
    EXPECT_TRUE(log.empty());
}

// The first commit to a journal the open made goes unsynced, folding held back with it; the
// journal is folded into the file again from then on, so it never grows past SQLite's 1000
// pages.
TEST_F(PrefsStoreTest, JournalMadeAsTheStoreOpensIsFoldedInAsItGrows) {
    {
        const auto made = OpenStore();
        made->SetInt("Diamonds", 0);
        // Close folds the journal in and removes it, so the next opening has to make a new one.
        made->Close();
    }
    ASSERT_FALSE(fs::exists(File().string() + "-wal"));
    const auto store = OpenStore();
    for (int i = 0; i < 2500; ++i) {
        store->SetInt("Diamonds", i);
        store->Commit();
    }
    // A frame is a page of 1024 bytes and a header of 24, and the journal has its own 32. 1001
    // frames come to 1,049,080 bytes; 2500 commits without folding would take at least 2,620,032.
    const std::uintmax_t frame = 1024 + 24;
    EXPECT_LE(fs::file_size(File().string() + "-wal"), 32 + 1001 * frame);
}

// Each file made costs the start a new inode: a fresh store makes the file and its journal
// only, never a rollback journal for the moment it takes to set up.
TEST_F(PrefsStoreTest, CreatingTheStoreOpensOnlyTheFileAndItsJournal) {
    const OpenedFiles counter;
    {
        const auto store = OpenStore();
        store->SetInt("Diamonds", 3);
        store->Checkpoint();
    }
    // Compared before the next opening, which would add its own names. The -shm file does not show
    // up because SQLite maps it by a separate call of the file layer.
    EXPECT_EQ(counter.opened(), (std::vector<std::string>{"prefs.sqlite3", "prefs.sqlite3-wal"}));
    EXPECT_EQ(OpenStore()->FindInt("Diamonds"), 3);
}

// Without a file there is nothing to save: AllSaved is true, Commit tells no subscriber and
// Checkpoint has no effect on the values. A write still replaces the kind, so the integer is gone
// after the text.
TEST_F(PrefsStoreTest, InMemoryStoreKeepsValuesWithoutAFile) {
    const auto store = PrefsStore::InMemory();
    EXPECT_FALSE(store->HasKey("Haptic"));
    store->SetInt("Haptic", 0);
    int commits = 0;
    const Subscription counted = store->Committed().Subscribe([&commits] { ++commits; });
    store->SetText("Haptic", "off");
    store->Commit();
    store->Checkpoint();
    EXPECT_EQ(store->FindText("Haptic"), "off");
    EXPECT_EQ(store->FindInt("Haptic"), std::nullopt);
    EXPECT_TRUE(store->AllSaved());
    EXPECT_EQ(commits, 0);
}
} // namespace
