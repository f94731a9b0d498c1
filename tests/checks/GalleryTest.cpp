/*
 * Loads the gallery scene in a real engine, steps it by hand and checks from outside that its
 * parts do something. Log lines above Info are collected for the whole run, from the engine's
 * start to its destruction, and must come to none. States that change over time are sampled on
 * each frame, the rest is read once after the last frame.
 */
#include "checks/GalleryDrivers.h"
#include "engine/core/Scenes.h"
#include "engine/platform/Localization.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

// The shipped gallery runs clean headless and every part in it is visibly at work.
TEST(Gallery, RunsHeadlessWithEveryPartAtWork) {
    std::vector<std::string> problems;
    Log::SetSink([&](LogLevel level, std::string_view m) {
        if (level != LogLevel::Info) problems.emplace_back(m);
    });
    {
        // The inner block destroys the engine before the sink is reset, so complaints during
        // shutdown count too.
        Engine e;  // the game's content, named at start
        ASSERT_TRUE(SceneManager::LoadSceneNow("gallery"));
        auto* cup = GameObject::Find("cup anchor")->GetComponent<Animator>();
        auto* title = GameObject::Find("title")->GetComponent<TextLabel>();
        // A copy, because the label's text changes while the frames run.
        const std::string englishTitle = title->text;
        std::vector<std::string> states;
        int most = 0;
        // 150 steps of 1/60 s make 2.5 simulated seconds.
        for (int frame = 0; frame < 150; ++frame) {
            e.RunFrame(1.0 / 60);
            const std::string s = cup->GetCurrentAnimatorStateInfo().name;
            // Only changes are stored: A A B B A becomes A, B, A, which is three entries, so a
            // return to an earlier state counts.
            if (states.empty() || states.back() != s) states.push_back(s);
            most =
                std::max(most, GameObject::Find("fountain")->GetComponent<ParticleSystem>()->particleCount());
        }
        EXPECT_GE(states.size(), 3u) << "the cup's animator should move between its states";
        EXPECT_GT(most, 0);
        EXPECT_GT(GameObject::Find("steam")->GetComponent<ParticleSystem>()->particleCount(), 0);
        EXPECT_GT(GameObject::Find("runner")->GetComponent<TrailRenderer>()->positionCount(), 3);
        EXPECT_EQ(englishTitle, "Engine gallery");
        EXPECT_NE(title->text, englishTitle);  // the language switched
        EXPECT_NE(Localization::CurrentLanguage(), "English");
        EXPECT_TRUE(GameObject::Find("sound desk/music")->GetComponent<AudioSource>()->isPlaying());
    }
    Log::ResetSink();
    EXPECT_TRUE(problems.empty()) << problems.front();
}

}  // namespace
