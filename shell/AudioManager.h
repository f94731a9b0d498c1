#pragma once
#include <functional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Descriptor.h"
#include "engine/core/EventList.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioSource;
class AudioMixerGroup;
}  // namespace engine

namespace Hollowbean {

enum class SoundImportance { high = 0, low = 1 };

// One sound with its variants; a play picks one of the clips at random.
class SoundAsset : public engine::DataAsset {
    ENGINE_ASSET(SoundAsset)
  public:
    std::vector<engine::AudioClipRef> AudioClips_;
    engine::AssetRef<engine::AudioMixerGroup> AudioMixerGroup_;
    SoundImportance SoundImportance_ = SoundImportance::low;
    bool IsRepeatable_ = false;

    const std::vector<engine::AudioClipRef>& Clips() const { return AudioClips_; }
    int Length() const { return static_cast<int>(AudioClips_.size()); }
    engine::AudioMixerGroup* AudioGroup() const;
    SoundImportance Importance() const { return SoundImportance_; }
    bool IsRepeating() const { return IsRepeatable_; }
};

// The café's named sounds.
class AudioClips : public engine::Component {
    ENGINE_COMPONENT(AudioClips)
  public:
    engine::AssetRef<SoundAsset> BackgroundMusic_;  // clip 0 the café track, clip 1 the map track
    engine::AssetRef<SoundAsset> TapToChargeSound_, FullyChargedSound_, BuyingUpgradeSound_,
        WelcomeBackPopupSound_, WelcomeBackClaimSound_, MoneyAcquiredSound_, CoffeeMadeOnBarSound_,
        CoffeeDeliveredMmmSound_, BoostStart_, BoostDuration_, BoostEnd_;

    void Awake() override;
    static AudioClips* Instance();
    static SoundAsset* BackgroundMusic();
    static SoundAsset* TapToChargeSound();
    static SoundAsset* FullyChargedSound();
    static SoundAsset* BuyingUpgradeSound();
    static SoundAsset* WelcomeBackPopupSound();
    static SoundAsset* WelcomeBackClaimSound();
    static SoundAsset* MoneyAcquiredSound();
    static SoundAsset* CoffeeMadeOnBarSound();
    static SoundAsset* CoffeeDeliveredMmmSound();
    static SoundAsset* BoostStart();
    static SoundAsset* BoostDuration();
    static SoundAsset* BoostEnd();
};

// The one audio manager of the run: the first copy stays across scene loads; a later copy hands
// the first back to the game manager and removes itself. Obeys the player's music and sound switches.
// Low-importance sounds share a pool of sources kept for the whole run; each high-importance clip
// gets a source of its own.
class AudioManager : public engine::Component {
    ENGINE_COMPONENT(AudioManager)
  public:
    static constexpr float MUSIC_STANDARD_VOLUME = 0.9f;
    static constexpr float SOUND_STANDARD_VOLUME = 0.65f;
    static constexpr int SOURCE_COUNT_STANDARD = 25;
    // The plays use the pool's first 24 entries; the last one stays empty.
    static constexpr int POOL_ENTRIES_USED = SOURCE_COUNT_STANDARD - 1;

    std::vector<engine::Handle<engine::AudioSource>> musicSource;
    std::vector<engine::Handle<engine::AudioSource>> efxSourceImportant;
    engine::Handle<engine::AudioSource> BoostDurationAudioSource_;
    float lowPitchRange = 0.95f;
    float highPitchRange = 1.05f;

    // The shared pool of low-importance sources (SOURCE_COUNT_STANDARD entries, empty at first).
    static std::vector<engine::Handle<engine::AudioSource>>& efxSourceCommon();

    void Awake() override;
    // Follows the settings screen's switches while enabled.
    void OnEnable() override;
    void OnDisable() override;
    static AudioManager* Current();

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

    // One of the asset's clips at random; nothing when no manager exists yet.
    static void PlaySound(SoundAsset* soundAsset);
    // Also a clip already sounding gets a second source.
    static void PlaySoundsNoMatterWhat(SoundAsset* soundAsset);
    // Fades the listener out, switches the music to the café or the map track, and fades back in.
    static void PlayMusic(SoundAsset* soundAsset);
    static void PlayBoostDurationSound();
    static void StopBoostDurationSound();

    void PlaySound(const engine::AudioClipRef& audioClip, SoundImportance soundImportance, bool bRepeat,
                   engine::AudioMixerGroup* mixerGroup);
    void PlayPrioritySound(const engine::AudioClipRef& audioClip, bool bRepeat,
                           engine::AudioMixerGroup* mixerGroup);
    void PlayNormalSound(const engine::AudioClipRef& audioClip, bool bRepeat,
                         engine::AudioMixerGroup* mixerGroup);
    void PlaySoundsNoMatterWhat(const engine::AudioClipRef& audioClip, SoundImportance soundImportance,
                                engine::AudioMixerGroup* audioType);
    void PlaySoundsNoMatterWhat(const std::vector<engine::AudioClipRef>& audioClips,
                                SoundImportance soundImportance, engine::AudioMixerGroup* audioType);
    void DisableLoopedSound(const engine::AudioClipRef& audioClip);
    void DisableLoopedSounds();
    void DisableLoopedSoundsInvoke();
    void StopSounds();
    void ResumeSounds();
    void SetVolume(engine::AudioSource* source, float vol);

    engine::Routine WaitForGameManager(std::vector<engine::AudioClipRef> clips);

    bool MusicMute() const { return musicMute_; }
    void set_MusicMute(bool value) { musicMute_ = value; }
    bool SoundsMute() const { return soundsMute_; }
    void set_SoundsMute(bool value) { soundsMute_ = value; }
    bool IsMusicMute() const { return musicMute_; }
    bool IsSoundsMute() const { return soundsMute_; }

  private:
    engine::AudioSource* AddSource(const engine::AudioClipRef& clip, float volume, bool loop,
                                   engine::AudioMixerGroup* group);
    float RandomPitch() const;
    // The unconditional play of one clip.
    void PlayAnyway(const engine::AudioClipRef& clip);

    bool musicMute_ = false;
    bool soundsMute_ = false;
};

}  // namespace Hollowbean

// Stand-in of the settings screen: its font refreshes and the change event of its music and sound
// switches, raised with (isItMusic, isActive).
class GameSettings {
  public:
    static void UpdateLanguageFonts() {}
    static void RefreshAllGameFonts(bool) {}

    using AudioSettingsListener = std::function<void(bool isItMusic, bool isActive)>;
    static void AddAudioSettingsListener(engine::ListenerId id, AudioSettingsListener fn);
    static void RemoveAudioSettingsListener(const engine::ListenerId& id);
    static void OnAudioSettingsChange(bool isItMusic, bool isActive);
};
