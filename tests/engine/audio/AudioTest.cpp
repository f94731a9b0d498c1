/*
 * Plays short generated sounds through three backends: the silent one, one that records its
 * orders, and SDL_mixer on a dummy driver. The fixture writes the sound files and a scene with one
 * speaker, and each test steps frames by hand to see when playing ends. Volume is the product of
 * source, mixer group and listener, and a backend has to be chosen before the speaker starts a
 * voice. Sound lengths are also read straight from file headers, with failures returned as text.
 */
#include <cstdlib>
#include <fstream>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundFileInfo.h"
#include "engine/core/Scenes.h"
#include "tests/support/Harness.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// A 16-bit PCM WAV of `seconds` of silence.
void WriteWav(const std::filesystem::path& file, float seconds, int rate = 8000, int channels = 1) {
    std::filesystem::create_directories(file.parent_path());
    // Whole samples times channels times two bytes: 0.5 s at 8000 mono is 4000 samples, so 8000
    // bytes.
    const uint32_t bytes = static_cast<uint32_t>(seconds * rate) * channels * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make the 36.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    // Format fields in their fixed order: chunk size, PCM, channels, rate, bytes per second, bytes
    // per sample frame, bits. The numbers go out in the machine's own byte order, which has to be
    // little-endian for a WAV.
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(channels));
    u32(rate);
    u32(rate * channels * 2);
    u16(static_cast<uint16_t>(channels * 2));
    u16(16);
    out.write("data", 4);
    u32(bytes);
    std::string zeros(bytes, '\0');
    out.write(zeros.data(), bytes);
}

// What a backend was asked to do.
class RecordingBackend : public AudioBackend {
  public:
    struct Voice {
        float volume = 0;
        bool paused = false;
        bool stopped = false;
        float pitch = 1;
    };
    // Borrowed from the test, which reads it after the backend itself has been handed to Audio.
    // The map has to outlive the backend.
    std::map<int, Voice>* voices;
    explicit RecordingBackend(std::map<int, Voice>* v) : voices(v) {}
    const char* name() const override { return "recording"; }
    bool Load(const std::string& file, float& length, std::shared_ptr<void>&, std::string& error) override {
        // Only the length is read; the sound handle stays empty, as nothing is really played.
        return ReadSoundLength(file, length, error);
    }
    int Start(const AudioClip&, float pitch, bool, float volume) override {
        // Nothing here erases a voice, so the size plus one is a fresh number, starting at 1.
        // Stopped voices stay in the map for the test to inspect.
        const int id = static_cast<int>(voices->size()) + 1;
        (*voices)[id] = {volume, false, false, pitch};
        return id;
    }
    void Stop(int v) override { (*voices)[v].stopped = true; }
    void SetVolume(int v, float volume) override { (*voices)[v].volume = volume; }
    void SetPaused(int v, bool paused) override { (*voices)[v].paused = paused; }
};

class AudioTest : public EngineTest {
  protected:
    // The tests count on these numbers: the speaker's clip lasts 0.5 s and its group halves the
    // volume. With playOnAwake off, loading the room starts no voice, so the first voice comes
    // from the test's own Play.
    void SetUp() override {
        WriteWav(dir_ / "sounds/blip.wav", 0.5f);
        WriteWav(dir_ / "sounds/loop.wav", 1.0f);
        WriteContent("assets/audio/sfx.json", R"({"type": "AudioMixerGroup", "fields": {"volume": 0.5}})");
        WriteContent("scenes/Room.json", R"({"objects": [{"name": "speaker", "components": [
            {"type": "AudioSource", "fields": {"clip": "sounds/blip.wav", "playOnAwake": false,
                                               "outputAudioMixerGroup": "asset:audio/sfx"}}]}]})");
        MakeEngine();
    }
    // The room is loaded by this call and not in SetUp, which leaves a test room to install its
    // backend first.
    AudioSource* Speaker() {
        EXPECT_TRUE(SceneManager::LoadSceneNow("Room"));
        return GameObject::Find("speaker")->GetComponent<AudioSource>();
    }
    // The engine goes first: its sources stop their voices when they are destroyed.
    void TearDown() override { engine_.reset(); }
    // A member of this class is destroyed before the inherited engine. Without the reset in
    // TearDown, the sources would stop their voices in a map that is already gone.
    std::map<int, RecordingBackend::Voice> voices_;
};

TEST_F(AudioTest, SilentSourcesPlayForTheClipsLengthAtTheirPitch) {
    AudioSource* s = Speaker();
    ASSERT_TRUE(s->clip);
    EXPECT_FLOAT_EQ(s->clip->length(), 0.5f);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    Frames(4, 0.1);
    EXPECT_TRUE(s->isPlaying());
    Frames(2, 0.1);  // 0.5 s of real time: it ended (the first frame only starts it)
    EXPECT_FALSE(s->isPlaying());
    // Twice the pitch, half the time; Play restarts from the start.
    s->pitch = 2;
    s->Play();
    // At pitch 2 the 0.5 s clip lasts 0.25 s. Two frames of 0.1 s stay short of that, and the
    // three frames after the restart go past it.
    Frames(2, 0.1);
    EXPECT_TRUE(s->isPlaying());
    s->Play();
    // The position is back at zero before another frame has run.
    EXPECT_FLOAT_EQ(s->time(), 0);
    Frames(3, 0.1);
    EXPECT_FALSE(s->isPlaying());
    // Looping goes on; Stop ends it; the time scale does not touch sound.
    s->loop = true;
    // With game time frozen, the 20 frames still pass 2 s of real time, several rounds of the
    // clip.
    Time::set_timeScale(0);
    s->Play();
    Frames(20, 0.1);
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, MutePauseAndTheListenerReachTheBackendButNotIsPlaying) {
    auto& voices = voices_;
    // Audio takes ownership of the backend, so the test keeps only the map to look into.
    Audio::UseBackend(std::make_unique<RecordingBackend>(&voices));
    AudioSource* s = Speaker();
    s->volume = 0.8f;
    s->loop = true;
    s->pitch = 1.05f;
    s->Play();
    // One Play gives one voice, numbered 1. The size has to be checked first, because voices[1]
    // would create a missing entry.
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_FLOAT_EQ(voices[1].volume, 0.4f);  // the source's volume times its group's
    EXPECT_FLOAT_EQ(voices[1].pitch, 1.05f);
    // No frame runs before the check: 0.8 * 0.5 * 0.5 = 0.2.
    AudioListener::set_volume(0.5f);
    EXPECT_FLOAT_EQ(voices[1].volume, 0.2f);  // at once
    s->mute = true;
    // The mute flag is given frames to reach the backend, unlike the listener's volume.
    Frames(2, 0.1);
    EXPECT_FLOAT_EQ(voices[1].volume, 0);
    EXPECT_TRUE(s->isPlaying());  // muted sources play on
    s->mute = false;
    // The listener's pause holds every source where it is, still playing.
    AudioListener::set_pause(true);
    EXPECT_TRUE(voices[1].paused);
    // Half a second of frames must leave this position untouched, and one frame after the release
    // must move it on.
    const float at = s->time();
    Frames(5, 0.1);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), at);
    AudioListener::set_pause(false);
    EXPECT_FALSE(voices[1].paused);
    Frames(1, 0.1);
    EXPECT_GT(s->time(), at);
    // A source's own pause does count.
    s->Pause();
    // Unlike the listener's pause, this one turns isPlaying off. UnPause then resumes the same
    // voice instead of starting a second.
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(voices[1].paused);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FALSE(voices[1].paused);
    s->Stop();
    EXPECT_TRUE(voices[1].stopped);
}

TEST_F(AudioTest, DisabledSourcesStopAndRefuseToPlay) {
    AudioSource* s = Speaker();
    s->Play();
    s->set_enabled(false);
    EXPECT_FALSE(s->isPlaying());
    // The refusal is a logged message, and the source stays silent.
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(LogHas("AudioSource.Play on \"speaker\": a disabled source cannot play"));
    s->set_enabled(true);
    // The room sets playOnAwake to false, so the source is started by hand again before its object
    // is switched off.
    s->Play();
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->playOnAwake = true;  // plays again each time it is enabled
    s->gameObject()->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioTest, ClipsAreSharedByPathAndAMissingOneIsAContentError) {
    EXPECT_EQ(Audio::LoadClip("sounds/loop.wav"), Audio::LoadClip("sounds/loop.wav"));
    // Guards the line above against passing because one clip is handed out for any path.
    EXPECT_FALSE(Audio::LoadClip("sounds/blip.wav") == Audio::LoadClip("sounds/loop.wav"));
    WriteContent("scenes/Broken.json", R"({"objects": [{"components": [
        {"type": "AudioSource", "fields": {"clip": "sounds/none.wav"}}]}]})");
    bool found = false;
    // The check finds the bad clip without the scene being loaded. Other content may add errors of
    // its own, so the list is searched for this one.
    for (const auto& e : engine_->content().CheckAll())
        found = found || e.ToString().find("cannot read the sound \"sounds/none.wav\"") != std::string::npos;
    EXPECT_TRUE(found);
}

TEST_F(EngineTest, SoundLengthsFromTheFileHeaders) {
    // Two channels at 22050 catch a length that forgets the channel count: 132300 bytes at 88200 a
    // second is 1.5 s.
    WriteWav(dir_ / "a.wav", 1.5f, 22050, 2);
    {
        // The shape of an Ogg Vorbis file as far as lengths go: the rate in the first packet, the
        // sample count in the last page's granule position.
        std::string ogg = "OggS";
        ogg += std::string(23, '\0');
        // The marker, four zero bytes and the channel count take 12 bytes, and the rate follows
        // them.
        ogg += std::string("\x01vorbis", 7) + std::string(4, '\0') + std::string(1, '\x02');
        const uint32_t rate = 22050;
        ogg.append(reinterpret_cast<const char*>(&rate), 4);
        ogg += std::string(100, '\0');
        ogg += "OggS";
        ogg += std::string(2, '\0');
        // 44100 samples at 22050 a second make the 2 s expected below.
        const uint64_t granule = 44100;
        ogg.append(reinterpret_cast<const char*>(&granule), 8);
        ogg += std::string(20, '\0');
        // The unnamed stream closes at the end of the statement, so the file is complete before it
        // is read.
        std::ofstream(dir_ / "b.ogg", std::ios::binary) << ogg;
        std::ofstream(dir_ / "c.txt") << "not a sound at all, just text";
    }
    struct Case {
        const char* file;
        bool ok;
        float seconds;
    };
    // The two failures differ: c.txt exists but holds no sound, and d.wav is not there at all.
    // Both must give a reason.
    for (const Case& c : {Case{"a.wav", true, 1.5f}, Case{"b.ogg", true, 2}, Case{"c.txt", false, 0},
                          Case{"d.wav", false, 0}}) {
        float seconds = 0;
        std::string error;
        EXPECT_EQ(ReadSoundLength((dir_ / c.file).string(), seconds, error), c.ok) << c.file;
        if (c.ok)
            EXPECT_NEAR(seconds, c.seconds, 1e-4) << c.file;
        else
            EXPECT_FALSE(error.empty()) << c.file;
    }
}

// SDL_mixer on SDL's dummy driver: the same source behaviour over real channels and resampling.
TEST_F(AudioTest, TheMixerBackendPlaysOnTheDummyDriver) {
    // SDL picks its driver when audio is opened, so this has to come before OpenDevice.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    if (!Audio::OpenDevice(&error)) GTEST_SKIP() << "no dummy audio driver: " << error;
    EXPECT_STREQ(Audio::backend().name(), "SDL_mixer");
    AudioSource* s = Speaker();
    ASSERT_TRUE(s->clip);
    EXPECT_NEAR(s->clip->length(), 0.5f, 1e-3);
    s->pitch = 0.95f;  // a resampled copy
    s->Play();
    AudioListener::set_volume(0.3f);
    AudioListener::set_pause(true);
    AudioListener::set_pause(false);
    // At pitch 0.95 the clip lasts about 0.53 s: three frames fall short of it and eight go past
    // it.
    Frames(3, 0.1);
    EXPECT_TRUE(s->isPlaying());
    Frames(5, 0.1);
    EXPECT_FALSE(s->isPlaying());
    // Closing the device puts the silent backend back, which the last check confirms.
    Audio::Shutdown();
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_STREQ(Audio::backend().name(), "silent");
}

}  // namespace
