#pragma once

#include <string>

// The device's locale as the outside services see it.
class Locale {
public:
    virtual ~Locale() = default;
    // Its territory as two capital letters, or empty when it names none.
    virtual std::string Country() = 0;
};
