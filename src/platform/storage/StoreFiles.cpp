#include "platform/storage/StoreFiles.h"

#include "platform/log/PrintableText.h"
#include "platform/storage/StorageError.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
constexpr const char* kSidecarSuffixes[] = {"-wal", "-shm"};

std::string Quoted(const fs::path& path) {
    return "'" + PrintableText(path.string()) + "'";
}

fs::path WithSuffix(fs::path path, const std::string& suffix) {
    path += suffix;
    return path;
}

bool Exists(const fs::path& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

bool IsRegular(const fs::path& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void CheckAccess(const fs::path& path) {
    if (Exists(path) && access(path.c_str(), R_OK | W_OK) != 0) {
        throw StorageError("cannot read and write " + Quoted(path) + ": " + std::strerror(errno));
    }
}

void Rename(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) {
        throw StorageError("cannot move " + Quoted(from) + " aside to " + Quoted(to) + ": " +
                           ec.message());
    }
}

// The first "<path>.corrupt-N" under which nothing goes yet, nor any of the names given.
fs::path FreeAsideName(const fs::path& path, const std::vector<const char*>& suffixes) {
    for (int n = 1;; ++n) {
        const fs::path target = WithSuffix(path, ".corrupt-" + std::to_string(n));
        bool taken = Exists(target);
        for (const char* suffix : suffixes) {
            taken = taken || Exists(WithSuffix(target, suffix));
        }
        if (!taken) {
            return target;
        }
    }
}
} // namespace

StoreFiles::StoreFiles(fs::path file) : file_(std::move(file)) {}

bool StoreFiles::StoreExists() const {
    return Exists(file_);
}

void StoreFiles::CheckStore() const {
    struct stat info {};
    if (lstat(file_.c_str(), &info) != 0) {
        return;
    }
    if (S_ISLNK(info.st_mode)) {
        throw StorageError(Quoted(file_) + " is a symbolic link, which is not followed");
    }
    if (!S_ISREG(info.st_mode)) {
        throw StorageError(Quoted(file_) + " is not a regular file");
    }
    CheckAccess(file_);
}

std::vector<std::pair<fs::path, fs::path>> StoreFiles::MoveAsideOddSidecars() const {
    std::vector<std::pair<fs::path, fs::path>> moved;
    for (const char* suffix : kSidecarSuffixes) {
        const fs::path sidecar = Sidecar(suffix);
        if (Exists(sidecar) && !IsRegular(sidecar)) {
            const fs::path target = FreeAsideName(sidecar, {});
            Rename(sidecar, target);
            moved.emplace_back(sidecar, target);
        }
    }
    return moved;
}

void StoreFiles::CheckSidecars() const {
    for (const char* suffix : kSidecarSuffixes) {
        CheckAccess(Sidecar(suffix));
    }
}

// The journal goes along with its file: left behind, it would be replayed into the new one.
fs::path StoreFiles::MoveAside() const {
    const fs::path target =
        FreeAsideName(file_, {std::begin(kSidecarSuffixes), std::end(kSidecarSuffixes)});
    Rename(file_, target);
    for (const char* suffix : kSidecarSuffixes) {
        if (Exists(Sidecar(suffix))) {
            Rename(Sidecar(suffix), WithSuffix(target, suffix));
        }
    }
    return target;
}

fs::path StoreFiles::Sidecar(const char* suffix) const {
    return WithSuffix(file_, suffix);
}
