#pragma once

// The ear of the scene, for game code: one volume over every sound.
class AudioListener {
public:
    static float volume();
    // Clamped to 0..1.
    static void SetVolume(float volume);
};
