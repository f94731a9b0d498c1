// SDL_mixer playback. Every sound is a chunk on a channel (music too: our loops are short); pitch
// comes from resampled copies of a chunk, made the first time a pitch step is asked for.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace engine {

namespace {

constexpr float kPitchStep = 0.025f;

// The chunk plays straight out of `samples`, so that buffer must stay alive and unresized for as
// long as the chunk exists.
struct Variant {
    std::vector<Uint8> samples;
    Mix_Chunk* chunk = nullptr;
};

// One clip's sound: the chunk as loaded and its pitch variants by step (40 = pitch 1).
struct MixClip {
    Mix_Chunk* chunk = nullptr;
    std::map<int, Variant> variants;
    void Release() {
        // Mix_FreeChunk halts the channels playing a chunk, so the chunks go first and the sample
        // buffers under them only afterwards, in clear().
        for (auto& [step, v] : variants)
            if (v.chunk) Mix_FreeChunk(v.chunk);
        variants.clear();
        if (chunk) Mix_FreeChunk(chunk);
        // A null chunk makes a second Release harmless and lets Start refuse the clip.
        chunk = nullptr;
    }
};

class MixerAudioBackend : public AudioBackend {
  public:
    MixerAudioBackend(int frequency, Uint16 format, int channels)
        : frequency_(frequency), format_(format), channels_(channels) {
        // One entry per channel really allocated; 0 means no voice yet, as voice numbers start at
        // 1.
        owners_.assign(Mix_AllocateChannels(32), 0);
    }
    ~MixerAudioBackend() override {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    const char* name() const override { return "SDL_mixer"; }

    bool Load(const std::string& file, float& length, std::shared_ptr<void>& data,
              std::string& error) override {
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        if (!chunk) {
            error = Mix_GetError();
            return false;
        }
        auto clip = std::make_shared<MixClip>();
        clip->chunk = chunk;
        // Mix_LoadWAV converts to the device format, so the device's rate and frame size apply,
        // not the file's: at 44100 Hz in 16-bit stereo, 176400 bytes / (44100 * 4) = 1 second.
        length = static_cast<float>(static_cast<double>(chunk->alen) / (frequency_ * FrameBytes()));
        // The chunk is freed by Release before the device closes; a clip that outlives it keeps nothing.
        data = std::shared_ptr<void>(clip, clip.get());
        return true;
    }

    void Release(void* data) override {
        if (data) static_cast<MixClip*>(data)->Release();
    }

    int Start(const AudioClip& clip, float pitch, bool loop, float volume) override {
        auto* mc = static_cast<MixClip*>(clip.data());
        if (!mc || !mc->chunk) return 0;
        Mix_Chunk* chunk = ChunkFor(*mc, pitch);
        int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (ch < 0) {  // every channel busy: make more
            // Doubles the channels (32, then 64) and sizes the table by what the mixer reports;
            // the new entries have no voice.
            owners_.resize(Mix_AllocateChannels(static_cast<int>(owners_.size()) * 2), 0);
            ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        }
        if (ch < 0 || ch >= static_cast<int>(owners_.size())) return 0;
        // A channel keeps the volume of its previous sound, so it is set on each start.
        Mix_Volume(ch, ToMixVolume(volume));
        const int voice = ++lastVoice_;
        // Overwriting the owner cuts off the voice that had this channel before: Channel() then
        // gives -1 for it, and late calls with the old number do nothing.
        owners_[ch] = voice;
        channels_of_[voice] = ch;
        return voice;
    }

    // The map entry of a sound that ended by itself stays until this call; its channel is halted
    // only if no newer voice has taken it.
    void Stop(int voice) override {
        if (const int ch = Channel(voice); ch >= 0) Mix_HaltChannel(ch);
        channels_of_.erase(voice);
    }
    void SetVolume(int voice, float volume) override {
        if (const int ch = Channel(voice); ch >= 0) Mix_Volume(ch, ToMixVolume(volume));
    }
    void SetPaused(int voice, bool paused) override {
        if (const int ch = Channel(voice); ch >= 0) {
            if (paused)
                Mix_Pause(ch);
            else
                Mix_Resume(ch);
        }
    }

  private:
    // Out of range volumes are clamped; with SDL_mixer's maximum of 128, 0.8 gives 102.4, rounded
    // to 102.
    static int ToMixVolume(float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }
    int FrameBytes() const { return channels_ * static_cast<int>(SDL_AUDIO_BITSIZE(format_) / 8); }

    // The channel still playing this voice, or -1 (a channel that finished may serve another voice).
    int Channel(int voice) const {
        auto it = channels_of_.find(voice);
        if (it == channels_of_.end()) return -1;
        return owners_[it->second] == voice ? it->second : -1;
    }

    // Maps a pitch to its nearest step, so 1.51 / 0.025 = 60.4 plays as step 60, pitch 1.5. Step
    // 40 needs no copy, and a device format other than native 16-bit plays the loaded chunk at its
    // own pitch.
    Mix_Chunk* ChunkFor(MixClip& mc, float pitch) {
        const int step = static_cast<int>(std::lround(std::clamp(pitch, 0.5f, 2.0f) / kPitchStep));
        if (step == static_cast<int>(std::lround(1 / kPitchStep)) || format_ != AUDIO_S16SYS) return mc.chunk;
        auto it = mc.variants.find(step);
        if (it != mc.variants.end()) return it->second.chunk;
        // Linear resampling of 16-bit frames: a higher pitch is a shorter, faster copy.
        const float p = step * kPitchStep;
        const auto* in = reinterpret_cast<const Sint16*>(mc.chunk->abuf);
        const size_t frames = mc.chunk->alen / FrameBytes();
        // One second at 44100 Hz becomes 22050 frames at pitch 2 and 88200 at pitch 0.5.
        const size_t outFrames = static_cast<size_t>(frames / p);
        Variant& v = mc.variants[step];
        v.samples.resize(outFrames * FrameBytes());
        auto* out = reinterpret_cast<Sint16*>(v.samples.data());
        for (size_t i = 0; i < outFrames; ++i) {
            const double src = i * static_cast<double>(p);
            // Output frame 1 at pitch 1.5 reads position 1.5: halfway between frames 1 and 2. The
            // limits hold both neighbours on the last frame at the end of the clip.
            const size_t a = std::min(static_cast<size_t>(src), frames - 1);
            const size_t b = std::min(a + 1, frames - 1);
            const double f = src - static_cast<double>(a);
            for (int c = 0; c < channels_; ++c)
                out[i * channels_ + c] =
                    static_cast<Sint16>(in[a * channels_ + c] * (1 - f) + in[b * channels_ + c] * f);
        }
        v.chunk = Mix_QuickLoad_RAW(v.samples.data(), static_cast<Uint32>(v.samples.size()));
        return v.chunk ? v.chunk : mc.chunk;
    }

    int frequency_;
    Uint16 format_;
    int channels_;
    int lastVoice_ = 0;
    std::vector<int> owners_;         // voice on each channel
    std::map<int, int> channels_of_;  // channel of each voice
};

}  // namespace

// On failure returns null with the reason in `error`, and leaves the audio subsystem released.
std::unique_ptr<AudioBackend> MakeMixerAudioBackend(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        // No backend exists yet whose destructor would undo the initialisation above.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may open with another rate or channel count than requested; lengths and
    // resampling depend on the real values.
    Mix_QuerySpec(&frequency, &format, &channels);
    return std::make_unique<MixerAudioBackend>(frequency, format, channels);
}

}  // namespace engine
