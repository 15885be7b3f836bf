/*
 * Makes, fills, empties and removes the temporary directory in which fuzz targets keep their
 * files.
 */
#include "FuzzSupport.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

ScratchDir::ScratchDir() {
    std::string pattern = (fs::temp_directory_path() / "skipstone-fuzz-XXXXXX").string();
    // mkdtemp writes the name it chose over the six X's, so the pattern holds the real path only
    // after this call.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a scratch directory");
    }
    path_ = pattern;
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    // The error_code overload reports a failure without throwing, since an exception leaving a
    // destructor would end the process.
    fs::remove_all(path_, ec);
}

void ScratchDir::Clear() const {
    for (const auto& entry : fs::directory_iterator(path_)) {
        fs::remove_all(entry.path());
    }
}

void ScratchDir::Write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out << bytes;
    Require(static_cast<bool>(out), "the scratch file is written");
}

std::string ScratchDir::Read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
