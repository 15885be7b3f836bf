#pragma once

#include <string>
#include <vector>

// The system's way of handing a message to another app.
class SendAction {
public:
    // What the message carries: a subject, its text and type, the addresses of what it
    // brings along, and whether the system asks which app with a titled chooser.
    struct Intent {
        std::string subject;
        std::string text;
        std::string type;
        std::vector<std::string> stream;
        bool chooser = false;
        std::string chooserText;
    };

    virtual ~SendAction() = default;
    virtual void Send(const Intent& intent) = 0;
};
