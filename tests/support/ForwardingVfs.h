#pragma once

#include <sqlite3.h>

// The system's file layer as SQLite sees it, made the default while the object lives, with
// every call passed on to the real one; a test overrides the calls it counts or breaks. Only
// files opened while it lives go through it. One at a time.
class ForwardingVfs {
public:
    ForwardingVfs();
    ForwardingVfs(const ForwardingVfs&) = delete;
    ForwardingVfs& operator=(const ForwardingVfs&) = delete;
    virtual ~ForwardingVfs();

protected:
    virtual int Write(sqlite3_file* real, const void* data, int size, sqlite3_int64 offset);
    virtual int Sync(sqlite3_file* real, int flags);

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };

    static sqlite3_file* Real(sqlite3_file* file);
    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags,
                    int* outFlags);
    static void ForwardEverything(sqlite3_io_methods& m);

    static inline ForwardingVfs* instance_ = nullptr;
    sqlite3_vfs* real_;
    sqlite3_vfs vfs_;
    sqlite3_io_methods methods_{};
};
