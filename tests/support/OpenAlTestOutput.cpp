/*
 * Writes an OpenAL Soft configuration into a scratch directory and names it in ALSOFT_CONF, so the
 * variable must be set before OpenAL is first used.
 */
#include "support/OpenAlTestOutput.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <stdlib.h>
#include <string>

namespace {
// Lives as long as the process and takes its files with it.
struct ScratchDirectory {
    ScratchDirectory() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "skipstone-al-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so afterwards pattern holds the real
        // path.
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary directory from " + pattern);
        }
        path = pattern;
    }
    ~ScratchDirectory() {
        // The error code keeps remove_all from throwing out of a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

const std::filesystem::path& Directory() {
    static const ScratchDirectory dir;
    return dir.path;
}
} // namespace

std::filesystem::path OpenAlTestOutput::WaveFile() {
    return Directory() / "out.wav";
}

void OpenAlTestOutput::Configure() {
    // The static initialiser runs once, so repeated calls leave the file and the variable alone.
    static const bool done = [] {
        std::filesystem::path config = Directory() / "alsoft.conf";
        std::ofstream(config) << "drivers = wave\nsample-type = int16\nchannels = stereo\n"
                              << "[wave]\nfile = " << WaveFile().string() << "\n";
        setenv("ALSOFT_CONF", config.c_str(), 1);
        return true;
    }();
    (void)done;
}
