/*
 * Puts a layer between SQLite and the system's files by registering a copy of the default VFS
 * whose xOpen is replaced. Open gives each file a method table that looks up the real file and
 * passes the call on, with writes and syncs going through virtual methods a subclass can override.
 * SQLite's callbacks are plain C functions, so they reach the object through the static instance_.
 * Files opened here must be closed before the object goes, since they point at its method table.
 */
#include "support/ForwardingVfs.h"

#include <stdexcept>

// Each file it opens is ours, followed in the same block by the real one it passes every
// call to.
ForwardingVfs::ForwardingVfs() : real_(sqlite3_vfs_find(nullptr)), vfs_(*real_) {
    // Checked before anything is set: a constructor that throws runs no destructor, so the first
    // object's registration stays intact.
    if (instance_ != nullptr) {
        throw std::logic_error("only one forwarding file layer at a time");
    }
    instance_ = this;
    vfs_.zName = "forwarding";
    // SQLite allocates this many bytes per file, so the block has room for our header and the real
    // file behind it.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.xOpen = &Open;
    // The 1 makes it the default, so connections that name no VFS use it.
    sqlite3_vfs_register(&vfs_, 1);
}

ForwardingVfs::~ForwardingVfs() {
    sqlite3_vfs_unregister(&vfs_);
    instance_ = nullptr;
}

// Receives the real file, not the wrapper, so an override can count the call and hand it on here,
// or return an error code without writing.
int ForwardingVfs::Write(sqlite3_file* real, const void* data, int size, sqlite3_int64 offset) {
    return real->pMethods->xWrite(real, data, size, offset);
}

int ForwardingVfs::Sync(sqlite3_file* real, int flags) {
    return real->pMethods->xSync(real, flags);
}

// The cast holds because base is the first member of File, which puts both at the same address.
sqlite3_file* ForwardingVfs::Real(sqlite3_file* file) {
    return reinterpret_cast<File*>(file)->real;
}

int ForwardingVfs::Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags,
                        int* outFlags) {
    auto* ours = reinterpret_cast<File*>(file);
    ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
    // SQLite calls xClose on any file whose methods are set, even after a failed open, so they
    // stay null until the real file has some.
    ours->base.pMethods = nullptr;
    const int rc = instance_->real_->xOpen(instance_->real_, name, ours->real, flags, outFlags);
    // Tests the real file's methods, not rc, so a failed open that still needs closing gets
    // closed.
    if (ours->real->pMethods != nullptr) {
        // Copying keeps the real table's iVersion, which tells SQLite which of the later methods
        // it may call.
        instance_->methods_ = *ours->real->pMethods;
        instance_->methods_.xClose = [](sqlite3_file* f) {
            return Real(f)->pMethods->xClose(Real(f));
        };
        ForwardEverything(instance_->methods_);
        ours->base.pMethods = &instance_->methods_;
    }
    return rc;
}

// The lambdas capture nothing, as conversion to C function pointers requires. Each finds its
// target through the file it is given, so files sharing this table still reach their own real
// methods.
void ForwardingVfs::ForwardEverything(sqlite3_io_methods& m) {
    m.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
        return Real(f)->pMethods->xRead(Real(f), b, n, o);
    };
    m.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
        return instance_->Write(Real(f), b, n, o);
    };
    m.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) {
        return Real(f)->pMethods->xTruncate(Real(f), n);
    };
    m.xSync = [](sqlite3_file* f, int flags) { return instance_->Sync(Real(f), flags); };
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
