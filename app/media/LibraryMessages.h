#pragma once

// While it lives, the sound libraries' own messages (ALSA's, which OpenAL Soft's output
// prompts) go to the log it was made with instead of the terminal. The media module makes it.
class LibraryMessages {
public:
    virtual ~LibraryMessages() = default;
};
