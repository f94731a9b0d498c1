/*
 * Runs the café scene in an engine to check the welcome pop-up, the no-funds pop-up and a few
 * small UI helpers. The fixture's tests start from FirstVisit, which ends with the welcome
 * showing, or Returning, which ends with no pop-up open. Both load the café, so progress flags
 * meant to shape the load are set before them. A test then calls a method or invokes a button,
 * runs frames for whatever takes time, and inspects objects found by their scene path. Two tests
 * replace engine_ midway: one keeps the stored progress to act out a return, the other wipes it to
 * get another first visit.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/OpenUrl.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/towns/World.h"
#include "features/towns/WorldsManager.h"
#include "shell/NoFundsPopUp.h"
#include "shell/UiHelpers.h"
#include "shell/WelcomePopup.h"
#include "tests/cafe/CafeFixture.h"

using Hollowbean::GameManager;
using Hollowbean::GameProgress;
using Type = PopUpManager::PopUpType;

namespace {

using cafe_test::Find;
using cafe_test::TextAt;

constexpr const char* kWelcome = "Screens/PopUps/Welcome";
constexpr const char* kNoFunds = "Screens/PopUps/NoFunds";

class WelcomeNoFundsTest : public CafeTest {
  protected:
    // A first visit: the café opens its welcome a few frames in, once the player has answered the
    // consent and age panels.
    void FirstVisit() {
        LoadCafe();
        // Each pass answers the panel on show and then runs one frame, so a panel that appears
        // later is met by a later pass. The limit of 10 turns a welcome that never comes into a
        // failed assertion instead of an endless loop.
        for (int i = 0; i < 10 && !PopUpManager::IsPopUpShowed(Type::welcome); ++i) {
            CaffeeReferences::Instance()->Agreements()->AnswerShownPanel();
            Frames(1);
        }
        // A failed ASSERT leaves only this helper, not the test that called it, so the calling
        // test still runs on.
        ASSERT_TRUE(PopUpManager::IsPopUpShowed(Type::welcome));
    }
    void Returning() {
        GameProgress::SetWorldVisitedBefore();
        GameProgress::SetTutorialFinished(true);
        LoadCafe();
        Settle();
        ASSERT_EQ(PopUpManager::HowManyPopUpsOpen(), 0);
    }
    // Looked up again on each call, so the pointer belongs to the current scene even after a test
    // has replaced the engine.
    static WelcomePopup* Welcome() { return Find(kWelcome)->GetComponent<WelcomePopup>(); }
    static NoFundsPopUp* NoFunds() { return Find(kNoFunds)->GetComponent<NoFundsPopUp>(); }
    World* Town() const { return gm()->WorldsManager()->GetWorld(-1); }
};

// Only a closed pair of brackets holding nothing but letters counts. "[a1]" stays because of its
// digit, "[a b]" because of its space and "[abc" because it never closes. In "[[name]]" the inner
// pair matches and the outer brackets remain, giving "[Ada]". The Cyrillic, Japanese and Polish
// cases guard against testing single bytes for ASCII letters.
TEST(WelcomeGreeting, BracketedLettersOfAnyScriptBecomeTheManagersName) {
    struct Case {
        const char* greeting;
        const char* expected;
    };
    const Case cases[] = {
        {"Hi, I'm [manager]!", "Hi, I'm Ada!"},
        {"[name] and [manager], [name] again", "Ada and Ada, Ada again"},
        {"Привет, я [имя]!", "Привет, я Ada!"},
        {"[名前]です", "Adaです"},
        {"[Zażółć]", "Ada"},
        {"kept: [1] [ ] [] [a1] [a b] [abc", "kept: [1] [ ] [] [a1] [a b] [abc"},
        {"no placeholder", "no placeholder"},
        {"[[name]]", "[Ada]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WelcomePopup::ReplaceNamePlaceholders(c.greeting, "Ada"), c.expected) << c.greeting;
}

TEST_F(WelcomeNoFundsTest, AFirstVisitGreetsWithTheTownsManagerAndNameAndAReturnDoesNot) {
    FirstVisit();
    Frames(2);
    const std::string greeting = TextAt(std::string(kWelcome) + "/Window/Body/Greeting")->text;
    EXPECT_NE(greeting.find(Town()->ManagerName()), std::string::npos) << greeting;
    EXPECT_EQ(greeting.find('['), std::string::npos) << greeting;
    EXPECT_EQ(TextAt(std::string(kWelcome) + "/Window/TownName")->text, Town()->WorldName());
    EXPECT_EQ(PopUpManager::opened(Type::welcome), 1);

    // The old engine must be gone before the next is built; assigning directly would construct the
    // new one while the old still lives. Stored progress is not cleared here, so the next load
    // counts as a return and the final count of 1 is still the first visit's.
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{CAFE_CONTENT_DIR});
    GameProgress::SetTutorialFinished(true);
    LoadCafe();
    // Well past the 10 frames within which FirstVisit expects a welcome, so one that opened late
    // would be counted too.
    Frames(30);
    EXPECT_EQ(PopUpManager::opened(Type::welcome), 1) << "the second visit has no welcome";
}

TEST_F(WelcomeNoFundsTest, TheNameWaitsForTheTownColoursMarkupToBeConverted) {
    Returning();
    auto* greeting = TextAt(std::string(kWelcome) + "/Window/Body/Greeting");
    PopUpManager::Open(Type::welcome);
    // Written after Open so that the pop-up meets unconverted markup. The placeholder must survive
    // five frames while the tcol tag is there, then be replaced within one frame once the test
    // puts a color tag in its place.
    greeting->text = "Hi, I'm <tcol>[manager]</tcol>!";
    Frames(5);
    EXPECT_EQ(greeting->text, "Hi, I'm <tcol>[manager]</tcol>!");
    greeting->text = "Hi, I'm <color=#C0562F>[manager]</color>!";
    Frames(1);
    EXPECT_EQ(greeting->text, "Hi, I'm <color=#C0562F>" + Town()->ManagerName() + "</color>!");
}

// Only the button or the back key closes the welcome; in town 0 that starts the onboarding.
TEST_F(WelcomeNoFundsTest, TheWelcomeIgnoresTheBackgroundAndItsCloseStartsTheOnboardingInTownZeroOnly) {
    for (int town : {0, 1}) {
        SCOPED_TRACE(town);
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{CAFE_CONTENT_DIR});
        // Without this wipe the second pass would find the first pass's visit on record and
        // FirstVisit would get no welcome.
        engine::PlayerPrefs::DeleteAll();
        FirstVisit();
        PopUpManager::BackgroundClose();
        Frames(120);
        EXPECT_TRUE(PopUpManager::IsPopUpShowed(Type::welcome))
            << "no tap on the background, no closing by itself";
        EXPECT_FALSE(GameProgress::IsTutorialFinished());
        // Set after the café has loaded and before the click, since closing is what looks at the
        // current town. Town 0 must end with the tutorial finished, town 1 with it still
        // unfinished.
        GameManager::CurrentWorld() = town;
        Find(std::string(kWelcome) + "/Window/Go")->GetComponent<engine::ui::Button>()->onClick.Invoke();
        EXPECT_FALSE(PopUpManager::IsPopUpShowed(Type::welcome));
        Frames(3);
        EXPECT_EQ(GameProgress::IsTutorialFinished(), town == 0) << "the onboarding's stand-in ends at once";
    }
}

// While the welcome shows, the coffee machine and the upgrade buttons behind it are hidden; they come
// back when it goes, once the onboarding is done.
TEST_F(WelcomeNoFundsTest, TheWelcomeHidesTheMachineAndTheUpgradeButtonsWhileItShows) {
    GameProgress::SetTutorialFinished(true);  // a later town's first visit
    GameProgress::SetSeatsLvl(2);
    FirstVisit();
    const char* hidden[] = {"Floor/Bar/Machine", "Upgrades/Panel/Seats", "Upgrades/Panel/Waitress",
                            "Upgrades/Panel/Cups", "Upgrades/Panel/Pot"};
    // activeSelf reads the object's own flag, so this holds only if each object is switched off
    // itself, not merely through a hidden parent.
    for (const char* path : hidden) EXPECT_FALSE(Find(path)->activeSelf()) << path;
    GameManager::CurrentWorld() = 1;
    Welcome()->Close();
    // Long enough for the fade to end: the next test finds the welcome inactive 18 frames after
    // Close.
    Frames(20);
    for (const char* path : hidden) EXPECT_TRUE(Find(path)->activeSelf()) << path;
}

TEST_F(WelcomeNoFundsTest, TheWelcomeFadesOutAfterItsDelayAndThenGoes) {
    FirstVisit();
    auto* group = Find(kWelcome)->GetComponent<engine::ui::CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha, 1);
    GameManager::CurrentWorld() = 1;  // no onboarding, which would load the café again
    // Close only begins the exit. The object stays active and blocks taps at first, has let taps
    // through by frame 8, and is inactive by frame 18.
    Welcome()->Close();
    EXPECT_TRUE(Find(kWelcome)->activeSelf());
    EXPECT_TRUE(group->blocksRaycasts) << "taps are taken until the delay has passed";
    Frames(8);
    EXPECT_FALSE(group->blocksRaycasts);
    Frames(10);
    EXPECT_FALSE(Find(kWelcome)->activeSelf());
}

TEST_F(WelcomeNoFundsTest, TheNoFundsMessageNamesTheMissingResourceWithItsAmountAndIcon) {
    Returning();
    struct Case {
        NoFundsPopUp::ResourceType type;
        int amount;
        const char* message;
        const char* sprite;
    };
    const Case cases[] = {
        {NoFundsPopUp::ResourceType::COINS, 30, "You need more coins for this.", "sprites/ui/hud_coin.svg"},
        {NoFundsPopUp::ResourceType::GEMS, 15, "You need more gems for this.", "sprites/ui/hud_gem.svg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        PopUpManager::Open(Type::noFunds);
        NoFunds()->SetContent(c.type, c.amount);
        EXPECT_EQ(TextAt(std::string(kNoFunds) + "/Window/Message")->text, c.message);
        EXPECT_EQ(TextAt(std::string(kNoFunds) + "/Window/Missing/Amount")->text, std::to_string(c.amount));
        EXPECT_EQ(Find(std::string(kNoFunds) + "/Window/Icon")->GetComponent<engine::ui::Image>()->sprite,
                  c.sprite);
        // Closes the screen so that the next resource starts from a new Open and not from the
        // content left by this one.
        PopUpManager::Close();
    }
}

TEST_F(WelcomeNoFundsTest, AMessageWithoutTheMarkIsShownAsWrittenWhenTheScreenWasMade) {
    Returning();
    // The first text is written before Open and the second after it. SetContent must bring back
    // the first, which shows that it works from a copy taken earlier and not from what the label
    // holds now. With no mark to fill in, the gems appear nowhere in the message.
    TextAt(std::string(kNoFunds) + "/Window/Message")->text = "Come back later.";
    PopUpManager::Open(Type::noFunds);
    TextAt(std::string(kNoFunds) + "/Window/Message")->text = "changed after";
    NoFunds()->SetContent(NoFundsPopUp::ResourceType::GEMS, 4);
    EXPECT_EQ(TextAt(std::string(kNoFunds) + "/Window/Message")->text, "Come back later.");
}

TEST_F(WelcomeNoFundsTest, TheShopButtonReturnsToAQueuedShopOrOpensOne) {
    Returning();
    PopUpManager::Open(Type::noFunds);
    Find(std::string(kNoFunds) + "/Window/Shop")->GetComponent<engine::ui::Button>()->onClick.Invoke();
    EXPECT_TRUE(PopUpManager::IsPopUpShowed(Type::shop));
    EXPECT_EQ(PopUpManager::opened(Type::shop), 1);

    PopUpManager::Open(Type::noFunds);  // over the shop: a purchase in it fell short
    ASSERT_TRUE(PopUpManager::IsPopUpShowed(Type::noFunds));
    // The shop is already waiting beneath this screen, so going there must only close the no-funds
    // screen: the shop's opened count stays at 1 and one pop-up is left.
    NoFunds()->GoToShop();
    EXPECT_TRUE(PopUpManager::IsPopUpShowed(Type::shop));
    EXPECT_EQ(PopUpManager::opened(Type::shop), 1) << "no second shop";
    EXPECT_EQ(PopUpManager::HowManyPopUpsOpen(), 1);
}

TEST_F(WelcomeNoFundsTest, TheHelpLinkOpensItsAddress) {
    FirstVisit();
    auto* link = Find(std::string(kWelcome) + "/Window/Help")->GetComponent<HyperLinkText>();
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(engine::OpenUrl::Opened().empty());
    link->OnPointerClick({});
    ASSERT_EQ(engine::OpenUrl::Opened().size(), 1u);
    EXPECT_EQ(engine::OpenUrl::Opened()[0], link->url_);
    // Guards the comparison above, which two empty addresses would also pass.
    EXPECT_FALSE(link->url_.empty());
}

TEST_F(WelcomeNoFundsTest, TapFeedbackJumpsOrGlidesAtAnyGameSpeed) {
    Returning();
    auto* go = engine::GameObject::Create("Tap");
    auto* visual = go->AddComponent<PressReactionVisual>();
    go->SetActive(false);
    visual->SetupPressReaction({100, 0, 0}, false);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(go->transform().position().x, 100) << "static: at once";

    visual->Static_ = false;
    visual->SetupPressReaction({200, 0, 0}, false);
    EXPECT_EQ(go->transform().position().x, 100) << "shows up where it was";
    // At a tenth of normal speed, 60 frames of scaled time amount to only 6, so arriving within
    // 0.5 of 200 shows that the glide ignores the time scale.
    engine::Time::set_timeScale(0.1f);
    Frames(60);
    EXPECT_NEAR(go->transform().position().x, 200, 0.5f) << "glides in real time";
    engine::Time::set_timeScale(1);
    // Static_ is still false here, so the jump to 300 comes from the second argument alone.
    visual->SetupPressReaction({300, 0, 0}, true);
    EXPECT_EQ(go->transform().position().x, 300);
    visual->Evt_DisableObject();
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(WelcomeNoFundsTest, HelpersHideOrRemoveTheirObjects) {
    Returning();
    auto* parent = engine::GameObject::Create("Parent");
    auto* child = engine::GameObject::Create("Child");
    child->transform().SetParent(&parent->transform());
    child->AddComponent<DeactivateWhenDisabled>();
    // Switching a parent off leaves the child's own flag alone, so without the component the child
    // would come back with its parent.
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_FALSE(child->activeSelf()) << "stays hidden when the parent comes back";

    auto* self = engine::GameObject::Create("Self");
    auto* target = engine::GameObject::Create("Target");
    auto* events = self->AddComponent<AnimatorDisableWhenFinished>();
    events->TargetSceneObject_ = target;
    events->Evt_DisableTargetObject();
    EXPECT_FALSE(target->activeSelf());
    EXPECT_TRUE(self->activeSelf());
    events->Evt_DestroyTargetObject();
    events->Evt_DisableObject();
    EXPECT_FALSE(self->activeSelf());
    // Raw pointers cannot be tested once their objects are destroyed, whereas a handle turns
    // false. A frame runs before the handles are checked.
    engine::Handle<engine::GameObject> selfHandle = self, targetHandle = target;
    events->Evt_DestroyObject();
    Frames(1);
    EXPECT_FALSE(selfHandle);
    EXPECT_FALSE(targetHandle);
}

// CAFE_SHOT_DIR keeps the welcome of a first visit and the no-funds screen for gems.
TEST_F(WelcomeNoFundsTest, TheScreensDrawWithTheirTexts) {
    engine::RenderResources resources(CAFE_CONTENT_DIR);
    engine::HeadlessRenderBackend backend(resources);
    // Holds a reference to the current engine, so engine_ must not be replaced while this renderer
    // lives.
    engine::SceneRenderer renderer(*engine_, resources, backend);
    FirstVisit();
    Frames(20);
    const char* dir = std::getenv("CAFE_SHOT_DIR");
    if (dir) {
        EXPECT_TRUE(backend.SaveScreenshot(std::string(dir) + "/welcome.png", {1440, 2560}));
    }
    Welcome()->Close();
    // Lets the welcome finish leaving before the no-funds screen opens.
    Settle();
    PopUpManager::Open(Type::noFunds);
    NoFunds()->SetContent(NoFundsPopUp::ResourceType::GEMS, 15);
    Frames(10);
    const engine::TextureId gem = resources.textures().Load("sprites/ui/hud_gem.svg");
    int gems = 0;
    // Counts the textured quads of the last drawn frame that use the gem image; get_if skips the
    // other kinds of command. This check runs even when no screenshot folder is set.
    for (const auto& c : backend.LastFrame().draw.commands())
        if (const auto* q = std::get_if<engine::QuadCommand>(&c.what); q && q->texture == gem) ++gems;
    EXPECT_GE(gems, 2);  // the HUD's counter and the screen's icon
    if (dir) {
        EXPECT_TRUE(backend.SaveScreenshot(std::string(dir) + "/no_funds.png", {1440, 2560}));
    }
}

}  // namespace
