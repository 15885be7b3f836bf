/*
 * Replaces a file in one step by way of a ".partial" neighbour. ReplaceFile checks the target,
 * lets the callback fill the neighbour and renames it over the target; ReplaceFileWith supplies a
 * callback that writes given bytes.
 */
#include "content/ReplaceFile.h"

#include "platform/log/PrintableText.h"
#include "platform/storage/RegularFile.h"

#include <exception>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {
std::string Shown(const fs::path& file) {
    return "'" + PrintableText(file.string()) + "'";
}

// Runs before anything is written, so a target that cannot work is refused without leaving a file
// behind.
void CheckTarget(const fs::path& target) {
    if (target.empty() || !target.has_filename()) {
        throw std::runtime_error("cannot write " + Shown(target) + ": it names no file");
    }
    std::error_code ec;
    // A bare name such as "track.json" has an empty parent path, which stands for the current
    // directory.
    const fs::path folder = target.parent_path().empty() ? "." : target.parent_path();
    if (!fs::is_directory(folder, ec)) {
        throw std::runtime_error("cannot write " + Shown(target) + ": there is no folder " +
                                 Shown(folder));
    }
    if (fs::is_directory(target, ec)) {
        throw std::runtime_error("cannot write " + Shown(target) + ": it is a folder");
    }
}
} // namespace

void ReplaceFile(const fs::path& target, const std::function<void(const fs::path&)>& write) {
    CheckTarget(target);
    // Same folder as the target, "a/b.json" giving "a/b.json.partial", so the rename does not have
    // to cross file systems.
    fs::path partial = target;
    partial += ".partial";
    std::error_code ec;
    // A file left by an earlier failure is replaced, never written through.
    fs::remove(partial, ec);
    try {
        // The callback must write to the path it is given, not to the target, and have the file
        // finished when it returns.
        write(partial);
    } catch (const std::exception& e) {
        fs::remove(partial, ec);
        throw std::runtime_error("cannot write " + Shown(target) + ": " + e.what());
    }
    fs::rename(partial, target, ec);
    if (ec) {
        fs::remove(partial, ec);
        throw std::runtime_error("cannot write " + Shown(target) + ": " + ec.message());
    }
}

void ReplaceFileWith(const fs::path& target, std::string_view bytes) {
    ReplaceFile(target, [&](const fs::path& partial) { RegularFile::Write(partial, bytes, 0644); });
}
