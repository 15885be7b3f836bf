#pragma once

#include <string>

// Opens a web address in the system's browser.
class Browser {
public:
    virtual ~Browser() = default;
    virtual void OpenURL(const std::string& url) = 0;
};
