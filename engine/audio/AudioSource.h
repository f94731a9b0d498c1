#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Descriptor.h"

namespace engine {

// A mixer output the sources are routed to, with its own volume. content/assets:
// {"type": "AudioMixerGroup", "fields": {"volume": 0.8}}.
class AudioMixerGroup : public DataAsset {
    ENGINE_ASSET(AudioMixerGroup)
  public:
    float volume = 1;
};

// Plays a clip. Its clock runs in real time, pitch times faster: a clip that is not looping ends by
// itself after length / pitch seconds. Disabling the component (or its object) stops it; a muted
// source plays on without sound. Pitch is made by resampling and kept within 0.5 .. 2.
class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource)
  public:
    AudioClipRef clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;  // plays each time it is enabled, when it has a clip
    AssetRef<AudioMixerGroup> outputAudioMixerGroup;

    // From the start, also when already playing. Refused (a warning) while disabled.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const { return state_ == State::Playing; }
    float time() const { return static_cast<float>(position_); }  // seconds into the clip

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    // Pushes volume and pause to the backend now (the listener calls it on every source).
    void Sync();

  private:
    enum class State { Stopped, Playing, Paused };
    float EffectivePitch() const;
    float EffectiveVolume() const;
    void StopVoice();

    State state_ = State::Stopped;
    double position_ = 0;
    int voice_ = 0;
    float sentVolume_ = -1;
    bool sentPaused_ = false;
};

}  // namespace engine
