#pragma once

// The platform kind codes. The difficulty bands draw the plain kinds 1 to 4 (that many
// spikes among five tiles) and the sliding kinds 5 to 7; the others play a fixed part in
// every level. The numbers show in the printed tracks, so they stay as they are.
class PlatformKind {
public:
    static constexpr int kSliding1 = 5;
    static constexpr int kSliding2 = 6;
    static constexpr int kSliding3 = 7;
    static constexpr int kStart = 501;
    static constexpr int kEnd = 502;
    static constexpr int kColorTank = 600;
    static constexpr int kInitial = 401;

    static constexpr bool Slides(int kind) { return kind >= kSliding1 && kind <= kSliding3; }
    // Start, end and tank: every tile carries the ball, so no lane is better than another
    // and the platform is never slid into line.
    static constexpr bool EveryTileCarries(int kind) {
        return kind == kStart || kind == kEnd || kind == kColorTank;
    }
};
