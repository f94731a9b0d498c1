#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Descriptor.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioSource;
}

namespace Hollowbean {

// One sound with its variants; a play picks one of the clips at random.
class SoundAsset : public engine::DataAsset {
    ENGINE_ASSET(SoundAsset)
  public:
    std::vector<engine::AudioClipRef> AudioClips_;
    bool IsRepeatable_ = false;
    const std::vector<engine::AudioClipRef>& Clips() const { return AudioClips_; }
    int Length() const { return static_cast<int>(AudioClips_.size()); }
};

// The café's named sounds.
class AudioClips : public engine::Component {
    ENGINE_COMPONENT(AudioClips)
  public:
    engine::AssetRef<SoundAsset> BackgroundMusic_;  // clip 0 the café track, clip 1 the map track
    void Awake() override;
    static AudioClips* Instance();
    static SoundAsset* BackgroundMusic();
};

// The one audio manager of the run: the first copy stays across scene loads; a later copy hands
// the first back to the game manager and removes itself. Obeys the player's music and sound switches.
class AudioManager : public engine::Component {
    ENGINE_COMPONENT(AudioManager)
  public:
    static constexpr float MUSIC_STANDARD_VOLUME = 0.9f;
    static constexpr float SOUND_STANDARD_VOLUME = 0.65f;

    std::vector<engine::Handle<engine::AudioSource>> musicSource;
    engine::Handle<engine::AudioSource> BoostDurationAudioSource_;

    void Awake() override;
    // Applies the stored switches: music now, sounds half a second later.
    void SetGameSettings();
    void SetMusicStatus();
    void SetSoundsStatus();
    engine::Routine WaitForLoadingSounds(float time);
    void GameMenuAudioSettings(bool isItMusic, bool isActive);
    void UnMuteMusic();
    void MuteMusic();
    void UnMuteSounds();
    void MuteSounds();
    bool IsMusicMute() const { return musicMute_; }
    bool IsSoundsMute() const { return soundsMute_; }
    // Fades the listener out, switches the music to the café or the map track, and fades back in.
    static void PlayMusic(SoundAsset* soundAsset);
    engine::Routine WaitForGameManager(std::vector<engine::AudioClipRef> clips);
    static AudioManager* Current();

  private:
    bool musicMute_ = false;
    bool soundsMute_ = false;
};

}  // namespace Hollowbean

class GameSettings {
  public:
    static void UpdateLanguageFonts() {}
    static void RefreshAllGameFonts(bool) {}
};
