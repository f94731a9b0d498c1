#pragma once
#include <memory>
#include <string>

namespace engine {

class AudioClip;

// Where sound goes. The audio sources keep their own clock (position, end, pause), so every
// backend shows the game the same is-playing; a backend only makes the sound.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;

    // Reads a sound file: its length in seconds and the backend's own data for it.
    virtual bool Load(const std::string& file, float& length, std::shared_ptr<void>& data,
                      std::string& error) = 0;
    // Starts `clip` from its start; returns a voice (0: it cannot sound, which the game never sees).
    virtual int Start(const AudioClip& clip, float pitch, bool loop, float volume) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void SetPaused(int voice, bool paused) = 0;
    // Frees what Load made, before the backend closes (the clips may outlive it).
    virtual void Release(void* /*data*/) {}
};

// Makes no sound; reads only the length of WAV and OGG files. Used headless and without a device.
std::unique_ptr<AudioBackend> MakeSilentAudioBackend();
// SDL_mixer on the default output device (or SDL_AUDIODRIVER's); null and `error` when none opens.
std::unique_ptr<AudioBackend> MakeMixerAudioBackend(std::string& error);

}  // namespace engine
