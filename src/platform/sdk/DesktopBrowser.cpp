/*
 * Opens the address WebAddress hands back rather than the url passed in, or logs its reason for
 * refusing.
 */
#include "platform/sdk/DesktopBrowser.h"

#include "platform/log/Debug.h"
#include "platform/sdk/WebAddress.h"

void DesktopBrowser::OpenURL(const std::string& url) {
    const WebAddress checked = WebAddress::ForDesktop(url);
    if (!checked.refusal.empty()) {
        Debug::Log("not opened: " + checked.refusal);
        return;
    }
    if (open_) {
        open_(checked.address);
    }
}
