/*
 * Checks the right-hand HUD panel, the menu screen it opens and the wallet counters by driving a
 * fully loaded café instead of isolated objects. A test calls Start() first, then writes state
 * straight into GameProgress, PlayerPrefs or a component's fields, triggers the code under test by
 * a call, a click or a few frames, and reads texts, sprites and active flags back from the scene
 * by path. The menu and the panel are linked through badges: the menu lights its own, and the
 * panel's badge shows how many are lit. Timing is counted in frames, so the numbers passed to
 * Frames() are part of what is checked.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "features/boosts/HappyHours.h"
#include "features/rewards/ManagerPopup.h"
#include "features/towns/World.h"
#include "features/towns/WorldsManager.h"
#include "shell/MenuHud.h"
#include "tests/cafe/CafeFixture.h"

using Hollowbean::GameManager;
using Hollowbean::GameProgress;
using Type = PopUpManager::PopUpType;

namespace {

using cafe_test::Find;
using cafe_test::TextAt;

constexpr const char* kMenu = "Screens/PopUps/Menu";
constexpr const char* kRight = "HUD/Counters/Right";

// A returning player's café once the start-up has settled: no screen open, the game at its speed.
class MenuHudTest : public CafeTest {
  protected:
    // The two progress flags go in before LoadCafe(), so the load already finds a player past the
    // first visit. The closing ASSERT leaves only this helper: if a screen is still open the test
    // is marked failed, but its body goes on running.
    void Start() {
        GameProgress::SetWorldVisitedBefore();
        GameProgress::SetTutorialFinished(true);
        LoadCafe();
        Frames(3);
        Settle();
        ASSERT_EQ(PopUpManager::HowManyPopUpsOpen(), 0);
    }
    static MenuController* Menu() { return Find(kMenu)->GetComponent<MenuController>(); }
    static RightPanel* Panel() { return RightPanel::Instance(); }
    static HappyHours* Hours() { return Find("Screens/PopUps/HappyHours")->GetComponent<HappyHours>(); }
    static engine::Animation* BadgePop() {
        return Find(std::string(kRight) + "/Menu/Badge")->GetComponent<engine::Animation>();
    }
    // The panel enabled again, as when the café comes back into view.
    void ReenablePanel() {
        // Switched off first so that the second call is a real change of state and the panel goes
        // through its enabling again.
        Find(kRight)->SetActive(false);
        Find(kRight)->SetActive(true);
    }
};

TEST_F(MenuHudTest, TheMenuShowsTheTownItsStarsAndItsProfitPerMinute) {
    Start();
    // Each pass closes the menu again at its end, so the next star count is read by a fresh Open()
    // and not by a menu that is already up.
    for (int stars : {0, 2, 3}) {
        SCOPED_TRACE(stars);
        GameProgress::SetPrestigeLevel(stars, 0);
        Menu()->Open();
        ASSERT_TRUE(PopUpManager::IsPopUpShowed(Type::menu));
        EXPECT_EQ(TextAt(std::string(kMenu) + "/Window/Header/TownName")->text,
                  gm()->WorldsManager()->GetWorld(-1)->WorldName());
        // The filled stars come first: with 2 stars, Star0 and Star1 use the filled sprite and
        // Star2 the empty one.
        for (int k = 0; k < 3; ++k) {
            auto* star = Find(std::string(kMenu) + "/Window/Stars/Star" + std::to_string(k))
                             ->GetComponent<engine::ui::Image>();
            EXPECT_EQ(star->sprite, k < stars ? "sprites/ui/icon_star.svg" : "sprites/ui/icon_star_empty.svg")
                << k;
        }
        const std::string profit = TextAt(std::string(kMenu) + "/Window/Profit/Value")->text;
        EXPECT_EQ(profit.substr(profit.size() - 4), "/min") << profit;
        Menu()->Close();
        // The close is pinned from both sides: after 12 frames the menu still counts as shown, and
        // by frame 15 nothing is open.
        Frames(12);
        EXPECT_TRUE(PopUpManager::IsPopUpShowed(Type::menu)) << "the outro plays first";
        Frames(3);
        EXPECT_EQ(PopUpManager::HowManyPopUpsOpen(), 0);
    }
}

TEST_F(MenuHudTest, OnTheMapTheMenuKeepsItsProfitTextAndThePanelHidesLikesEveryFrame) {
    Start();
    auto* profit = TextAt(std::string(kMenu) + "/Window/Profit/Value");
    // A marker the menu would not write itself. If it survives Open(), the profit text was left
    // alone on the map.
    profit->text = "earlier";
    gm()->isMap_ = true;
    Menu()->Open();
    EXPECT_EQ(profit->text, "earlier");

    auto* likes = Find("HUD/Counters/Like");
    auto* exchange = Find(std::string(kRight) + "/Exchange");
    // Both objects are forced on, so finding them off one frame later proves that the panel hides
    // them while running and that they were not merely off from the start.
    likes->SetActive(true);
    exchange->SetActive(true);
    Frames(1);
    EXPECT_FALSE(likes->activeSelf());
    EXPECT_FALSE(exchange->activeSelf());
    gm()->isMap_ = false;
    Frames(1);
    EXPECT_TRUE(likes->activeSelf());
    EXPECT_TRUE(exchange->activeSelf());
}

TEST_F(MenuHudTest, BeforeTheOnboardingEndsTheMenuButtonAndItsBadgeDoNothing) {
    Start();
    // Start() marks the tutorial as finished, so the flag can only be taken back after it.
    GameProgress::SetTutorialFinished(false);
    auto* badge = Find(std::string(kRight) + "/Menu/Badge");
    // The badge may be on or off at this point. The test asks only that it stays as it was, even
    // though a ready reward would otherwise be counted.
    const bool shown = badge->activeSelf();
    engine::PlayerPrefs::SetInt("RewardReadyToOpen", 1);
    Find(std::string(kRight) + "/Menu")->GetComponent<engine::ui::Button>()->onClick.Invoke();
    Panel()->SetMenuNotificationsCount();
    EXPECT_EQ(PopUpManager::HowManyPopUpsOpen(), 0);
    EXPECT_EQ(badge->activeSelf(), shown);
}

// The happy-hours badge: a step must be left; town 0 also needs seat level 6 and the boost tutorial.
TEST_F(MenuHudTest, HappyHoursAreFlaggedInTownZeroOnlyFromTheMenusSeatLevel) {
    Start();
    struct Case {
        int town, seats, step;
        bool boostTutorialDone, flagged;
    };
    // Each town 0 row that is not flagged misses one condition: seat level 5 instead of 6, the
    // boost tutorial not done, or step 3 with nothing left. The town 1 rows show that there the
    // step alone decides, even with no seats and no tutorial.
    const Case cases[] = {
        {0, 5, 0, true, false}, {0, 6, 0, true, true},  {0, 6, 0, false, false},
        {0, 6, 3, true, false}, {1, 0, 0, false, true}, {1, 0, 3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "town " << c.town << " seats " << c.seats << " step " << c.step);
        // The seat level and the tutorial flag are written while town 0 is current, and the case's
        // own town is selected only afterwards. A town 1 case therefore does not write its seat
        // level with town 1 selected.
        GameManager::CurrentWorld() = 0;
        GameProgress::SetSeatsLvl(c.seats);
        GameProgress::SetBoostTutorialFinish(c.boostTutorialDone);
        GameManager::CurrentWorld() = c.town;
        Hours()->currentStep_ = c.step;
        Menu()->CheckNotifications();
        EXPECT_EQ(Find(std::string(kMenu) + "/Window/HappyHours/Badge")->activeSelf(), c.flagged);
    }
}

// The menu button's badge counts the menu's badges; only a change of the count replays its pop.
TEST_F(MenuHudTest, TheMenuBadgeCountsTheMenusBadgesAndPopsOnlyOnAChange) {
    Start();
    Hours()->currentStep_ = Hours()->lastStep_;  // nothing left
    GameProgress::SetPrestigeLevel(0, 0);
    // Experience equal to the cost is enough for the prestige badge. With happy hours used up,
    // prestige and the ready reward make the expected count of 2.
    GameProgress::SetCafeExperience(gm()->GetPrestigeExperienceLevelCost(), 0);
    engine::PlayerPrefs::SetInt("RewardReadyToOpen", 1);
    auto* badge = Find(std::string(kRight) + "/Menu/Badge");
    auto* count = TextAt(std::string(kRight) + "/Menu/Badge/Count");

    Panel()->SetMenuNotificationsCount();
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_EQ(count->text, "2");
    EXPECT_TRUE(Find(std::string(kMenu) + "/Window/Prestige/Badge")->activeSelf());
    EXPECT_TRUE(Find(std::string(kMenu) + "/Window/DailyGift/Badge")->activeSelf());
    EXPECT_TRUE(BadgePop()->isPlaying());
    // The first pop has to run out here, otherwise the next check could not tell a replay from the
    // old animation still playing.
    Frames(30);
    ASSERT_FALSE(BadgePop()->isPlaying());

    Panel()->SetMenuNotificationsCount();
    EXPECT_FALSE(BadgePop()->isPlaying()) << "the same count";

    Hours()->currentStep_ = 0;
    GameManager::CurrentWorld() = 1;  // any step is enough outside town 0
    // The town has changed, so the experience is stored again for town 1 at the cost asked for
    // there. Prestige then stays flagged, and happy hours raise the count from 2 to 3.
    GameProgress::SetCafeExperience(gm()->GetPrestigeExperienceLevelCost(), 1);
    Panel()->SetMenuNotificationsCount();
    EXPECT_EQ(count->text, "3");
    EXPECT_TRUE(BadgePop()->isPlaying());

    // All three sources are switched off together: prestige level 3, no step left and no reward
    // ready. A count of zero hides the badge instead of showing a 0.
    GameManager::CurrentWorld() = 0;
    GameProgress::SetPrestigeLevel(3, 0);
    Hours()->currentStep_ = Hours()->lastStep_;
    engine::PlayerPrefs::SetInt("RewardReadyToOpen", 0);
    Panel()->SetMenuNotificationsCount();
    EXPECT_FALSE(badge->activeSelf());
}

TEST_F(MenuHudTest, TheEndedManagersBadgeLeavesTheCurrentTownOut) {
    Start();
    auto* managers = Find("Screens/PopUps/IdleManager")->GetComponent<ManagerPopup>();
    auto* badge = Find(std::string(kRight) + "/ManagersEnded/Badge");
    // With town 0 current, {0, 2, 3} counts as 2, {0} leaves nothing to show and {4} counts as 1.
    // The first entry is spelled out as a std::pair because the element type is deduced from it;
    // the bare braces after it could not supply one.
    for (auto [ended, shown] : {std::pair{std::vector<int>{0, 2, 3}, "2"}, {{0}, ""}, {{4}, "1"}}) {
        managers->endedTowns_ = ended;
        ReenablePanel();
        Frames(2);
        EXPECT_EQ(badge->activeSelf(), *shown != 0);
        if (*shown) {
            EXPECT_EQ(TextAt(std::string(kRight) + "/ManagersEnded/Badge/Count/Count")->text, shown);
        }
    }
}

TEST_F(MenuHudTest, TheLitStarsAreCentredInTheRowOfFive) {
    Start();
    // Indexed by the number of stars. The lit slots start at 3 - stars and go up in twos, so 2
    // stars light slots 1 and 3, which keeps the group centred on slot 2.
    const std::vector<std::set<int>> lit = {{}, {2}, {1, 3}, {0, 2, 4}};
    for (int stars = 0; stars <= 3; ++stars) {
        SCOPED_TRACE(stars);
        GameProgress::SetPrestigeLevel(stars, 0);
        ReenablePanel();
        // The unlit slots are checked as well, so a star left over from the previous count would
        // fail the test.
        for (int slot = 0; slot < 5; ++slot)
            EXPECT_EQ(Find(std::string(kRight) + "/Stars/Star" + std::to_string(slot))->activeSelf(),
                      lit[stars].count(slot) == 1)
                << slot;
    }
}

TEST_F(MenuHudTest, CountersMirrorTheWalletAndACountDownStepsToZeroThenHides) {
    Start();
    gm()->AddGems(7);
    auto* go = engine::GameObject::Create("Mirror");
    auto* money = go->AddComponent<engine::ui::Text>();
    auto* other = engine::GameObject::Create("Gems")->AddComponent<engine::ui::Text>();
    auto* mirror = other->gameObject()->AddComponent<CopyValueForCounter>();
    // False selects the gems, as the comparison with GemsAmount() below shows.
    mirror->counterType_ = false;
    mirror->counterText_ = other;
    auto* copy = engine::GameObject::Create("Copy")->AddComponent<engine::ui::Text>();
    // This makes a chain: wallet to the Gems text, Gems text to Copy. Both links must be done
    // after a single frame, so the mirror has to write before the copy reads.
    copy->gameObject()->AddComponent<CopyValueText2Text>()->CopyFrom_ = other;
    Frames(1);
    EXPECT_EQ(other->text, std::to_string(gm()->GemsAmount()));
    EXPECT_EQ(copy->text, other->text);

    auto* opsObject = engine::GameObject::Create("Operations");
    // The object stays inactive while the component is added, so that its text field is already
    // set when activation runs the code that hides the text.
    opsObject->SetActive(false);
    auto* ops = opsObject->AddComponent<LeftCountersOperations>();
    ops->moneyOperationText_ = money;
    opsObject->SetActive(true);
    EXPECT_FALSE(money->enabled()) << "hidden when the counters come on";

    ops->StartCoroutine(ops->ZerosExtraCounter(100, money));
    EXPECT_TRUE(money->enabled());
    std::vector<std::string> shown;
    // Stops when the count-down hides the text, or after 60 frames if it never does. A text that
    // stays the same for several frames is recorded once.
    for (int i = 0; i < 60 && money->enabled(); ++i) {
        Frames(1);
        if (shown.empty() || shown.back() != money->text) shown.push_back(money->text);
    }
    std::vector<std::string> expected;
    // One step a frame; the last step writes "-5" and at once "0" over it.
    for (int a = 100; a >= 10; a -= 5) expected.push_back("-" + std::to_string(a));
    expected.push_back("0");
    // A blank first entry is the text as it was before the first step was written, so it is left
    // out of the comparison.
    EXPECT_EQ(std::vector<std::string>(shown.begin() + (shown.front() == "" ? 1 : 0), shown.end()), expected);
    EXPECT_FALSE(money->enabled());

    money->text = "kept";
    // The first run left the text hidden. An amount of zero still turns it on, but then neither
    // writes to it nor hides it again.
    ops->StartCoroutine(ops->ZerosExtraCounter(0, money));
    Frames(30);
    EXPECT_EQ(money->text, "kept");
    EXPECT_TRUE(money->enabled());
}

// A long balance stays on one line right of its coin or gem, however many digits it has.
TEST_F(MenuHudTest, ALongBalanceShrinksBesideItsIconRatherThanRunUnderIt) {
    Start();
    engine::ui::TextLayouter layouter(CAFE_CONTENT_DIR);
    for (const char* pill : {"HUD/Counters/Left/Money", "HUD/Counters/Left/Gems"})
        for (const char* amount : {"7", "12.9k", "999.99md", "1234567"}) {
            SCOPED_TRACE(std::string(pill) + " " + amount);
            auto* text = TextAt(std::string(pill) + "/Amount");
            text->text = amount;
            auto* box = text->gameObject()->GetComponent<engine::ui::RectTransform>();
            const auto corners = box->GetWorldCorners();
            const float iconRight = Find(std::string(pill) + "/Icon")
                                        ->GetComponent<engine::ui::RectTransform>()
                                        ->GetWorldCorners()[2]
                                        .x;
            // Laid out in the box's own size at scale 1, so a line's x is an offset from the box's
            // left edge and can be added to corners[0].x below.
            const engine::ui::TextLayout laid =
                layouter.Layout(text->text, engine::ui::TextSettings::From(*text, box->rect().size(), 1));
            EXPECT_TRUE(laid.fits);
            // An ASSERT, because the next check reads lines[0].
            ASSERT_EQ(laid.lines.size(), 1u);
            EXPECT_GE(corners[0].x + laid.lines[0].x, iconRight);
        }
}

TEST_F(MenuHudTest, AClickOnTheMenuButtonPlaysItsPop) {
    Start();
    auto* menuButton = Find(std::string(kRight) + "/Menu");
    // Invoke() runs the button's listeners directly, so no pointer position or hit test is
    // involved.
    menuButton->GetComponent<engine::ui::Button>()->onClick.Invoke();
    EXPECT_TRUE(menuButton->GetComponent<engine::Animation>()->isPlaying());
    EXPECT_TRUE(PopUpManager::IsPopUpShowed(Type::menu));
}

// CAFE_SHOT_DIR keeps the café with its HUD (two stars, a badge) and the menu open over it.
TEST_F(MenuHudTest, TheHudAndTheMenuDrawOverTheCafe) {
    // Stored before Start(), unlike in the other tests, so the café already loads with two stars
    // and a ready reward.
    GameProgress::SetPrestigeLevel(2, 0);
    engine::PlayerPrefs::SetInt("RewardReadyToOpen", 1);
    Start();
    // The renderer is given references to the resources and the backend. Declared in this order,
    // it is destroyed before both of them.
    engine::RenderResources resources(CAFE_CONTENT_DIR);
    engine::HeadlessRenderBackend backend(resources);
    engine::SceneRenderer renderer(*engine_, resources, backend);
    Find("Screens/PopUps/IdleManager")->GetComponent<ManagerPopup>()->endedTowns_ = {2, 4};
    ReenablePanel();
    Frames(3);
    // Lit stars are recognised by their texture in the last frame's draw commands. Empty stars use
    // another sprite and are not counted.
    const engine::TextureId star = resources.textures().Load("sprites/ui/icon_star.svg");
    auto starsDrawn = [&] {
        int n = 0;
        for (const auto& c : backend.LastFrame().draw.commands())
            if (const auto* q = std::get_if<engine::QuadCommand>(&c.what); q && q->texture == star) ++n;
        return n;
    };
    EXPECT_EQ(starsDrawn(), 2);
    const char* dir = std::getenv("CAFE_SHOT_DIR");
    // Without the variable no picture is written, and the star counts are still checked.
    if (dir) {
        EXPECT_TRUE(backend.SaveScreenshot(std::string(dir) + "/hud_cafe.png", {1440, 2560}));
    }
    Menu()->Open();
    // The count reads the last drawn frame, so frames have to pass after Open() before the menu's
    // stars can appear in it.
    Frames(30);
    EXPECT_EQ(starsDrawn(), 2 + 2 + 1);  // the panel's, the menu's and its stars entry's icon
    if (dir) {
        EXPECT_TRUE(backend.SaveScreenshot(std::string(dir) + "/hud_menu.png", {1440, 2560}));
    }
}

}  // namespace
