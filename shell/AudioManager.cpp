#include "shell/AudioManager.h"

#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"

namespace Hollowbean {

ENGINE_DESCRIBE(AudioManager, engine::Component, ENGINE_FIELD(musicSource),
                ENGINE_FIELD(BoostDurationAudioSource_), ENGINE_METHOD(SetGameSettings),
                ENGINE_METHOD(MuteMusic), ENGINE_METHOD(UnMuteMusic), ENGINE_METHOD(MuteSounds),
                ENGINE_METHOD(UnMuteSounds))

ENGINE_DESCRIBE_ASSET(SoundAsset, engine::DataAsset, ENGINE_FIELD(AudioClips_), ENGINE_FIELD(IsRepeatable_))
ENGINE_DESCRIBE(AudioClips, engine::Component, ENGINE_FIELD(BackgroundMusic_))

namespace {
struct AudioStatics {
    engine::Handle<AudioManager> manager;
    engine::Handle<AudioClips> clips;
};
}  // namespace

void AudioClips::Awake() {
    auto& s = engine::ProcessState::Get<AudioStatics>();
    if (!s.clips) s.clips = this;
}
AudioClips* AudioClips::Instance() {
    return engine::ProcessState::Get<AudioStatics>().clips.get();
}
SoundAsset* AudioClips::BackgroundMusic() {
    auto* c = Instance();
    return c ? c->BackgroundMusic_.get() : nullptr;
}

void AudioManager::PlayMusic(SoundAsset* soundAsset) {
    auto* m = Current();
    if (!m || !soundAsset) return;
    m->StartCoroutine(m->WaitForGameManager(soundAsset->Clips()));
}

engine::Routine AudioManager::WaitForGameManager(std::vector<engine::AudioClipRef> clips) {
    auto* gm = GameManager::Instance();
    const bool onMap = gm && gm->IsMap();
    engine::AudioListener::set_volume(1);
    float i = 1;
    co_await engine::WaitForSeconds(0.02f);
    for (;;) {
        i -= 0.05f;
        if (i <= 0) break;
        engine::AudioListener::set_volume(i);
        co_await engine::WaitForSeconds(0.02f);
    }
    const size_t pick = onMap ? 1 : 0;
    if (!musicSource.empty() && musicSource[0] && pick < clips.size()) {
        musicSource[0]->clip = clips[pick];
        musicSource[0]->Play();
    }
    i = 0;
    engine::AudioListener::set_volume(0);
    co_await engine::WaitForSeconds(0.05f);
    for (;;) {
        i += 0.05f;
        if (i >= 1) break;
        engine::AudioListener::set_volume(i);
        co_await engine::WaitForSeconds(0.05f);
    }
}

AudioManager* AudioManager::Current() {
    return engine::ProcessState::Get<AudioStatics>().manager.get();
}

void AudioManager::Awake() {
    auto& s = engine::ProcessState::Get<AudioStatics>();
    if (s.manager && s.manager.get() != this) {
        if (auto* gm = GameManager::Instance()) gm->SetAudioManager(s.manager.get());
        engine::Destroy(gameObject());
        return;
    }
    s.manager = this;
    engine::DontDestroyOnLoad(gameObject());
    if (auto* gm = GameManager::Instance()) gm->SetAudioManager(this);
}

void AudioManager::SetGameSettings() {
    SetMusicStatus();
    StartCoroutine(WaitForLoadingSounds(0.5f));
}

void AudioManager::SetMusicStatus() {
    if (GameProgress::GetMusicSettings())
        UnMuteMusic();
    else
        MuteMusic();
}

void AudioManager::SetSoundsStatus() {
    StartCoroutine(WaitForLoadingSounds(0.5f));
}

engine::Routine AudioManager::WaitForLoadingSounds(float time) {
    co_await engine::WaitForSeconds(time);
    if (GameProgress::GetSoundsSettings())
        UnMuteSounds();
    else
        MuteSounds();
}

void AudioManager::GameMenuAudioSettings(bool isItMusic, bool isActive) {
    if (isItMusic) {
        if (isActive)
            UnMuteMusic();
        else
            MuteMusic();
    } else {
        if (isActive)
            UnMuteSounds();
        else
            MuteSounds();
    }
}

void AudioManager::UnMuteMusic() {
    GameProgress::SetMusicSettings(true);
    for (auto& m : musicSource)
        if (m) {
            m->mute = false;
            m->volume = MUSIC_STANDARD_VOLUME;
        }
}

void AudioManager::MuteMusic() {
    GameProgress::SetMusicSettings(false);
    for (auto& m : musicSource)
        if (m) m->mute = true;
}

void AudioManager::UnMuteSounds() {
    GameProgress::SetSoundsSettings(true);
    if (BoostDurationAudioSource_) BoostDurationAudioSource_->mute = false;
    soundsMute_ = false;
}

void AudioManager::MuteSounds() {
    GameProgress::SetSoundsSettings(false);
    if (GameProgress::GetMusicSettings()) {
        engine::AudioListener::set_volume(MUSIC_STANDARD_VOLUME);
        if (BoostDurationAudioSource_) BoostDurationAudioSource_->mute = true;
    } else {
        // Nothing plays at all: silence everything at once.
        engine::AudioListener::set_volume(0);
    }
    soundsMute_ = true;
}

}  // namespace Hollowbean
