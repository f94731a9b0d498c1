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

namespace {

using Hollowbean::AudioClips;
using Hollowbean::SoundImportance;

class AudioPoolTest : public AudioManagerTest {
  protected:
    AudioManager* Ready() {
        Hollowbean::GameProgress::SetMusicSettings(true);
        Hollowbean::GameProgress::SetSoundsSettings(true);
        // A returning player: the first visit's welcome would take a source of its own.
        Hollowbean::GameProgress::SetWorldVisitedBefore();
        Hollowbean::GameProgress::SetTutorialFinished(true);
        LoadCafe();
        Frames(40);  // the sounds switch is applied after half a second
        // The café's own sounds meanwhile (the first batch on the bar) are let go: each test starts
        // from an empty pool.
        for (auto& h : AudioManager::efxSourceCommon())
            if (h) engine::DestroyImmediate(h.get());
        if (auto* audio = AudioManager::Current()) {
            for (auto& h : audio->efxSourceImportant)
                if (h) engine::DestroyImmediate(h.get());
            audio->efxSourceImportant.clear();
        }
        return AudioManager::Current();
    }
    static int Used() {
        int n = 0;
        for (auto& h : AudioManager::efxSourceCommon()) n += h != nullptr;
        return n;
    }
    static engine::AudioSource* Entry(int i) { return AudioManager::efxSourceCommon()[i].get(); }
};

// A low-importance clip takes a pool entry and plays it again from there; the unconditional play
// sounds the same clip on another entry, a little softer. A high-importance clip has a source of its own.
TEST_F(AudioPoolTest, SoundsShareThePoolOrHaveTheirOwnSource) {
    auto* audio = Ready();
    ASSERT_NE(audio, nullptr);
    ASSERT_EQ(AudioManager::efxSourceCommon().size(), 25u);
    AudioManager::PlaySound(AudioClips::MoneyAcquiredSound());
    ASSERT_EQ(Used(), 1);
    const float firstPitch = Entry(0)->pitch;
    EXPECT_TRUE(Entry(0)->isPlaying());
    EXPECT_FLOAT_EQ(Entry(0)->volume, 0.65f);
    EXPECT_GE(firstPitch, 0.95f);
    EXPECT_LE(firstPitch, 1.05f);
    EXPECT_FALSE(Entry(0)->playOnAwake);

    AudioManager::PlaySound(AudioClips::MoneyAcquiredSound());
    EXPECT_EQ(Used(), 1) << "the same clip restarts its entry";
    AudioManager::PlaySound(AudioClips::CoffeeMadeOnBarSound());
    EXPECT_EQ(Used(), 2);

    AudioManager::PlaySoundsNoMatterWhat(AudioClips::MoneyAcquiredSound());
    ASSERT_EQ(Used(), 3);
    EXPECT_TRUE(Entry(2)->clip == AudioClips::MoneyAcquiredSound()->Clips()[0]);
    EXPECT_FLOAT_EQ(Entry(2)->volume, 0.65f - 0.1f);
    EXPECT_EQ(Entry(2)->outputAudioMixerGroup.get(), nullptr);

    AudioManager::PlaySound(AudioClips::BoostStart());
    AudioManager::PlaySound(AudioClips::BoostStart());
    EXPECT_EQ(Used(), 3) << "high importance stays out of the pool";
    ASSERT_EQ(audio->efxSourceImportant.size(), 1u);
    EXPECT_TRUE(audio->efxSourceImportant[0]->isPlaying());
    AudioManager::PlaySound(AudioClips::BoostEnd());
    EXPECT_EQ(audio->efxSourceImportant.size(), 2u);
}

// With all 24 usable entries sounding, a new clip is dropped and the 25th entry stays empty; once an
// entry has ended, the next clip takes it over.
TEST_F(AudioPoolTest, AFullPoolDropsNewClipsAndItsLastEntryIsNeverUsed) {
    auto* audio = Ready();
    ASSERT_NE(audio, nullptr);
    auto track = AudioClips::BackgroundMusic()->Clips()[1];  // long enough to outlast the test
    for (int i = 0; i < 30; ++i) audio->PlaySoundsNoMatterWhat(track, SoundImportance::low, nullptr);
    EXPECT_EQ(Used(), 24);
    EXPECT_EQ(Entry(24), nullptr);
    auto coin = AudioClips::MoneyAcquiredSound()->Clips()[0];
    audio->PlayNormalSound(coin, false, nullptr);
    for (int i = 0; i < 24; ++i) EXPECT_TRUE(Entry(i)->clip == track);
    EXPECT_EQ(Entry(24), nullptr);

    Entry(5)->Stop();
    audio->PlayNormalSound(coin, false, nullptr);
    EXPECT_TRUE(Entry(5)->clip == coin);
    EXPECT_TRUE(Entry(5)->isPlaying());
}

// Sounds off while the music plays: the listener at 0.9 and every effect muted; back on, they sound at
// 0.65 again. Sounds off with the music off: the listener silent, nothing new plays, and the boost
// loop, which does not ask, still starts.
TEST_F(AudioPoolTest, MutingTheSoundsReachesEveryEffectSource) {
    auto* audio = Ready();
    ASSERT_NE(audio, nullptr);
    Frames(120);  // the café track's fade has ended
    AudioManager::PlaySound(AudioClips::MoneyAcquiredSound());
    AudioManager::PlaySound(AudioClips::WelcomeBackClaimSound());
    audio->GameMenuAudioSettings(false, false);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.9f);
    EXPECT_TRUE(Entry(0)->mute);
    EXPECT_TRUE(audio->efxSourceImportant[0]->mute);
    EXPECT_TRUE(audio->BoostDurationAudioSource_->mute);
    EXPECT_FALSE(Hollowbean::GameProgress::GetSoundsSettings());

    audio->SetVolume(Entry(0), 0.2f);
    audio->UnMuteSounds();
    EXPECT_FALSE(Entry(0)->mute);
    EXPECT_FLOAT_EQ(Entry(0)->volume, 0.65f);
    EXPECT_FALSE(audio->efxSourceImportant[0]->mute);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.9f) << "the settings screen raises it";

    audio->MuteMusic();
    audio->MuteSounds();
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0);
    EXPECT_FALSE(Entry(0)->mute);
    AudioManager::PlaySound(AudioClips::CoffeeMadeOnBarSound());
    AudioManager::PlaySoundsNoMatterWhat(AudioClips::CoffeeMadeOnBarSound());
    EXPECT_EQ(Used(), 1);
    AudioManager::PlayBoostDurationSound();
    EXPECT_TRUE(audio->BoostDurationAudioSource_->isPlaying());
    AudioManager::StopBoostDurationSound();
    EXPECT_FALSE(audio->BoostDurationAudioSource_->isPlaying());
}

// Looped high-importance sounds stop by clip or all at once (also 0.1 s later by name); stopping the
// sounds disables the sources and resuming enables them.
TEST_F(AudioPoolTest, LoopedSoundsStopAndSoundsPauseAsAWhole) {
    auto* audio = Ready();
    ASSERT_NE(audio, nullptr);
    auto loop = AudioClips::BoostDuration()->Clips()[0];
    AudioManager::PlaySound(AudioClips::BoostDuration());
    AudioManager::PlaySound(AudioClips::BoostStart());
    ASSERT_EQ(audio->efxSourceImportant.size(), 2u);
    auto* looped = audio->efxSourceImportant[0].get();
    EXPECT_TRUE(looped->loop);
    audio->DisableLoopedSound(loop);
    EXPECT_FALSE(looped->isPlaying());
    AudioManager::PlaySound(AudioClips::BoostDuration());
    audio->DisableLoopedSoundsInvoke();
    Frames(1);
    EXPECT_TRUE(looped->isPlaying());
    Frames(12);
    EXPECT_FALSE(looped->isPlaying());

    AudioManager::PlaySound(AudioClips::MoneyAcquiredSound());
    audio->StopSounds();
    EXPECT_FALSE(Entry(0)->enabled());
    EXPECT_FALSE(looped->enabled());
    audio->ResumeSounds();
    EXPECT_TRUE(Entry(0)->enabled());
    EXPECT_TRUE(looped->enabled());
}

// The music follows the place: the café track, or the map's when the globe is open.
TEST_F(AudioPoolTest, TheMusicIsTheCafeTrackOrTheMapTrack) {
    auto* audio = Ready();
    ASSERT_NE(audio, nullptr);
    Frames(120);
    for (int onMap : {1, 0}) {
        SCOPED_TRACE(onMap ? "map" : "café");
        gm()->set_IsMap(onMap);
        AudioManager::PlayMusic(AudioClips::BackgroundMusic());
        Frames(150);
        EXPECT_TRUE(audio->musicSource[0]->clip == AudioClips::BackgroundMusic()->Clips()[onMap]);
        EXPECT_TRUE(audio->musicSource[0]->isPlaying());
    }
}

// The settings screen's switches reach the manager while it is enabled, and are stored.
TEST_F(AudioPoolTest, TheSettingsSwitchesMuteWhileTheManagerIsEnabled) {
    auto* audio = Ready();
    ASSERT_NE(audio, nullptr);
    GameSettings::OnAudioSettingsChange(true, false);
    EXPECT_TRUE(audio->musicSource[0]->mute);
    EXPECT_FALSE(Hollowbean::GameProgress::GetMusicSettings());
    GameSettings::OnAudioSettingsChange(false, false);
    EXPECT_TRUE(audio->IsSoundsMute());
    audio->set_enabled(false);
    GameSettings::OnAudioSettingsChange(true, true);
    EXPECT_TRUE(audio->musicSource[0]->mute);
    audio->set_enabled(true);
    GameSettings::OnAudioSettingsChange(true, true);
    GameSettings::OnAudioSettingsChange(false, true);
    EXPECT_FALSE(audio->musicSource[0]->mute);
    EXPECT_FALSE(audio->IsSoundsMute());
    EXPECT_TRUE(Hollowbean::GameProgress::GetSoundsSettings());
}

// A sound asset without clips is reported with its count, and nothing plays.
TEST_F(AudioPoolTest, AnAssetWithoutClipsIsReported) {
    ASSERT_NE(Ready(), nullptr);
    Hollowbean::SoundAsset empty;
    AudioManager::PlaySound(&empty);
    AudioManager::PlaySoundsNoMatterWhat(&empty);
    EXPECT_TRUE(LogHas("Length: 0"));
    EXPECT_EQ(Used(), 0);
}

}  // namespace

#include "cafe/CoffeeBar.h"
#include "cafe/CoffeeGenerator.h"
#include "cafe/CoffeeShop.h"

namespace {

// Some source plays one of the asset's clips.
bool Sounding(const Hollowbean::SoundAsset* asset) {
    const auto plays = [asset](const engine::AudioSource* s) {
        if (!s || !s->isPlaying()) return false;
        for (const auto& clip : asset->Clips())
            if (s->clip == clip) return true;
        return false;
    };
    for (auto& h : AudioManager::efxSourceCommon())
        if (plays(h.get())) return true;
    for (auto& h : AudioManager::Current()->efxSourceImportant)
        if (plays(h.get())) return true;
    return false;
}

void Silence() {
    for (auto& h : AudioManager::efxSourceCommon())
        if (h) h->Stop();
    for (auto& h : AudioManager::Current()->efxSourceImportant)
        if (h) h->Stop();
}

// The purchases, a finished batch and the welcome-back claim each sound as they happen.
TEST_F(AudioPoolTest, PurchasesABatchAndTheClaimPlayTheirSounds) {
    Hollowbean::GameProgress::SetSeatsLvl(2);
    Hollowbean::GameProgress::SetWaitressLvl(1);
    Hollowbean::GameProgress::SetGeneratorLvl(1);
    ASSERT_NE(Ready(), nullptr);
    auto* gm = Hollowbean::GameManager::Instance();
    gm->AddMoney(1000000);
    auto* machine = gm->CoffeeGenerator();
    const struct {
        const char* what;
        std::function<void()> act;
        Hollowbean::SoundAsset* sound;
        bool sounds;
    } cases[] = {
        {"a seat", [gm] { EXPECT_TRUE(gm->CurrentCoffeeShop()->BuyNextSeat()); },
         AudioClips::BuyingUpgradeSound(), true},
        {"a waitress",
         [gm] {
             EXPECT_TRUE(gm->CurrentCoffeeShop()->CoffeeBar()->Upgrade(Hollowbean::UpgradeType::waitress));
         },
         AudioClips::BuyingUpgradeSound(), true},
        {"a batch", [machine] { machine->coffeesWaiting_ = 0, machine->OverflowCoffee(); },
         AudioClips::CoffeeMadeOnBarSound(), true},
        {"a batch while the map shows",
         [gm, machine] {
             gm->set_IsMap(true);
             machine->coffeesWaiting_ = 0, machine->OverflowCoffee();
             gm->set_IsMap(false);
         },
         AudioClips::CoffeeMadeOnBarSound(), false},
        {"the claim", [gm] { gm->IdleMoneyNormal(10); }, AudioClips::WelcomeBackClaimSound(), true},
        {"the claim's count-up", [this] { Frames(1); }, AudioClips::MoneyAcquiredSound(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.sound != AudioClips::MoneyAcquiredSound()) Silence();
        c.act();
        EXPECT_EQ(Sounding(c.sound), c.sounds);
    }
}

}  // namespace
