#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/types.h>

// Files the game keeps in its data directory, opened only when they are plain files: never
// through a symbolic link, and never a pipe, device or directory, which could block the
// game or send its bytes elsewhere. Opening never blocks.
class RegularFile {
public:
    // The message names the file and says what is wrong with it.
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // None when there is no such file. A file larger than largest bytes is refused unread.
    static std::optional<std::string> Read(const std::filesystem::path& file, std::size_t largest);
    // Replaces the file's bytes, creating it with mode when it is not there.
    static void Write(const std::filesystem::path& file, std::string_view bytes, mode_t mode);
    // Adds the file only when nothing goes by its name, not even a link; false when
    // something does. The bytes are written in full under a temporary name beside it and
    // renamed into place, so a failed write never leaves part of them under the name.
    static bool Create(const std::filesystem::path& file, std::string_view bytes, mode_t mode);
    // Adds a line at the end, creating the file with mode when it is not there. A write that
    // fails (a full disk) is cut back off, so the file keeps none of the bytes; the bytes
    // start on a line of their own when the file does not end with one.
    static void Append(const std::filesystem::path& file, std::string_view bytes, mode_t mode);

    // Adds lines to one file as Append does, keeping it open from the first line on: a line
    // then costs a look at the name and one write, so a crash still leaves whole lines. The
    // file is opened again, with Append's checks, whenever the name no longer leads to the
    // file held (removed, replaced, a link put in its place).
    class Appender {
    public:
        Appender(std::filesystem::path file, mode_t mode);
        Appender(const Appender&) = delete;
        Appender& operator=(const Appender&) = delete;
        ~Appender();

        void Append(std::string_view bytes);

    private:
        // The size of the file held, after opening it again when the name leads elsewhere.
        off_t Reach();

        std::filesystem::path file_;
        mode_t mode_;
        int fd_ = -1;
        dev_t device_ = 0;
        ino_t inode_ = 0;
        // Where the last line written ended, and its last byte; -1 when unknown.
        off_t end_ = -1;
        char lastByte_ = '\n';
    };
};
