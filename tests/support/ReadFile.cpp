/*
 * Copies the file unconverted through a string stream into one string.
 */
#include "support/ReadFile.h"

#include <fstream>
#include <sstream>

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
