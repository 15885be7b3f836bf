#pragma once

#include <stdexcept>

// Drawing cannot go on: no display, no GL context, a shader that does not build, a file
// that cannot be written. The message says which.
class RenderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
