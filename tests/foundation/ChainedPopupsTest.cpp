// The chained info popups: sets shown in order, the dark background, the floor's colliders and the
// button layout, over the shipped templates.
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/core/Scenes.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/RenderResources.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "features/towns/World.h"
#include "features/towns/WorldsManager.h"
#include "foundation/Evt.h"
#include "foundation/PopUp.h"
#include "foundation/PopUpManager.h"
#include "foundation/PopUpWidget.h"
#include "tests/cafe/CafeFixture.h"
#include "tests/support/Harness.h"

namespace {

using Hollowbean::PopUp;
using Hollowbean::PopupButton;
using testing_support::EngineTest;

// A missing or malformed file makes parse throw, so the test fails here instead of going on with
// an empty value.
nlohmann::json ReadJson(const std::filesystem::path& p) {
    std::ifstream in(p);
    return nlohmann::json::parse(in);
}

nlohmann::json Button(int id, const std::string& before, const std::string& icon, bool isDefault,
                      nlohmann::json onClick = nlohmann::json::array()) {
    // nlohmann turns a braced list into an object only when every element is a pair that starts
    // with a string. The outer list is therefore an object, while the two texts stay an array.
    return {{"texts", {before, ""}},
            {"image", icon},
            {"id", id},
            {"IsDefaultButton", isDefault},
            {"onClick_", onClick}};
}

const char* kArrow = "sprites/ui/icon_arrow_right.svg";

// The shipped chain object and templates with a set of three popups of our own: 0 big ("Next",
// default, raising the journal's Ping), 1 big ("Skip" and a default arrow), 2 small ("Close").
class ChainedPopups : public EngineTest {
  protected:
    // Copies the shipped popup templates into the test's own content folder, puts the test set
    // into the chain object, writes a scene around it and loads it. Each test calls this first,
    // since chain() and the journal depend on the loaded scene. With withModalScreen the scene
    // also gets a PopUpManager and an inactive welcome screen.
    void Build(bool withModalScreen = false) {
        // The tests compare the journal line by line, so the probe's own hook lines have to stay
        // out of it.
        testing_support::Probe::logHooks = false;
        const std::filesystem::path shipped(CAFE_CONTENT_DIR);
        std::filesystem::create_directories(dir_ / "prefabs" / "popups");
        std::filesystem::create_directories(dir_ / "assets" / "popups");
        // The copy does not overwrite: a second Build over the same folder would throw here.
        for (const auto& f : std::filesystem::directory_iterator(shipped / "prefabs" / "popups"))
            std::filesystem::copy(f.path(), dir_ / "prefabs" / "popups" / f.path().filename());
        std::filesystem::copy(shipped / "assets" / "popups" / "showPopup.json",
                              dir_ / "assets" / "popups" / "showPopup.json");

        // Only this copy in memory is changed; the rest of the shipped chain object, with its dark
        // image and background button, is used as it is.
        nlohmann::json chain = ReadJson(shipped / "prefabs" / "popups" / "info_chain.json");
        // The outermost braces make a list of one call, which is the shape onClick_ takes.
        const nlohmann::json ping = {{{"target", "Journal"}, {"method", "Ping"}}};
        nlohmann::json set = {
            {"name", "test"},
            {"Popups",
             {{{"Type_", 1},
               {"ContentFormated_", "zero"},
               {"CustomAvatar_", "sprites/ui/avatar_barista_big.svg"},
               {"Buttons", {Button(0, "Next", kArrow, true, ping)}}},
              {{"Type_", 1},
               {"ContentFormated_", "one"},
               {"Buttons", {Button(2, "Skip", "", false), Button(1, "", kArrow, true)}}},
              {{"Type_", 0}, {"ContentFormated_", "two"}, {"Buttons", {Button(0, "Close", "", false)}}}}}};
        // The shipped sets are replaced by this single one, so PopUp::Show(0) means the test set.
        for (auto& c : chain["components"])
            if (c["type"] == "PopUp") c["fields"]["Pops"] = {set};

        // The probe's label goes in front of the method called, so a Ping appears in the journal
        // as "editor.Ping".
        nlohmann::json objects = {
            {{"name", "Journal"}, {"components", {{{"type", "Probe"}, {"fields", {{"label", "editor"}}}}}}},
            chain};
        if (withModalScreen)
            objects.push_back(
                {{"name", "Screens"},
                 {"components",
                  {{{"type", "PopUpManager"},
                    {"fields", {{"WelcomePopUp_", {{"popUp", "Screens/Welcome"}, {"priority", 2}}}}}}}},
                 {"children",
                  {{{"name", "Welcome"}, {"active", false}, {"components", {{{"type", "PopUpWidget"}}}}}}}});
        WriteContent("scenes/build.json", R"({"scenes": ["Chain"]})");
        WriteContent("scenes/Chain.json", nlohmann::json{{"objects", objects}}.dump());
        MakeEngine();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Chain"));
        // The listener is keyed by the Journal object's id, so it can be registered only once the
        // scene is loaded. Each change goes to floor_ for its value and to the journal for its
        // place among the button events.
        Evt<bool>::Register(::PopUpManager::kFloorCollidersEvt,
                            {{engine::GameObject::Find("Journal")->id(), "floor"}, [this](bool on) {
                                 floor_.push_back(on);
                                 journal().Add(on ? "floor on" : "floor off");
                             }});
        Frames(1);
    }

    PopUp* chain() const { return PopUp::thisPopup(); }
    engine::GameObject* Open(size_t i) const { return chain()->Popups.at(i).get(); }
    std::string ContentOf(engine::GameObject* popup) const {
        return popup->GetComponent<Hollowbean::PopUpController>()->Content_->text;
    }
    // A popup that was destroyed but is still listed shows as "(gone)", so a stale entry fails a
    // comparison instead of being dereferenced.
    std::vector<std::string> OpenContents() const {
        std::vector<std::string> out;
        for (const auto& h : chain()->Popups) out.push_back(h ? ContentOf(h.get()) : "(gone)");
        return out;
    }
    // The n-th button of the newest popup.
    engine::ui::Button* ButtonOf(engine::GameObject* popup, size_t n) const {
        auto* parent = popup->GetComponent<Hollowbean::PopUpController>()->ButtonsParent();
        return parent->GetChild(static_cast<int>(n))->gameObject()->GetComponent<engine::ui::Button>();
    }
    // Raises the button's event directly, with no pointer or hit test involved, then runs a frame
    // so that the effects of the click can finish.
    void Click(engine::ui::Button* b) {
        b->onClick.Invoke();
        Frames(1);
    }
    // The dark image sits on the chain object itself, the same object whose Button is the
    // background.
    bool DarkShown() const { return chain()->gameObject()->GetComponent<engine::ui::Image>()->enabled(); }

    std::vector<bool> floor_;
};

TEST_F(ChainedPopups, ASetOfThreeOpensInOrderAndTheLastButtonOnlyCloses) {
    Build();
    EXPECT_FALSE(DarkShown());
    PopUp::Show(0);
    EXPECT_THAT(OpenContents(), testing::ElementsAre("zero"));
    EXPECT_TRUE(DarkShown());
    // Opening a popup switches the floor's colliders off, so taps do not reach the café behind it.
    EXPECT_THAT(floor_, testing::ElementsAre(false));

    engine::GameObject* first = Open(0);
    Click(ButtonOf(first, 0));
    EXPECT_THAT(OpenContents(), testing::ElementsAre("one"));
    // No avatar of its own and no café to lend the town's: no picture, rather than a blank square.
    EXPECT_FALSE(Open(0)->GetComponent<Hollowbean::PopUpController>()->Avatar_->enabled());
    // The click closes (the floor is free for a moment), opens the next, then raises the editor event.
    EXPECT_THAT(journal().lines, testing::ElementsAre("floor off", "floor on", "floor off", "editor.Ping"));

    Click(ButtonOf(Open(0), 0));  // "Skip" of popup 1: any button goes on
    EXPECT_THAT(OpenContents(), testing::ElementsAre("two"));
    // The avatar's parent is the root of the popup, and its name tells which template was cloned:
    // Type_ 0 uses the small one.
    EXPECT_EQ(Open(0)
                  ->GetComponent<Hollowbean::PopUpController>()
                  ->Avatar_->gameObject()
                  ->transform()
                  .parent()
                  ->gameObject()
                  ->name(),
              "InfoSmall(Clone)");

    Click(ButtonOf(Open(0), 0));
    EXPECT_TRUE(chain()->Popups.empty()) << "no popup 3";
    EXPECT_FALSE(DarkShown());
    EXPECT_EQ(floor_.back(), true) << "closing the last popup gives the floor its taps back";
    // The popups must be gone from the scene too, not merely dropped from the chain's list.
    EXPECT_EQ(engine::FindObjectsOfType<Hollowbean::PopUpController>().size(), 0u);
}

TEST_F(ChainedPopups, TheBackgroundRunsTheDefaultButtonClosingBeforeItsEventAndOpeningAfter) {
    Build();
    PopUp::Show(0);
    auto* background = chain()->gameObject()->GetComponent<engine::ui::Button>();
    Click(background);
    EXPECT_THAT(OpenContents(), testing::ElementsAre("one"));
    // The first "floor off" comes from Show and "floor on" from closing popup 0; the last "floor
    // off" is popup 1 opening. A direct click on the button raises Ping after that opening
    // instead, so the two paths differ in the state the event's receiver finds.
    EXPECT_THAT(journal().lines, testing::ElementsAre("floor off", "floor on", "editor.Ping", "floor off"));

    // Popup 1's default is its arrow, the second button; popup 2 has no default, so the background
    // still runs popup 1's (its popup is gone: only the check of the dark image runs again).
    Click(background);
    EXPECT_THAT(OpenContents(), testing::ElementsAre("two"));
    Click(background);
    EXPECT_THAT(OpenContents(), testing::ElementsAre("two"));
    EXPECT_TRUE(DarkShown());
}

TEST_F(ChainedPopups, ASetShownTwiceFromItsStartOpensTheNextPopupOnce) {
    Build();
    PopUp::Show(0);
    PopUp::Show(0);  // the buttons now carry two open-next actions each
    // Show adds to what is open rather than replacing it, so popup 0 is now listed twice. The
    // assertion also guards the access to index 1 below.
    ASSERT_EQ(chain()->Popups.size(), 2u);
    // The second copy's button also holds the first copy's close action, so both close; the first
    // open-next action empties the list that the second would have run.
    Click(ButtonOf(Open(1), 0));
    EXPECT_THAT(OpenContents(), testing::ElementsAre("one"));
    EXPECT_TRUE(journal().Has("editor.Ping"));
}

TEST_F(ChainedPopups, AModalScreenKeepsTheFloorAsItIs) {
    Build(true);
    ::PopUpManager::Open(::PopUpManager::PopUpType::welcome);
    Frames(1);
    ASSERT_EQ(::PopUpManager::HowManyPopUpsOpen(), 1);
    // Opening the welcome screen may itself have switched the floor, so only changes from here on
    // are the chain's own.
    floor_.clear();
    PopUp::Show(0);
    Click(ButtonOf(Open(0), 0));
    // Neither the opening of popup 0 nor the move to popup 1 touches the colliders while a screen
    // is open: closing a popup would otherwise free the floor under that screen.
    EXPECT_TRUE(floor_.empty());
    // The rule covers the floor alone; the dark background still follows the chain.
    EXPECT_TRUE(DarkShown());
}

TEST_F(ChainedPopups, ButtonTextsTakeTheirWidthAndAMissingIconCollapses) {
    Build();
    PopUp::Show(0);
    Click(ButtonOf(Open(0), 0));
    Click(ButtonOf(Open(0), 1));  // to popup 2: "Close", no icon
    auto* setter = ButtonOf(Open(0), 0)->gameObject()->GetComponent<Hollowbean::PopUpButtonSetter>();
    auto width = [](engine::Component* c) {
        return c->gameObject()->GetComponent<engine::ui::RectTransform>()->rect().width;
    };
    EXPECT_EQ(setter->Texts_[0]->text, "Close");
    // Each letter takes 48 units, so the five letters of "Close" make 240.
    EXPECT_FLOAT_EQ(width(setter->Texts_[0].get()), 240);
    EXPECT_FLOAT_EQ(width(setter->Texts_[1].get()), 0);
    EXPECT_FLOAT_EQ(width(setter->Icons[0].get()), 0);

    // An icon keeps its slot; a text of accented letters counts letters, not bytes.
    PopUp::Show(PopUp::PopupType::BigInform, PopUp::PopupPosition::center, "x",
                "sprites/ui/avatar_barista_big.svg", {std::make_shared<PopupButton>(0, "Café", kArrow)});
    // Popup 2 is still open at index 0, so the one just shown is at index 1.
    auto* arrow = ButtonOf(Open(1), 0)->gameObject()->GetComponent<Hollowbean::PopUpButtonSetter>();
    // The "é" takes two bytes in UTF-8: counting bytes would give 5 * 48 = 240 instead of 192.
    EXPECT_FLOAT_EQ(width(arrow->Texts_[0].get()), 4 * 48);
    EXPECT_EQ(arrow->Icons[0]->sprite, kArrow);
    EXPECT_FLOAT_EQ(width(arrow->Icons[0].get()), 72);
}

// The shipped check scene: its tour of three popups, clicked through and drawn in turn
// (CAFE_SHOT_DIR keeps the pictures).
class ShippedTour : public CafeTest {};

TEST_F(ShippedTour, TheCheckScenesTourShowsItsThreePopupsInTurn) {
    engine::RenderResources resources(CAFE_CONTENT_DIR);
    engine::HeadlessRenderBackend backend(resources);
    engine::SceneRenderer renderer(*engine_, resources, backend);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("info-popups-check"));
    const char* dir = std::getenv("CAFE_SHOT_DIR");
    std::vector<std::string> seen;
    // One pass more than there are popups: the fourth finds the list empty and leaves the loop.
    // The fixed bound also ends the test if the tour never closes.
    for (int i = 0; i < 4; ++i) {
        Frames(30);
        PopUp* chain = PopUp::thisPopup();
        ASSERT_NE(chain, nullptr);
        if (chain->Popups.empty()) break;
        // Each popup must have closed before the next opened, so exactly one is listed at a time.
        ASSERT_EQ(chain->Popups.size(), 1u);
        auto* controller = chain->Popups[0]->GetComponent<Hollowbean::PopUpController>();
        seen.push_back(chain->Pops[0].Popups[i].Name());
        EXPECT_EQ(controller->Content_->text, chain->Pops[0].Popups[i].ContentFormated());
        EXPECT_FALSE(controller->Avatar_->sprite.empty());
        if (dir) {
            EXPECT_TRUE(backend.SaveScreenshot(std::string(dir) + "/info_popup_" + std::to_string(i) + ".png",
                                               {720, 1280}));
        }
        // The background runs the current popup's default button, so the tour moves on only if
        // each of its popups has one. On the last popup it just closes.
        chain->gameObject()->GetComponent<engine::ui::Button>()->onClick.Invoke();  // the default button
    }
    EXPECT_THAT(seen, testing::ElementsAre("welcome", "tables", "bar"));
    EXPECT_TRUE(PopUp::thisPopup()->Popups.empty());
    EXPECT_FALSE(PopUp::thisPopup()->gameObject()->GetComponent<engine::ui::Image>()->enabled());
}

// ---- in the café: the town's faces ----

class ChainInTheCafe : public CafeTest {};

TEST_F(ChainInTheCafe, APopupWithoutItsOwnAvatarShowsTheTownsSmallOrBigOne) {
    LoadCafe();
    Frames(2);
    World* town = gm()->WorldsManager()->GetWorld(-1);
    // Two different pictures, so that a mix-up between the small and the big avatar would show.
    town->SmallAvatar_ = "sprites/ui/avatar_barista_small.svg";
    town->BigAvatar_ = "sprites/ui/avatar_barista_big.svg";
    // The chain object is created here from its prefab, and thisPopup() must find it before Show
    // is used.
    engine::Instantiate(engine_->content().Prefab("popups/info_chain"));
    ASSERT_NE(PopUp::thisPopup(), nullptr);

    PopUp::Show(PopUp::PopupType::SmallInform, PopUp::PopupPosition::bottom, "small", "", {});
    PopUp::Show(PopUp::PopupType::BigInform, PopUp::PopupPosition::center, "big", "", {});
    // Both popups stay open, listed in the order they were shown: index 0 is the small one and
    // index 1 the big one.
    auto avatarOf = [](size_t i) {
        return PopUp::thisPopup()->Popups[i]->GetComponent<Hollowbean::PopUpController>()->Avatar_->sprite;
    };
    EXPECT_EQ(avatarOf(0), town->SmallAvatar());
    EXPECT_EQ(avatarOf(1), town->BigAvatar());
}

}  // namespace
