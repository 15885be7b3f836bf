#include "platform/storage/PrefsStore.h"

#include "platform/storage/StorageError.h"
#include "support/TempDir.h"

#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
using Value = PrefsStore::Value;
using Raw = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;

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
    return Raw(db, &sqlite3_close);
}

void ExecRaw(sqlite3* db, const std::string& sql) {
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db) << " in " << sql;
}

void ExecRaw(const fs::path& file, const std::string& sql) {
    ExecRaw(OpenRaw(file).get(), sql);
}

// The store keeps its journal between runs; another program folds it into the file, so that
// the file's own bytes can be damaged.
void FoldJournal(const fs::path& file) {
    ExecRaw(file, "PRAGMA wal_checkpoint(TRUNCATE)");
}

std::vector<PrefsStore::Entry> Entries(std::vector<std::pair<std::string, Value>> pairs) {
    std::vector<PrefsStore::Entry> entries;
    for (auto& [key, value] : pairs) {
        entries.push_back({key, value});
    }
    return entries;
}

// The system's file layer with every sync counted and every file it opens named, the default
// while it lives. Each file it opens is ours, followed in the same block by the real one it
// passes every call to.
class SyncCounter {
public:
    SyncCounter() : real_(sqlite3_vfs_find(nullptr)), vfs_(*real_) {
        instance_ = this;
        vfs_.zName = "sync-counter";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.xOpen = &Open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    SyncCounter(const SyncCounter&) = delete;
    SyncCounter& operator=(const SyncCounter&) = delete;
    ~SyncCounter() {
        sqlite3_vfs_unregister(&vfs_);
        instance_ = nullptr;
    }

    int syncs() const { return syncs_; }
    const std::vector<std::string>& opened() const { return opened_; }

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };

    static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags,
                    int* outFlags) {
        instance_->opened_.push_back(fs::path(name != nullptr ? name : "").filename());
        auto* ours = reinterpret_cast<File*>(file);
        ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
        ours->base.pMethods = nullptr;
        const int rc = instance_->real_->xOpen(instance_->real_, name, ours->real, flags, outFlags);
        if (ours->real->pMethods != nullptr) {
            instance_->methods_ = *ours->real->pMethods;
            instance_->methods_.xClose = [](sqlite3_file* f) {
                return Real(f)->pMethods->xClose(Real(f));
            };
            ForwardEverything(instance_->methods_);
            ours->base.pMethods = &instance_->methods_;
        }
        return rc;
    }

    static void ForwardEverything(sqlite3_io_methods& m) {
        m.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
            return Real(f)->pMethods->xRead(Real(f), b, n, o);
        };
        m.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
            return Real(f)->pMethods->xWrite(Real(f), b, n, o);
        };
        m.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) {
            return Real(f)->pMethods->xTruncate(Real(f), n);
        };
        m.xSync = [](sqlite3_file* f, int flags) {
            ++instance_->syncs_;
            return Real(f)->pMethods->xSync(Real(f), flags);
        };
        m.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) {
            return Real(f)->pMethods->xFileSize(Real(f), n);
        };
        m.xLock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); };
        m.xUnlock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); };
        m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
        };
        m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return Real(f)->pMethods->xFileControl(Real(f), op, arg);
        };
        m.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
        m.xDeviceCharacteristics = [](sqlite3_file* f) {
            return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
        };
        m.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
            return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
        };
        m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
        };
        m.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
        m.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
            return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
        };
        m.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** out) {
            return Real(f)->pMethods->xFetch(Real(f), o, n, out);
        };
        m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
            return Real(f)->pMethods->xUnfetch(Real(f), o, p);
        };
    }

    static inline SyncCounter* instance_ = nullptr;
    sqlite3_vfs* real_;
    sqlite3_vfs vfs_;
    sqlite3_io_methods methods_{};
    int syncs_ = 0;
    std::vector<std::string> opened_;
};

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

    TempDir dir;
    fs::path data = dir.Path();
    std::vector<std::string> log;
};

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

TEST_F(PrefsStoreTest, WriteIsVisibleAtOnce) {
    const auto store = OpenStore();
    store->SetInt("Diamonds", 25);
    EXPECT_EQ(store->FindInt("Diamonds"), 25);
    EXPECT_TRUE(store->HasKey("Diamonds"));
    store->SetInt("Diamonds", 50);
    EXPECT_EQ(store->FindInt("Diamonds"), 50);
    store->SetText("LastSavedDateTime", "2024-05-17 08:30:00");
    EXPECT_EQ(store->FindText("LastSavedDateTime"), "2024-05-17 08:30:00");
    EXPECT_TRUE(store->AllSaved());
}

TEST_F(PrefsStoreTest, ValuesSurviveReopen) {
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
    EXPECT_EQ(keys, (std::vector<std::string>{"Char_10", "Char_2", "LastSavedDateTime", "Sound"}));
}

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
        FoldJournal(file);
        fs::resize_file(file, fs::file_size(file) / 2);
    };
    // The header's schema format number, at byte 44, from a later SQLite than any there is.
    const auto unknownSchemaFormat = [this](const fs::path& file) {
        OpenStore()->SetInt("BestScore", 12);
        FoldJournal(file);
        std::string bytes = ReadBytes(file);
        bytes.replace(44, 4, "\x00\xff\xff\xff", 4);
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseDataDirFor(c.name);
        c.make(File());
        const std::string original = ReadBytes(File());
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

TEST_F(PrefsStoreTest, WriteSurvivesAProcessThatDiesWithoutClosing) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        try {
            // Released, so that nothing closes the database on the way out.
            PrefsStore::Open(data, nullptr).release()->SetInt("BestScore", 41);
            _exit(0);
        } catch (...) {
            _exit(1);
        }
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(OpenStore()->FindInt("BestScore"), 41);
    EXPECT_TRUE(log.empty());
}

TEST_F(PrefsStoreTest, FailedWriteKeepsTheValueAndIsSavedLater) {
    struct Case {
        const char* name;
        std::function<void(PrefsStore&)> afterwards;
    };
    const std::vector<Case> cases = {
        {"next write", [](PrefsStore& store) { store.SetInt("Diamonds", 3); }},
        {"checkpoint", [](PrefsStore& store) { store.Checkpoint(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseDataDirFor(c.name);
        {
            const auto store = OpenStore();
            const Raw other = OpenRaw(File());
            ExecRaw(other.get(), "BEGIN IMMEDIATE");
            log.clear();
            store->SetInt("BestScore", 7);
            EXPECT_EQ(store->FindInt("BestScore"), 7);
            EXPECT_FALSE(store->AllSaved());
            ASSERT_EQ(log.size(), 1u);
            EXPECT_NE(log[0].find("BestScore"), std::string::npos) << log[0];

            ExecRaw(other.get(), "ROLLBACK");
            c.afterwards(*store);
            EXPECT_TRUE(store->AllSaved());
        }
        EXPECT_EQ(OpenStore()->FindInt("BestScore"), 7);
    }
}

TEST_F(PrefsStoreTest, CheckpointLeavesEveryWriteInTheFileAndItsJournal) {
    const auto store = OpenStore();
    store->SetInt("CurrentLevelNumber", 12);
    store->Checkpoint();

    const TempDir copy;
    fs::copy_file(File(), copy.Path() / "prefs.sqlite3");
    fs::copy_file(File().string() + "-wal", copy.Path() / "prefs.sqlite3-wal");
    EXPECT_EQ(PrefsStore::Open(copy.Path(), nullptr)->FindInt("CurrentLevelNumber"), 12);
    EXPECT_TRUE(log.empty());
}

// A sync costs milliseconds on a real disk: creating the store may take one, a checkpoint
// one, a write none (it survives a crash of the game without).
TEST_F(PrefsStoreTest, SyncsOnceToCreateAndOnceToCheckpointWrites) {
    const SyncCounter counter;
    {
        const auto store = OpenStore();
        EXPECT_EQ(counter.syncs(), 1);
        for (int i = 0; i < 50; ++i) {
            store->SetInt("Diamonds", i);
        }
        store->SetText("LastSavedDateTime", "2026-12-24T00:00:00");
        EXPECT_EQ(counter.syncs(), 1);
        store->Checkpoint();
        EXPECT_EQ(counter.syncs(), 2);
        store->Checkpoint();
        EXPECT_EQ(counter.syncs(), 2);
    }
    EXPECT_EQ(counter.syncs(), 2);
    const auto reopened = OpenStore();
    EXPECT_EQ(counter.syncs(), 2);
    EXPECT_EQ(reopened->FindInt("Diamonds"), 49);
    reopened->SetInt("Diamonds", 50);
    reopened->Checkpoint();
    EXPECT_EQ(counter.syncs(), 3);
    EXPECT_TRUE(log.empty());
}

// Each file made costs the start a new inode: a fresh store makes the file and its journal
// only, never a rollback journal for the moment it takes to set up.
TEST_F(PrefsStoreTest, CreatingTheStoreOpensOnlyTheFileAndItsJournal) {
    const SyncCounter counter;
    const auto store = OpenStore();
    store->SetInt("Diamonds", 3);
    store->Checkpoint();
    EXPECT_EQ(counter.opened(), (std::vector<std::string>{"prefs.sqlite3", "prefs.sqlite3-wal"}));
    EXPECT_EQ(OpenStore()->FindInt("Diamonds"), 3);
}

TEST_F(PrefsStoreTest, InMemoryStoreKeepsValuesWithoutAFile) {
    const auto store = PrefsStore::InMemory();
    EXPECT_FALSE(store->HasKey("Haptic"));
    store->SetInt("Haptic", 0);
    store->SetText("Haptic", "off");
    store->Checkpoint();
    EXPECT_EQ(store->FindText("Haptic"), "off");
    EXPECT_EQ(store->FindInt("Haptic"), std::nullopt);
    EXPECT_TRUE(store->AllSaved());
}
} // namespace
