#pragma once

#include <stdexcept>
#include <string>

// A content file that is not what the game needs; the message names the file, the place
// in it and what was expected.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
