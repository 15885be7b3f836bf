/*
 * Answers for the application's name and identifier with the two strings given at construction,
 * which do not change afterwards.
 */
#pragma once

#include "platform/sdk/AppInfo.h"

#include <utility>

class DesktopAppInfo : public AppInfo {
public:
    DesktopAppInfo(std::string productName, std::string identifier)
        : productName_(std::move(productName)), identifier_(std::move(identifier)) {}

    std::string ProductName() override { return productName_; }
    std::string Identifier() override { return identifier_; }

private:
    std::string productName_;
    std::string identifier_;
};
