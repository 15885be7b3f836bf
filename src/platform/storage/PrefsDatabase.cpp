#include "platform/storage/PrefsDatabase.h"

#include "platform/log/PrintableText.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <map>
#include <set>
#include <unistd.h>
#include <utility>

namespace {
constexpr int kBusyTimeoutMs = 100;
// SQLite's own: the journal is folded into the file once it holds this many pages.
constexpr int kFoldPages = 1000;
constexpr std::int64_t kIntKind = 0;
constexpr std::int64_t kTextKind = 1;

// Compared with what the file holds: the stored text of a CREATE TABLE drops IF NOT EXISTS.
constexpr const char* kTable = "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER "
                               "NOT NULL, int_value INTEGER, text_value TEXT) WITHOUT ROWID";
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
    "int_value INTEGER, text_value TEXT) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT OR REPLACE INTO prefs(key, kind, int_value, text_value) VALUES (?1, ?2, ?3, ?4)";
constexpr const char* kBegin = "BEGIN IMMEDIATE";
constexpr const char* kCommit = "COMMIT";
constexpr const char* kSelectAll = "SELECT key, kind, int_value, text_value FROM prefs";
constexpr const char* kSelectOne =
    "SELECT key, kind, int_value, text_value FROM prefs WHERE key = ?1";

// Whether a code SQLite gave while opening the file says the file cannot hold the store.
// Only the machine's refusals leave the file in doubt: permissions and opening (the store
// and its sidecars are checked to be plain files the game may use first; the plain
// read-only code is the file's own header asking for a later SQLite), a full disk, the file
// layer's memory, the shared memory beside the file, and locks of other programs. Anything
// else, even "out of memory" for a record larger than any file, is the file's doing: our
// statements are fixed.
bool IsFileProblem(int code) {
    switch (code) {
    case SQLITE_READONLY:
        return true;
    case SQLITE_IOERR_NOMEM:
    case SQLITE_IOERR_SHMOPEN:
    case SQLITE_IOERR_SHMSIZE:
    case SQLITE_IOERR_SHMLOCK:
    case SQLITE_IOERR_SHMMAP:
        return false;
    default:
        break;
    }
    switch (code & 0xff) {
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_FULL:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_PROTOCOL:
    case SQLITE_INTERRUPT:
        return false;
    default:
        return true;
    }
}

std::string ColumnText(sqlite3_stmt* row, int column) {
    const auto* text = sqlite3_column_text(row, column);
    if (text == nullptr) {
        return {};
    }
    return {reinterpret_cast<const char*>(text),
            static_cast<std::size_t>(sqlite3_column_bytes(row, column))};
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // An empty view may have no data pointer, which SQLite would bind as NULL.
    const char* data = text.empty() ? "" : text.data();
    return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int BindValue(sqlite3_stmt* statement, const PrefsStore::Value& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        const int rc = sqlite3_bind_int64(statement, 2, kIntKind);
        return rc != SQLITE_OK ? rc : sqlite3_bind_int64(statement, 3, *number);
    }
    const int rc = sqlite3_bind_int64(statement, 2, kTextKind);
    return rc != SQLITE_OK ? rc : BindText(statement, 4, std::get<std::string>(value));
}

// 'A', 'A' and 'B', 'A', 'B' and 'C' ...
std::string KeyList(std::span<const PrefsStore::Written> values) {
    std::string list;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            list += i + 1 == values.size() ? " and " : ", ";
        }
        list += "'" + PrintableText(values[i]->first) + "'";
    }
    return list;
}

// Why a row of the table holds no valid value, or nullptr when it does.
const char* RowProblem(sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
        return "the key is not text";
    }
    if (sqlite3_column_type(row, 1) != SQLITE_INTEGER) {
        return "the kind is not a number";
    }
    const std::int64_t kind = sqlite3_column_int64(row, 1);
    if (kind == kIntKind) {
        if (sqlite3_column_type(row, 2) != SQLITE_INTEGER) {
            return "the integer value is missing";
        }
        const std::int64_t number = sqlite3_column_int64(row, 2);
        const bool fits = number >= std::numeric_limits<std::int32_t>::min() &&
                          number <= std::numeric_limits<std::int32_t>::max();
        return fits ? nullptr : "the integer does not fit in 32 bits";
    }
    if (kind == kTextKind) {
        return sqlite3_column_type(row, 3) == SQLITE_TEXT ? nullptr : "the text value is missing";
    }
    return "the kind is unknown";
}

PrefsStore::Value RowValue(sqlite3_stmt* row) {
    if (sqlite3_column_int64(row, 1) == kIntKind) {
        return static_cast<std::int32_t>(sqlite3_column_int64(row, 2));
    }
    return ColumnText(row, 3);
}
} // namespace

PrefsDatabase::UnusableFile::UnusableFile(const std::string& what,
                                          std::vector<PrefsStore::Entry> readable)
    : StorageError(what), readable_(std::move(readable)) {}

PrefsDatabase::PrefsDatabase(const std::filesystem::path& file)
    : file_(file.string()), shown_(PrintableText(file_)), db_(nullptr, &sqlite3_close),
      upsert_(nullptr, &sqlite3_finalize), begin_(nullptr, &sqlite3_finalize),
      commit_(nullptr, &sqlite3_finalize) {
    std::error_code ec;
    newJournal_ = std::filesystem::symlink_status(file_ + "-wal", ec).type() ==
                  std::filesystem::file_type::not_found;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file_.c_str(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE |
                                       SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
                                   nullptr);
    db_.reset(db);
    if (rc != SQLITE_OK) {
        Fail(rc, "open");
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // A file from elsewhere must not be able to run anything through its schema.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // Closing never folds the journal into the file: a file that is not ours is moved aside
    // as it was, and a quit costs no more than the one sync of Checkpoint.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    try {
        CheckIntact();
        SetUp(!CheckSchema());
        upsert_ = Prepare(kUpsert);
        begin_ = Prepare(kBegin);
        commit_ = Prepare(kCommit);
    } catch (const UnusableFile& problem) {
        throw UnusableFile(problem.what(), ReadableRows());
    }
}

// Setting up syncs nothing: until the file holds a value there is nothing to lose. A fresh
// file is synced with the first values that are made to outlast a power loss.
void PrefsDatabase::SetUp(bool fresh) {
    Execute("PRAGMA synchronous=OFF");
    // Each write appends one page to the journal; the saved state's rows are small. Turning
    // an empty file to write-ahead logging keeps its undo in memory, not in a file of its own.
    if (fresh) {
        Execute("PRAGMA page_size=1024");
        Execute("PRAGMA journal_mode=MEMORY");
    }
    if (QueryText("PRAGMA journal_mode=WAL") != "wal") {
        throw StorageError("cannot use write-ahead logging for '" + shown_ + "'");
    }
    Execute(kCreateTable);
    Execute("PRAGMA synchronous=NORMAL");
    fresh_ = fresh;
    unsynced_ = fresh;
    // A fresh file's journal has its header already.
    newJournal_ = newJournal_ && !fresh;
}

std::vector<PrefsStore::Entry>
PrefsDatabase::Load(const std::function<void(const std::string&)>& skipped) const {
    const Statement select = Prepare(kSelectAll);
    std::vector<PrefsStore::Entry> entries;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        if (const char* problem = RowProblem(select.get())) {
            skipped("prefs: skipped the stored key '" + PrintableText(ColumnText(select.get(), 0)) +
                    "' of '" + shown_ + "': " + problem);
            continue;
        }
        entries.push_back({ColumnText(select.get(), 0), RowValue(select.get())});
    }
    if (rc != SQLITE_DONE) {
        Fail(rc, "read");
    }
    return entries;
}

// One value needs no transaction around it: its statement is one. The first commit to a
// journal this open made writes its header, which SQLite syncs so that no frame of the past
// in the file passes as new; a new file holds none, so that commit goes unsynced, and
// nothing is folded into the file until syncing is back.
void PrefsDatabase::Save(std::span<const PrefsStore::Written> values) {
    const bool firstInNewJournal = std::exchange(newJournal_, false);
    if (firstInNewJournal) {
        sqlite3_wal_autocheckpoint(db_.get(), 0);
        Execute("PRAGMA synchronous=OFF");
    }
    const bool together = values.size() > 1;
    std::optional<std::string> failure = together ? Run(begin_.get()) : std::nullopt;
    for (std::size_t i = 0; !failure && i < values.size(); ++i) {
        failure = Write(values[i]->first, values[i]->second);
    }
    if (!failure && together) {
        failure = Run(commit_.get());
    }
    if (firstInNewJournal) {
        Execute("PRAGMA synchronous=NORMAL");
        sqlite3_wal_autocheckpoint(db_.get(), kFoldPages);
    }
    unsynced_ = true;
    if (failure) {
        if (sqlite3_get_autocommit(db_.get()) == 0) {
            sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        }
        throw StorageError("cannot save " + KeyList(values) + " to '" + shown_ + "': " + *failure);
    }
}

std::optional<std::string> PrefsDatabase::Write(std::string_view key,
                                                const PrefsStore::Value& value) {
    sqlite3_stmt* statement = upsert_.get();
    int rc = BindText(statement, 1, key);
    if (rc == SQLITE_OK) {
        rc = BindValue(statement, value);
    }
    if (rc != SQLITE_OK) {
        std::string failure = sqlite3_errmsg(db_.get());
        sqlite3_clear_bindings(statement);
        return failure;
    }
    return Run(statement);
}

// The reason is read before the reset, which may replace it.
std::optional<std::string> PrefsDatabase::Run(sqlite3_stmt* statement) {
    std::optional<std::string> failure;
    if (sqlite3_step(statement) != SQLITE_DONE) {
        failure = sqlite3_errmsg(db_.get());
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return failure;
}

// Whoever folds the journal into the file syncs the journal first and the file after, so a
// file that holds more than its first page has been synced. One that does not may never have
// been (the run that made it ended first): folding syncs both, and where the fold fails or
// finds nothing to fold, both are synced here.
void PrefsDatabase::Checkpoint() {
    if (!unsynced_) {
        return;
    }
    if (!HoldsFirstPageOnly()) {
        Sync(SQLITE_FCNTL_JOURNAL_POINTER, "checkpoint");
    } else if (sqlite3_wal_checkpoint_v2(db_.get(), "main", SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                         nullptr) != SQLITE_OK ||
               HoldsFirstPageOnly()) {
        Sync(SQLITE_FCNTL_FILE_POINTER, "checkpoint");
        Sync(SQLITE_FCNTL_JOURNAL_POINTER, "checkpoint");
    }
    unsynced_ = false;
    fresh_ = false;
}

// A file this run made and never synced has promised nothing yet, so its journal may go into
// it unsynced and SQLite removes the emptied journal as it closes; then the file, synced,
// holds every value, and its directory, synced last, keeps the file and no journal. Two
// syncs, where syncing the journal as well would take three.
void PrefsDatabase::Close() {
    if (!fresh_ || !unsynced_ || !HoldsFirstPageOnly()) {
        Checkpoint();
        CloseConnection();
        return;
    }
    Execute("PRAGMA synchronous=OFF");
    const int rc =
        sqlite3_wal_checkpoint_v2(db_.get(), "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // Another program reads the file, or the fold failed: what it did not fold stays in
        // the journal, and both keep every value once synced.
        Sync(SQLITE_FCNTL_FILE_POINTER, "close");
        Sync(SQLITE_FCNTL_JOURNAL_POINTER, "close");
        CloseConnection();
        return;
    }
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    CloseConnection();
    SyncByName(file_, 0);
    // Left behind when another program had the file open: synced, it stays empty.
    SyncByName(file_ + "-wal", 0);
    SyncByName(std::filesystem::path(file_).parent_path().string(), O_DIRECTORY);
}

void PrefsDatabase::CloseConnection() {
    upsert_.reset();
    begin_.reset();
    commit_.reset();
    db_.reset();
}

sqlite3_file* PrefsDatabase::Handle(int whichFile) const {
    sqlite3_file* handle = nullptr;
    const int rc = sqlite3_file_control(db_.get(), "main", whichFile, &handle);
    return rc == SQLITE_OK && handle != nullptr && handle->pMethods != nullptr ? handle : nullptr;
}

// By the file's size: pages past the first reach it only by folding.
bool PrefsDatabase::HoldsFirstPageOnly() const {
    sqlite3_file* handle = Handle(SQLITE_FCNTL_FILE_POINTER);
    sqlite3_int64 size = 0;
    if (handle == nullptr || handle->pMethods->xFileSize(handle, &size) != SQLITE_OK) {
        return true;
    }
    return size <= std::stoll(QueryText("PRAGMA page_size"));
}

// A journal SQLite has not opened holds nothing to sync.
void PrefsDatabase::Sync(int whichFile, const char* doing) {
    sqlite3_file* handle = Handle(whichFile);
    const int rc =
        handle != nullptr ? handle->pMethods->xSync(handle, SQLITE_SYNC_NORMAL) : SQLITE_OK;
    if (rc != SQLITE_OK) {
        throw StorageError(std::string("cannot ") + doing + " '" + shown_ +
                           "': " + sqlite3_errstr(rc));
    }
}

// For what SQLite has closed; nothing to do when nothing goes by the name.
void PrefsDatabase::SyncByName(const std::string& path, int flags) const {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | flags);
    if (fd < 0 && errno == ENOENT) {
        return;
    }
    const int rc = fd < 0 ? -1 : fsync(fd);
    const int error = errno;
    if (fd >= 0) {
        close(fd);
    }
    if (rc != 0) {
        throw StorageError("cannot close '" + shown_ + "': " + std::strerror(error));
    }
}

PrefsDatabase::Statement PrefsDatabase::Prepare(const char* sql) const {
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v2(db_.get(), sql, -1, &statement, nullptr);
    Statement owned(statement, &sqlite3_finalize);
    if (rc != SQLITE_OK) {
        Fail(rc, "read");
    }
    return owned;
}

PrefsDatabase::Statement PrefsDatabase::TryPrepare(const char* sql) const {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_.get(), sql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        statement = nullptr;
    }
    return {statement, &sqlite3_finalize};
}

std::string PrefsDatabase::QueryText(const char* sql) const {
    const Statement statement = Prepare(sql);
    const int rc = sqlite3_step(statement.get());
    if (rc == SQLITE_ROW) {
        return ColumnText(statement.get(), 0);
    }
    if (rc != SQLITE_DONE) {
        Fail(rc, "read");
    }
    return {};
}

void PrefsDatabase::Execute(const char* sql) const {
    const int rc = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Fail(rc, "set up");
    }
}

// The whole check, key order included: the store is small, and a quicker one passes rows
// out of order, which send lookups astray and so get written twice.
void PrefsDatabase::CheckIntact() const {
    const std::string verdict = QueryText("PRAGMA integrity_check");
    if (verdict != "ok") {
        throw UnusableFile("'" + shown_ + "' is damaged: " + PrintableText(verdict));
    }
}

// Nothing here throws: a damaged file gives what it gives. The rows are read in the
// table's stored order up to the first that does not read. A key held twice is the mark of
// writes made after the key order broke: each went where the lookup by the key leads, so
// the copy that lookup finds is the one written last.
std::vector<PrefsStore::Entry> PrefsDatabase::ReadableRows() const {
    const Statement ours = TryPrepare(
        "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs' AND sql = ?1");
    if (!ours || sqlite3_bind_text(ours.get(), 1, kTable, -1, SQLITE_STATIC) != SQLITE_OK ||
        sqlite3_step(ours.get()) != SQLITE_ROW) {
        return {};
    }
    std::map<std::string, PrefsStore::Value> rows;
    std::set<std::string> repeated;
    if (const Statement select = TryPrepare(kSelectAll)) {
        while (sqlite3_step(select.get()) == SQLITE_ROW) {
            if (RowProblem(select.get()) == nullptr) {
                const std::string key = ColumnText(select.get(), 0);
                if (!rows.insert_or_assign(key, RowValue(select.get())).second) {
                    repeated.insert(key);
                }
            }
        }
    }
    for (const std::string& key : repeated) {
        if (auto found = LookUp(key)) {
            rows[key] = std::move(*found);
        }
    }
    std::vector<PrefsStore::Entry> entries;
    for (auto& [key, value] : rows) {
        entries.push_back({key, std::move(value)});
    }
    return entries;
}

std::optional<PrefsStore::Value> PrefsDatabase::LookUp(const std::string& key) const {
    const Statement select = TryPrepare(kSelectOne);
    if (!select || BindText(select.get(), 1, key) != SQLITE_OK ||
        sqlite3_step(select.get()) != SQLITE_ROW || RowProblem(select.get()) != nullptr) {
        return std::nullopt;
    }
    return RowValue(select.get());
}

bool PrefsDatabase::CheckSchema() const {
    const Statement objects = Prepare("SELECT sql FROM sqlite_master");
    bool found = false;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(objects.get())) == SQLITE_ROW) {
        if (ColumnText(objects.get(), 0) != kTable) {
            throw UnusableFile("'" + shown_ + "' holds tables other than the saved state");
        }
        found = true;
    }
    if (rc != SQLITE_DONE) {
        Fail(rc, "read");
    }
    return found;
}

void PrefsDatabase::Fail(int code, const std::string& doing) const {
    const std::string message = "cannot " + doing + " '" + shown_ +
                                "': " + (db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(code));
    if (IsFileProblem(code)) {
        throw UnusableFile(message);
    }
    throw StorageError(message);
}
