#pragma once

#include <stdexcept>

// A bad command line: the program prints it with the usage and exits with 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
