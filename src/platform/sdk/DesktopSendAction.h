#pragma once

#include "platform/sdk/SendAction.h"

#include <functional>
#include <utility>

// A desktop has no apps to send to: the text goes to the clipboard, if there is one, and
// each address the message brings along is opened as any web address is.
class DesktopSendAction : public SendAction {
public:
    using Text = std::function<void(const std::string&)>;

    DesktopSendAction(Text copy, Text open) : copy_(std::move(copy)), open_(std::move(open)) {}

    void Send(const Intent& intent) override;

private:
    Text copy_;
    Text open_;
};
