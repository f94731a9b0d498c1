#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace engine {

// The running sound backend and the clip cache. Silent until the app opens a device.
class Audio {
  public:
    // Opens SDL_mixer; on failure the game plays silently and `error` says why. Call it before any
    // content loads: clips belong to the backend that loaded them.
    static bool OpenDevice(std::string* error = nullptr);
    static void UseBackend(std::unique_ptr<AudioBackend> backend);
    static AudioBackend& backend();
    // Stops every voice, frees the clips' sound data and goes back to the silent backend.
    static void Shutdown();

    // A clip by content path ("sounds/tap.wav"), loaded once; empty and `error` when it cannot be read.
    static AudioClipRef LoadClip(const std::string& contentPath, std::string* error = nullptr);
};

// The player's ears: one volume over every source, and a pause of all sound.
class AudioListener {
  public:
    static float volume();
    static void set_volume(float volume);  // clamped to 0..1
    // Paused sources keep their place and still count as playing; they go on when unpaused.
    static bool pause();
    static void set_pause(bool paused);
};

}  // namespace engine
