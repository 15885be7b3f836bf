#pragma once

#include <filesystem>
#include <string>

// Keeps a folder of the page's memory file system in the browser's IndexedDB. The page mounts
// it and loads it before the program starts, so the game opens what it saved last time; from
// then on a change to any file in it is copied back within a second, and the whole folder at
// once when the page is hidden or goes away (the page's own handler of "pagehide"). One copy
// runs at a time; a change during one is copied by the next.
class IdbfsSync {
public:
    // The shortest time between the starts of two copies, so a game that saves every frame
    // costs a copy twice a second, not sixty times.
    static constexpr double kSpacing = 0.5;

    explicit IdbfsSync(std::filesystem::path folder);

    // Once a frame, with the page's clock in seconds: starts the copy that is due.
    void Tick(double now);
    // A copy at once, whatever changed.
    void Now();

private:
    // Every file's name, size and time of its last write.
    std::string Signature() const;

    std::filesystem::path folder_;
    std::string copied_;
    double nextCopy_ = 0.0;
};
