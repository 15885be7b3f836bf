/*
 * Copies the text when a copy function is set, then opens each stream address in order.
 */
#include "platform/sdk/DesktopSendAction.h"

void DesktopSendAction::Send(const Intent& intent) {
    if (copy_) {
        copy_(intent.text);
    }
    for (const std::string& address : intent.stream) {
        open_(address);
    }
}
