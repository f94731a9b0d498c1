#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "shell/AudioManager.h"
#include "tests/cafe/CafeFixture.h"

namespace {

using Hollowbean::AudioManager;

class AudioManagerTest : public CafeTest {};

struct Switches {
    bool music, sounds;
    float listener;  // the listener volume once the sounds switch has been applied
};

// The café's first frame applies the stored switches: the music at once, the sounds half a second later.
TEST_F(AudioManagerTest, TheStoredSwitchesMuteMusicAndSounds) {
    const Switches cases[] = {{true, true, 1}, {false, true, 1}, {true, false, 0.9f}, {false, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("music ") + (c.music ? "on" : "off") + ", sounds " +
                     (c.sounds ? "on" : "off"));
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{CAFE_CONTENT_DIR});
        Hollowbean::GameProgress::SetMusicSettings(c.music);
        Hollowbean::GameProgress::SetSoundsSettings(c.sounds);
        engine::AudioListener::set_volume(1);
        LoadCafe();
        Frames(2);
        auto* audio = AudioManager::Current();
        ASSERT_NE(audio, nullptr);
        ASSERT_EQ(audio->musicSource.size(), 1u);
        ASSERT_TRUE(audio->musicSource[0]);
        EXPECT_EQ(audio->musicSource[0]->mute, !c.music);
        EXPECT_FALSE(audio->IsSoundsMute()) << "the sounds switch waits half a second";
        Frames(35);
        EXPECT_EQ(audio->IsSoundsMute(), !c.sounds);
        // The music's listener fade runs meanwhile; a sounds switch turned off after it sets the listener.
        Frames(120);
        if (!c.sounds) {
            audio->GameMenuAudioSettings(false, false);
            EXPECT_FLOAT_EQ(engine::AudioListener::volume(), c.listener);
        }
        EXPECT_EQ(Hollowbean::GameProgress::GetMusicSettings(), c.music);
        EXPECT_EQ(Hollowbean::GameProgress::GetSoundsSettings(), c.sounds);
    }
}

// A later café makes another manager from the template; it hands the first one over and goes.
TEST_F(AudioManagerTest, ASecondManagerHandsOverToTheFirst) {
    LoadCafe();
    Frames(2);
    auto* first = AudioManager::Current();
    ASSERT_NE(first, nullptr);
    Hollowbean::GameManager::LoadScene(Hollowbean::SceneType::Caffeteria);
    Frames(3);
    EXPECT_EQ(AudioManager::Current(), first);
    ASSERT_NE(gm(), nullptr);
    EXPECT_EQ(gm()->AudioManager(), first);
    int managers = 0;
    for (auto* o : engine::FindObjectsOfType<AudioManager>()) managers += o != nullptr;
    EXPECT_EQ(managers, 1);
}

}  // namespace

namespace {

// The café's first frame starts the café track between a fade out and a fade in of the listener.
TEST_F(AudioManagerTest, TheCafeTrackStartsBetweenTwoListenerFades) {
    LoadCafe();
    Frames(2);
    auto* audio = AudioManager::Current();
    ASSERT_NE(audio, nullptr);
    auto* music = audio->musicSource[0].get();
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_LT(engine::AudioListener::volume(), 1.0f);
    Frames(30);  // the fade out takes 20 steps of 0.02 s
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->clip == Hollowbean::AudioClips::BackgroundMusic()->Clips()[0]);
    Frames(90);
    EXPECT_NEAR(engine::AudioListener::volume(), 0.95f, 1e-4) << "the fade in ends one step short of 1";
}

}  // namespace
