#pragma once

// The platform kinds that play a fixed part in every level, beside the difficulty bands'
// plain kinds 1 to 7. The numbers show in the printed tracks, so they stay as they are.
class PlatformKind {
public:
    static constexpr int kStart = 501;
    static constexpr int kEnd = 502;
    static constexpr int kColorTank = 600;
    static constexpr int kInitial = 401;
};
