#pragma once

#include <functional>
#include <string>

// ALSA prints its errors on stderr, even those OpenAL Soft expects and gets past (no sound card,
// no "default" device). While this object lives, ALSA's messages go to the function instead,
// each as one line in ALSA's own words; afterwards ALSA prints them again. One at a time.
class AlsaMessages {
public:
    explicit AlsaMessages(std::function<void(const std::string&)> line);
    AlsaMessages(const AlsaMessages&) = delete;
    AlsaMessages& operator=(const AlsaMessages&) = delete;
    ~AlsaMessages();
};
