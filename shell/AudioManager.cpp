/*
 * Plays the café's sound effects and music through audio sources and applies the player's music
 * and sound switches. The static plays look up the current manager, pick a clip of the asset and
 * hand it to the member overloads, which reuse a source or add one to the manager's own object.
 * The manager, the named sounds, the low-importance pool and the settings listeners are kept in
 * process state, while the important sources belong to the manager. Awake has to publish the
 * manager before a static play has an effect. A settings change travels from GameSettings through
 * the listener to the mute methods, which also store the new value.
 */
#include "shell/AudioManager.h"

#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/Random.h"

namespace Hollowbean {

ENGINE_DESCRIBE(AudioManager, engine::Component, ENGINE_FIELD(musicSource),
                ENGINE_FIELD(BoostDurationAudioSource_), ENGINE_FIELD(lowPitchRange),
                ENGINE_FIELD(highPitchRange), ENGINE_METHOD(SetGameSettings), ENGINE_METHOD(MuteMusic),
                ENGINE_METHOD(UnMuteMusic), ENGINE_METHOD(MuteSounds), ENGINE_METHOD(UnMuteSounds),
                ENGINE_METHOD(DisableLoopedSounds), ENGINE_METHOD(StopSounds), ENGINE_METHOD(ResumeSounds))

ENGINE_DESCRIBE_ASSET(SoundAsset, engine::DataAsset, ENGINE_FIELD(AudioClips_),
                      ENGINE_FIELD(AudioMixerGroup_), ENGINE_FIELD(SoundImportance_),
                      ENGINE_FIELD(IsRepeatable_))
ENGINE_DESCRIBE(AudioClips, engine::Component, ENGINE_FIELD(BackgroundMusic_),
                ENGINE_FIELD(TapToChargeSound_), ENGINE_FIELD(FullyChargedSound_),
                ENGINE_FIELD(BuyingUpgradeSound_), ENGINE_FIELD(WelcomeBackPopupSound_),
                ENGINE_FIELD(WelcomeBackClaimSound_), ENGINE_FIELD(MoneyAcquiredSound_),
                ENGINE_FIELD(CoffeeMadeOnBarSound_), ENGINE_FIELD(CoffeeDeliveredMmmSound_),
                ENGINE_FIELD(BoostStart_), ENGINE_FIELD(BoostDuration_), ENGINE_FIELD(BoostEnd_))

namespace {
// Shared by the static methods, which have no instance to work from. Both handles are tested
// before use, because the component behind them can be absent.
struct AudioStatics {
    engine::Handle<AudioManager> manager;
    engine::Handle<AudioClips> clips;
    // Sized once with empty handles and not resized here, so the loops can index up to
    // POOL_ENTRIES_USED without a bounds check. An empty handle marks a free entry.
    std::vector<engine::Handle<engine::AudioSource>> common =
        std::vector<engine::Handle<engine::AudioSource>>(AudioManager::SOURCE_COUNT_STANDARD);
};
// Pairs of listener id and callback, called in the order they were added. GameSettings keeps at
// most one entry per id.
struct SettingsListeners {
    std::vector<std::pair<engine::ListenerId, GameSettings::AudioSettingsListener>> list;
};
AudioStatics& S() {
    return engine::ProcessState::Get<AudioStatics>();
}
}  // namespace

engine::AudioMixerGroup* SoundAsset::AudioGroup() const {
    return AudioMixerGroup_.get();
}

// The first holder keeps the role while it lives. A later one is ignored but, unlike a second
// AudioManager, not destroyed.
void AudioClips::Awake() {
    auto& s = S();
    if (!s.clips) s.clips = this;
}
AudioClips* AudioClips::Instance() {
    return S().clips.get();
}

// Ties each accessor to the field of the same name plus an underscore: BoostStart() reads
// BoostStart_. The result is null when no holder is awake or the field is unset, and the static
// plays accept that null.
#define HOLLOWBEAN_NAMED_SOUND(Name)           \
    SoundAsset* AudioClips::Name() {           \
        auto* c = Instance();                  \
        return c ? c->Name##_.get() : nullptr; \
    }
HOLLOWBEAN_NAMED_SOUND(BackgroundMusic)
HOLLOWBEAN_NAMED_SOUND(TapToChargeSound)
HOLLOWBEAN_NAMED_SOUND(FullyChargedSound)
HOLLOWBEAN_NAMED_SOUND(BuyingUpgradeSound)
HOLLOWBEAN_NAMED_SOUND(WelcomeBackPopupSound)
HOLLOWBEAN_NAMED_SOUND(WelcomeBackClaimSound)
HOLLOWBEAN_NAMED_SOUND(MoneyAcquiredSound)
HOLLOWBEAN_NAMED_SOUND(CoffeeMadeOnBarSound)
HOLLOWBEAN_NAMED_SOUND(CoffeeDeliveredMmmSound)
HOLLOWBEAN_NAMED_SOUND(BoostStart)
HOLLOWBEAN_NAMED_SOUND(BoostDuration)
HOLLOWBEAN_NAMED_SOUND(BoostEnd)
#undef HOLLOWBEAN_NAMED_SOUND

std::vector<engine::Handle<engine::AudioSource>>& AudioManager::efxSourceCommon() {
    return S().common;
}

// ---- Sound effects

namespace {
// A clip index of the asset, or -1 (with the asset's clip count in the log) when it has none.
int PickClip(const SoundAsset& asset) {
    // Checked before the draw, since an empty asset has no valid index. The -1 tells the caller to
    // leave before it indexes Clips().
    if (asset.Length() <= 0) {
        engine::Log::Error("Length: " + std::to_string(asset.Length()));
        return -1;
    }
    return engine::Random::Shared().Next(asset.Length());
}
}  // namespace

// Callers play sounds only once the café has made the manager; before that a play is skipped.
void AudioManager::PlaySound(SoundAsset* soundAsset) {
    auto* m = Current();
    if (!m || !soundAsset) return;
    // The clip is drawn before the member overload looks at the mute flag, so an asset without
    // clips is logged even while sounds are muted.
    const int i = PickClip(*soundAsset);
    if (i < 0) return;
    m->PlaySound(soundAsset->Clips()[i], soundAsset->Importance(), soundAsset->IsRepeating(),
                 soundAsset->AudioGroup());
}

void AudioManager::PlaySoundsNoMatterWhat(SoundAsset* soundAsset) {
    auto* m = Current();
    if (!m || !soundAsset) return;
    const int i = PickClip(*soundAsset);
    if (i < 0) return;
    m->PlaySoundsNoMatterWhat(soundAsset->Clips()[i], soundAsset->Importance(), soundAsset->AudioGroup());
}

// Uses the one source assigned to the component, outside the pool and the important list. It does
// not test soundsMute_, so silence here depends on that source's own mute flag or on the listener
// volume.
void AudioManager::PlayBoostDurationSound() {
    if (auto* m = Current())
        if (auto* b = m->BoostDurationAudioSource_.get()) b->Play();
}

void AudioManager::StopBoostDurationSound() {
    if (auto* m = Current())
        if (auto* b = m->BoostDurationAudioSource_.get()) b->Stop();
}

// With the default range a pitch lies between 0.95 and 1.05, so a sound that repeats often varies
// slightly.
float AudioManager::RandomPitch() const {
    return engine::Random::Shared().Range(lowPitchRange, highPitchRange);
}

// Adds the source to the manager's own object, so it lives across scene loads along with the
// manager. It only prepares the source: the caller starts it and stores it in the pool or the
// important list, which is how later plays and mutes find it.
engine::AudioSource* AudioManager::AddSource(const engine::AudioClipRef& clip, float volume, bool loop,
                                             engine::AudioMixerGroup* group) {
    auto* s = gameObject()->AddComponent<engine::AudioSource>();
    // Playback is left to the caller's Play, after clip, volume and pitch are all set.
    s->playOnAwake = false;
    s->outputAudioMixerGroup = engine::AssetRef<engine::AudioMixerGroup>(group);
    s->volume = volume;
    s->clip = clip;
    s->pitch = RandomPitch();
    s->loop = loop;
    return s;
}

// The mute flag is tested before a source is looked up or created, so muted plays do not grow the
// pool or the important list.
void AudioManager::PlaySound(const engine::AudioClipRef& audioClip, SoundImportance soundImportance,
                             bool bRepeat, engine::AudioMixerGroup* mixerGroup) {
    if (soundsMute_) return;
    if (soundImportance == SoundImportance::high)
        PlayPrioritySound(audioClip, bRepeat, mixerGroup);
    else
        PlayNormalSound(audioClip, bRepeat, mixerGroup);
}

// Searches for the source that already holds this clip and starts it again, so the list grows by
// one per distinct clip and not per play. A reused source keeps the loop flag, mixer group and
// pitch it was created with.
void AudioManager::PlayPrioritySound(const engine::AudioClipRef& audioClip, bool bRepeat,
                                     engine::AudioMixerGroup* mixerGroup) {
    for (auto& h : efxSourceImportant)
        if (auto* s = h.get(); s && s->clip == audioClip) {
            s->Play();
            return;
        }
    auto* s = AddSource(audioClip, SOUND_STANDARD_VOLUME, bRepeat, mixerGroup);
    s->Play();
    efxSourceImportant.emplace_back(s);
}

// Works in two passes. The first goes from the front and stops at a source with the same clip or
// at the first free entry: with clips A and B in entries 0 and 1, B replays entry 1 and a new clip
// C fills entry 2. The second pass runs only when all 24 usable entries hold other clips, and
// gives an idle source the new clip.
void AudioManager::PlayNormalSound(const engine::AudioClipRef& audioClip, bool bRepeat,
                                   engine::AudioMixerGroup* mixerGroup) {
    auto& pool = efxSourceCommon();
    for (int i = 0; i < POOL_ENTRIES_USED; ++i) {
        auto* s = pool[i].get();
        if (!s) {
            s = AddSource(audioClip, SOUND_STANDARD_VOLUME, bRepeat, mixerGroup);
            s->Play();
            pool[i] = s;
            return;
        }
        if (s->clip == audioClip) {
            s->pitch = RandomPitch();
            s->Play();
            return;
        }
    }
    // No null test is needed here: the first pass returns at any empty entry, so reaching this
    // loop means each one holds a source.
    for (int i = 0; i < POOL_ENTRIES_USED; ++i)
        if (auto* s = pool[i].get(); !s->isPlaying()) {
            s->clip = audioClip;
            s->pitch = RandomPitch();
            s->Play();
            return;
        }
    // Every entry is sounding: the sound is dropped.
}

// Does not look for a source with the same clip, so one clip can sound several times at once. Mute
// still applies, and when all 24 sources are busy nothing is played.
void AudioManager::PlayAnyway(const engine::AudioClipRef& clip) {
    if (soundsMute_) return;
    auto& pool = efxSourceCommon();
    for (int i = 0; i < POOL_ENTRIES_USED; ++i)
        if (!pool[i]) {
            // A new source gets volume 0.65 - 0.1 = 0.55, does not loop and has no mixer group. A
            // source reused below keeps the settings it already has.
            auto* s = AddSource(clip, SOUND_STANDARD_VOLUME - 0.1f, false, nullptr);
            s->Play();
            pool[i] = s;
            return;
        }
    for (int i = 0; i < POOL_ENTRIES_USED; ++i)
        if (auto* s = pool[i].get(); !s->isPlaying()) {
            s->clip = clip;
            s->pitch = RandomPitch();
            s->Play();
            return;
        }
}

// Importance and mixer group are ignored: even a high-importance clip goes into the shared pool.
void AudioManager::PlaySoundsNoMatterWhat(const engine::AudioClipRef& audioClip, SoundImportance,
                                          engine::AudioMixerGroup*) {
    PlayAnyway(audioClip);
}

void AudioManager::PlaySoundsNoMatterWhat(const std::vector<engine::AudioClipRef>& audioClips,
                                          SoundImportance, engine::AudioMixerGroup*) {
    if (audioClips.empty()) {
        engine::Log::Error("Length: 0");
        return;
    }
    PlayAnyway(audioClips[engine::Random::Shared().Next(static_cast<int>(audioClips.size()))]);
}

// Stops the first match only, which is enough because PlayPrioritySound keeps one source per clip.
// The loop flag is not checked, and pool sources are not searched.
void AudioManager::DisableLoopedSound(const engine::AudioClipRef& audioClip) {
    for (auto& h : efxSourceImportant)
        if (auto* s = h.get(); s && s->clip == audioClip) {
            s->Stop();
            return;
        }
}

void AudioManager::DisableLoopedSounds() {
    for (auto& h : efxSourceImportant)
        if (auto* s = h.get(); s && s->loop) s->Stop();
}

void AudioManager::DisableLoopedSoundsInvoke() {
    // The method is given by name, so renaming DisableLoopedSounds means changing this string and
    // its ENGINE_METHOD entry too.
    Invoke("DisableLoopedSounds", 0.1f);
}

// Disables the effect sources and leaves their clips and mute flags as they are, so ResumeSounds
// only has to enable them again. The music and the boost source are not touched.
void AudioManager::StopSounds() {
    auto& pool = efxSourceCommon();
    // Plays fill the first free entry, so the used entries sit at the front and the walk can end
    // at the first empty one.
    for (int i = 0; i < POOL_ENTRIES_USED && pool[i]; ++i) pool[i]->set_enabled(false);
    for (auto& h : efxSourceImportant)
        if (h) h->set_enabled(false);
}

void AudioManager::ResumeSounds() {
    auto& pool = efxSourceCommon();
    for (int i = 0; i < POOL_ENTRIES_USED && pool[i]; ++i) pool[i]->set_enabled(true);
    for (auto& h : efxSourceImportant)
        if (h) h->set_enabled(true);
}

void AudioManager::SetVolume(engine::AudioSource* source, float vol) {
    if (source) source->volume = vol;
}

// ---- Music

void AudioManager::PlayMusic(SoundAsset* soundAsset) {
    auto* m = Current();
    if (!m || !soundAsset) return;
    m->StartCoroutine(m->WaitForGameManager(soundAsset->Clips()));
}

// The clips come by value because the coroutine outlives the call: the copy stays valid across the
// waits even if the asset changes. The fade acts on the listener, so effects get quieter along
// with the music.
engine::Routine AudioManager::WaitForGameManager(std::vector<engine::AudioClipRef> clips) {
    auto* gm = GameManager::Instance();
    // Read before the first wait, so the track is settled when the fade begins and a later change
    // of place does not alter it.
    const bool onMap = gm && gm->IsMap();
    engine::AudioListener::set_volume(1);
    float i = 1;
    co_await engine::WaitForSeconds(0.02f);
    for (;;) {
        // Steps of 0.05 every 0.02 s take the volume from 1 to nothing in about 0.4 s. The fade in
        // below uses the same step every 0.05 s and so takes about a second.
        i -= 0.05f;
        if (i <= 0) break;
        engine::AudioListener::set_volume(i);
        co_await engine::WaitForSeconds(0.02f);
    }
    const size_t pick = onMap ? 1 : 0;
    // An asset with a single clip has no index 1, so on the map the old track goes on and only the
    // volume dips and returns.
    if (!musicSource.empty() && musicSource[0] && pick < clips.size()) {
        musicSource[0]->clip = clips[pick];
        musicSource[0]->Play();
    }
    i = 0;
    engine::AudioListener::set_volume(0);
    co_await engine::WaitForSeconds(0.05f);
    for (;;) {
        i += 0.05f;
        // Leaves before a value of 1 or more is set, so the listener stays at the last step below
        // 1.
        if (i >= 1) break;
        engine::AudioListener::set_volume(i);
        co_await engine::WaitForSeconds(0.05f);
    }
}

AudioManager* AudioManager::Current() {
    return S().manager.get();
}

void AudioManager::Awake() {
    auto& s = S();
    if (s.manager && s.manager.get() != this) {
        // The game manager may have been pointed at this copy or at nothing, so it is given the
        // surviving manager before this object goes.
        if (auto* gm = GameManager::Instance()) gm->SetAudioManager(s.manager.get());
        engine::Destroy(gameObject());
        return;
    }
    s.manager = this;
    engine::DontDestroyOnLoad(gameObject());
    if (auto* gm = GameManager::Instance()) gm->SetAudioManager(this);
}

void AudioManager::OnEnable() {
    // The callback holds a handle and not a bare pointer, because OnAudioSettingsChange works on a
    // copy of the list and can call it after the manager was removed.
    engine::Handle<AudioManager> self = this;
    GameSettings::AddAudioSettingsListener({id(), "audio"}, [self](bool isItMusic, bool isActive) {
        if (auto* m = self.get()) m->GameMenuAudioSettings(isItMusic, isActive);
    });
}

void AudioManager::OnDisable() {
    // The pair has to equal the one used in OnEnable, otherwise the listener stays registered.
    GameSettings::RemoveAudioSettingsListener({id(), "audio"});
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

// The stored switch is read after the wait, so a change made during the delay is the one applied.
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

// Both music methods store the switch first and then touch the sources. Only the mute flag
// separates them, so no new Play is needed when the music comes back.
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

// Walks the whole pool and skips empty entries. Pool sources also return to the standard volume,
// which overrides a value given through SetVolume, while important ones keep theirs.
void AudioManager::UnMuteSounds() {
    GameProgress::SetSoundsSettings(true);
    for (auto& h : efxSourceCommon())
        if (auto* s = h.get()) {
            s->mute = false;
            s->volume = SOUND_STANDARD_VOLUME;
        }
    for (auto& h : efxSourceImportant)
        if (h) h->mute = false;
    if (BoostDurationAudioSource_) BoostDurationAudioSource_->mute = false;
    soundsMute_ = false;
}

void AudioManager::MuteSounds() {
    GameProgress::SetSoundsSettings(false);
    if (GameProgress::GetMusicSettings()) {
        // The music is heard through the same listener, which therefore has to stay audible, so
        // the effects are muted source by source.
        engine::AudioListener::set_volume(MUSIC_STANDARD_VOLUME);
        for (auto& h : efxSourceCommon())
            if (h) h->mute = true;
        for (auto& h : efxSourceImportant)
            if (h) h->mute = true;
        if (BoostDurationAudioSource_) BoostDurationAudioSource_->mute = true;
    } else {
        // Nothing plays at all: silence everything at once.
        engine::AudioListener::set_volume(0);
    }
    // From here on the member PlaySound and PlayAnyway return before they touch a source.
    soundsMute_ = true;
}

}  // namespace Hollowbean

void GameSettings::AddAudioSettingsListener(engine::ListenerId id, AudioSettingsListener fn) {
    auto& l = engine::ProcessState::Get<Hollowbean::SettingsListeners>().list;
    // Replaces an earlier entry with the same id, so enabling twice does not call a listener
    // twice. It must come before the line below, which moves the id away.
    RemoveAudioSettingsListener(id);
    l.emplace_back(std::move(id), std::move(fn));
}

void GameSettings::RemoveAudioSettingsListener(const engine::ListenerId& id) {
    auto& l = engine::ProcessState::Get<Hollowbean::SettingsListeners>().list;
    std::erase_if(l, [&](const auto& e) { return e.first == id; });
}

void GameSettings::OnAudioSettingsChange(bool isItMusic, bool isActive) {
    // A copy: a listener may remove itself while the event runs.
    auto l = engine::ProcessState::Get<Hollowbean::SettingsListeners>().list;
    for (auto& [id, fn] : l) fn(isItMusic, isActive);
}
