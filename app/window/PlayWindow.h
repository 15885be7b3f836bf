#pragma once

struct PlayOptions;

// The game in a window as the play command asks for it, until the window is closed: first the
// log (skipstone.log in the log folder gets every line, the terminal only the warnings and
// errors unless verbose, and ALSA's messages go into the file too unless verbose), then the
// trace, then the window. Returns the exit code.
int PlayWindow(const PlayOptions& options);
