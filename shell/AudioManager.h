#pragma once
#include <vector>

#include "engine/core/Descriptor.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioSource;
}

namespace Hollowbean {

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
    void PlayMusic(int /*clip*/) {}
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
