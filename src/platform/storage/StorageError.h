#pragma once

#include <stdexcept>

// The saved state cannot be opened or written; the message names the path.
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
