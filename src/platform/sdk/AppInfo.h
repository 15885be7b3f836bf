#pragma once

#include <string>

// The application as the store knows it.
class AppInfo {
public:
    virtual ~AppInfo() = default;
    virtual std::string ProductName() = 0;
    virtual std::string Identifier() = 0;
};
