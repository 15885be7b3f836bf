/*
 * Finds the window and sound module, loads it and checks its version before handing out its table
 * of functions. Load does this work once and keeps the result. QuietLibraries only sets
 * environment variables, which is why it has to run before Load.
 */
#include "media/MediaModule.h"

#include "content/Paths.h"
#include "platform/log/PrintableText.h"

#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {
constexpr const char* kFileName = "skipstone-media.so";

std::filesystem::path FindModule(const char* argv0) {
    const std::filesystem::path exe = ExecutableDirectory(argv0);
    if (exe.empty()) {
        throw std::runtime_error("the window and sound module is missing: the program cannot "
                                 "find its own path");
    }
    // Tried in this order, so a module beside the binary wins over an installed one.
    const std::filesystem::path places[] = {exe,
                                            (exe / SKIPSTONE_MEDIA_FROM_BINARY).lexically_normal()};
    for (const std::filesystem::path& place : places) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(place / kFileName, ec)) {
            return place / kFileName;
        }
    }
    throw std::runtime_error("the window and sound module is missing: no " +
                             std::string(kFileName) + " in " + PrintableText(places[0].string()) +
                             " or " + PrintableText(places[1].string()));
}

const MediaApi& Open(const std::filesystem::path& file) {
    const std::string shown = PrintableText(file.string());
    // Kept for the life of the process: the game holds objects whose code is in it.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        throw std::runtime_error("cannot load " + shown + ": " +
                                 PrintableText(why != nullptr ? why : "unknown error"));
    }
    using Entry = const MediaApi* (*)();
    // A library without this symbol loads well enough but is some other one, so a null here is
    // refused before the call.
    auto entry = reinterpret_cast<Entry>(dlsym(handle, "skipstone_media_api"));
    if (entry == nullptr) {
        throw std::runtime_error(shown + " is not the game's window and sound module");
    }
    const MediaApi* api = entry();
    // Compares the text, not the pointers, and comes before any function in the table is used,
    // since another version may lay the table out differently.
    if (std::string(api->version) != SKIPSTONE_VERSION) {
        throw std::runtime_error(shown + " is of version " + PrintableText(api->version) +
                                 ", not " SKIPSTONE_VERSION);
    }
    return *api;
}
} // namespace

const MediaApi& MediaModule::Load(const char* argv0) {
    // Set up on the first call that succeeds; later calls ignore argv0. If Open or FindModule
    // throws, the next call tries again.
    static const MediaApi& api = Open(FindModule(argv0));
    return api;
}

void MediaModule::QuietLibraries(const std::filesystem::path& openAlLog) {
    // Either variable being present is enough, even with an empty value.
    if (std::getenv("ALSOFT_LOGFILE") != nullptr || std::getenv("ALSOFT_LOGLEVEL") != nullptr) {
        return;
    }
    // Tries the file out before its name is handed on. O_NOFOLLOW refuses a link at the last step
    // of the path, and O_NONBLOCK keeps a pipe without a reader from hanging the start.
    const int fd = openAlLog.empty()
                       ? -1
                       : open(openAlLog.c_str(),
                              O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    struct stat info {};
    // Opening can succeed on a device or a pipe too, so only a regular file is accepted.
    const bool usable = fd >= 0 && fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (fd >= 0) {
        close(fd);
    }
    if (usable) {
        // Warnings too: the file is where to look when the game is silent.
        setenv("ALSOFT_LOGFILE", openAlLog.c_str(), 1);
        setenv("ALSOFT_LOGLEVEL", "2", 1);
    } else {
        setenv("ALSOFT_LOGLEVEL", "0", 1);
    }
}
