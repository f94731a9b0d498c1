/*
 * Keeps the process-wide sound state (backend, clip cache, live sources, listener settings) and
 * runs the audio sources on top of it. A source registers in Awake, and Play asks the backend for
 * a voice; from then on Update advances the source's own clock, while Sync passes volume and pause
 * changes to the voice. The clock decides when a sound ends, so a source behaves the same when it
 * has no voice. Clips are tied to the backend that loaded them, so changing the backend stops the
 * sources and empties the cache.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"

namespace engine {

ENGINE_DESCRIBE_ASSET(AudioMixerGroup, DataAsset, ENGINE_FIELD(volume))
ENGINE_DESCRIBE(AudioSource, Component, ENGINE_FIELD(clip), ENGINE_FIELD(volume), ENGINE_FIELD(pitch),
                ENGINE_FIELD(loop), ENGINE_FIELD(mute), ENGINE_FIELD(playOnAwake),
                ENGINE_FIELD(outputAudioMixerGroup), ENGINE_METHOD(Play), ENGINE_METHOD(Stop),
                ENGINE_METHOD(Pause), ENGINE_METHOD(UnPause))

namespace {

// The backend is declared first so that it closes after the clips' data is gone.
struct AudioWorld {
    std::unique_ptr<AudioBackend> backend = MakeSilentAudioBackend();
    std::map<std::string, std::shared_ptr<AudioClip>> clips;
    std::vector<Handle<AudioSource>> sources;
    float listenerVolume = 1;
    bool listenerPaused = false;
    // The body runs before any member is destroyed, so the backend is still there to free the clip
    // data.
    ~AudioWorld() {
        for (auto& [path, clip] : clips) backend->Release(clip->data());
    }
};
AudioWorld& World() {
    return ProcessState::Get<AudioWorld>();
}

std::string ContentDir() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->options().contentDir : Program().contentDir;
}

void SyncAll() {
    auto& w = World();
    // Loops over a copy, so a change to the registered list cannot upset the iteration. Handles
    // whose source is gone give null and are skipped.
    const auto sources = w.sources;
    for (const auto& h : sources)
        if (AudioSource* s = h.get()) s->Sync();
}

}  // namespace

// ---- the backend and the clips ----

bool Audio::OpenDevice(std::string* error) {
    std::string why;
    auto mixer = MakeMixerAudioBackend(why);
    // On failure the backend in use stays as it is.
    if (!mixer) {
        if (error) *error = why;
        return false;
    }
    UseBackend(std::move(mixer));
    return true;
}

void Audio::UseBackend(std::unique_ptr<AudioBackend> backend) {
    auto& w = World();
    // The order matters: voices stop first because they play clip data, then the old backend frees
    // that data, and only then is it replaced. References held elsewhere keep their AudioClip
    // object, but its owner no longer matches and Play gives it no voice.
    for (const auto& h : std::vector<Handle<AudioSource>>(w.sources))
        if (AudioSource* s = h.get()) s->Stop();
    for (auto& [path, clip] : w.clips) w.backend->Release(clip->data());
    w.clips.clear();
    w.backend = backend ? std::move(backend) : MakeSilentAudioBackend();
}

AudioBackend& Audio::backend() {
    return *World().backend;
}

void Audio::Shutdown() {
    UseBackend(nullptr);
}

AudioClipRef Audio::LoadClip(const std::string& contentPath, std::string* error) {
    auto& w = World();
    // The cache is keyed by the path as written, so two spellings of one file load twice.
    if (auto it = w.clips.find(contentPath); it != w.clips.end()) return AudioClipRef(it->second);
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = contentPath;
    clip->owner_ = w.backend.get();
    std::string why;
    if (!w.backend->Load(ContentDir() + "/" + contentPath, clip->length_, clip->data_, why)) {
        if (error) *error = why;
        return {};
    }
    // Cached only after a successful load, so a failed path is tried again on the next call.
    w.clips[contentPath] = clip;
    return AudioClipRef(clip);
}

void FieldCodec<AudioClipRef>::read(AudioClipRef& v, const nlohmann::json& j, ReadContext& ctx) {
    // Null and "" both mean no sound and are not errors. A value of another type is reported and
    // leaves `v` untouched, while a failed load leaves it empty.
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
        v = AudioClipRef();
        return;
    }
    if (!j.is_string()) return ReportType(ctx, "a sound's content path", j);
    std::string error;
    v = Audio::LoadClip(j.get<std::string>(), &error);
    if (!v) ctx.Error("cannot read the sound \"" + j.get<std::string>() + "\": " + error);
}

// ---- the listener ----

float AudioListener::volume() {
    return World().listenerVolume;
}
void AudioListener::set_volume(float volume) {
    World().listenerVolume = std::clamp(volume, 0.0f, 1.0f);
    // Reaches playing voices at once instead of at each source's next Update.
    SyncAll();
}
bool AudioListener::pause() {
    return World().listenerPaused;
}
void AudioListener::set_pause(bool paused) {
    World().listenerPaused = paused;
    SyncAll();
}

// ---- sources ----

void AudioSource::Awake() {
    World().sources.push_back(this);
}

void AudioSource::OnDestroy() {
    StopVoice();
    // Also drops handles whose source has already gone.
    std::erase_if(World().sources, [this](const Handle<AudioSource>& h) { return !h || h.get() == this; });
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    // Stop resets the position, so a source that is enabled again starts from the beginning.
    Stop();
}

float AudioSource::EffectivePitch() const {
    // Used for both the voice and the clock in Update, so a pitch of 3 counts as 2 in each.
    return std::clamp(pitch, 0.5f, 2.0f);
}

float AudioSource::EffectiveVolume() const {
    if (mute) return 0;
    const float group = outputAudioMixerGroup ? outputAudioMixerGroup->volume : 1;
    // The factors multiply: volume 0.5, group 0.8 and listener 0.5 give 0.2. The group's volume is
    // not clamped here.
    return std::clamp(volume, 0.0f, 1.0f) * group * AudioListener::volume();
}

void AudioSource::StopVoice() {
    // Voice 0 means none. The play state is left alone, which lets Play drop the old voice before
    // starting again.
    if (voice_) World().backend->Stop(voice_);
    voice_ = 0;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource.Play on \"" + gameObject()->name() + "\": a disabled source cannot play");
        return;
    }
    StopVoice();
    position_ = 0;
    if (!clip) {
        state_ = State::Stopped;
        return;
    }
    state_ = State::Playing;
    AudioBackend& b = *World().backend;
    // Records what the voice starts with, so that Sync sends only differences. If the listener is
    // paused, the Sync below pauses the new voice right away.
    sentVolume_ = EffectiveVolume();
    sentPaused_ = false;
    // Another backend's clip data means nothing to this one, so such a clip gets voice 0 and plays
    // silently on the clock alone.
    voice_ = clip->owner() == &b ? b.Start(*clip.get(), EffectivePitch(), loop, sentVolume_) : 0;
    Sync();
}

void AudioSource::Stop() {
    StopVoice();
    state_ = State::Stopped;
    position_ = 0;
}

void AudioSource::Pause() {
    if (state_ != State::Playing) return;
    // The voice and position are kept, so UnPause goes on from the same place.
    state_ = State::Paused;
    Sync();
}

void AudioSource::UnPause() {
    if (state_ != State::Paused) return;
    state_ = State::Playing;
    Sync();
}

void AudioSource::Sync() {
    if (!voice_) return;
    AudioBackend& b = *World().backend;
    const float v = EffectiveVolume();
    // The assignment inside the call remembers the value just sent, which spares the backend a
    // call when nothing changed.
    if (v != sentVolume_) b.SetVolume(voice_, sentVolume_ = v);
    const bool paused = state_ == State::Paused || AudioListener::pause();
    if (paused != sentPaused_) b.SetPaused(voice_, sentPaused_ = paused);
}

void AudioSource::Update() {
    if (state_ != State::Playing) return;
    // Picks up fields changed directly since the last frame, such as `mute`, `volume` or the
    // group's volume.
    Sync();
    if (AudioListener::pause()) return;
    // Unscaled time keeps the clock independent of game speed. At pitch 2, half a second of real
    // time moves it on by one second of the clip.
    position_ += static_cast<double>(Time::unscaledDeltaTime()) * EffectivePitch();
    const double len = clip ? clip->length() : 0;
    if (loop && len > 0) {
        // Keeps the overshoot: in a 2 s loop, 2.25 becomes 0.25. A missing or zero-length clip
        // fails the test above and stops, even with `loop` set.
        position_ = std::fmod(position_, len);
    } else if (position_ >= len) {
        Stop();
    }
}

}  // namespace engine
