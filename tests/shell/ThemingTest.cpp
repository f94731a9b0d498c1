/*
 * Checks that colours, texts and sprites take the look of the town being shown. Most engine cases
 * load the café, attach a theming component to a bare object, step a few frames and compare the
 * result with the World record of that town. The current town, the cards' picked towns and the
 * rich text's town override are reached through static functions and must be set before a
 * component reads them. Markup functions are tested as plain string functions, one case reads the
 * shipped JSON content, and the last ones open whole cafés in several towns.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Localization.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "features/daily/DailyGift.h"
#include "features/daily/DailyGiftButton.h"
#include "features/map/MapCityPopup.h"
#include "features/towns/MapCityPOF.h"
#include "features/towns/PathOfFame.h"
#include "features/towns/World.h"
#include "features/towns/WorldsManager.h"
#include "foundation/PopUpManager.h"
#include "foundation/PopUpWidget.h"
#include "shell/ChangeableAssetComponent.h"
#include "shell/ChangeableAssetPlace.h"
#include "shell/ChangeableColor.h"
#include "shell/ChangeableImages.h"
#include "shell/ChangeableRichText.h"
#include "shell/TownLook.h"
#include "tests/cafe/CafeFixture.h"

namespace {

using Hollowbean::GameManager;
using Hollowbean::GameProgress;

// Shared by the cases that need a running café. World records come from the loaded game manager,
// so Town() and Towns() are usable only after a load.
class ThemingTest : public CafeTest {
  protected:
    // The café in town `town`, once its map preload and its seating fast-forward (double speed) are over.
    void Cafe(int town = 0) {
        // The town is chosen first because the café takes its look from the current town as it
        // starts.
        GameProgress::set_CurrentCafe(town);
        LoadCafe();
        Frames(100);
        // The first town's onboarding may load the café once more.
        for (int i = 0; i < 300 && engine::Time::timeScale() != 1; ++i) Frames(1);
        // Gives up after 100 + 300 frames. The cases count time in frames of 1/60 s, which holds
        // only at normal speed: at double speed 11 frames would pass for 22.
        ASSERT_EQ(engine::Time::timeScale(), 1);
        ASSERT_NE(gm(), nullptr);
    }
    World* Town(int t) const { return gm()->WorldsManager()->GetWorld(t); }
    // Changes the town without a reload. The saved progress and the game manager each hold a town,
    // so both are set to keep them in agreement.
    void SwitchTown(int t) {
        GameProgress::set_CurrentCafe(t);
        GameManager::CurrentWorld() = t;
    }
    int Towns() const { return static_cast<int>(gm()->WorldsManager()->Worlds().size()); }
};

// ---- colours ----

TEST_F(ThemingTest, EachTownPaintsItsOwnThreeColoursAndAnyOtherNameWhite) {
    Cafe();
    ASSERT_EQ(Towns(), 7);
    std::set<std::string> ribbons;
    // The last three names miss the known ones by a capital, by an underscore in place of the
    // space, and by being empty; each must give white, so the match is exact. Entries pair up with
    // `expected` by index.
    const char* names[] = {"ribbon_mask", "marked text", "ribbon_shadows", "Ribbon_mask", "marked_text", ""};
    for (int t = 0; t < Towns(); ++t) {
        SwitchTown(t);
        const World* w = Town(t);
        ribbons.insert(TownLook::HexRGB(w->RibbonMask()));
        const engine::Color expected[] = {w->RibbonMask(),        w->MarkedText(),
                                          w->RibbonShadows(),     engine::Color::White(),
                                          engine::Color::White(), engine::Color::White()};
        for (int n = 0; n < 6; ++n) {
            SCOPED_TRACE(std::string("town ") + std::to_string(t) + ", \"" + names[n] + "\"");
            auto* go = engine::GameObject::Create("Ribbon");
            auto* image = go->AddComponent<engine::ui::Image>();
            image->color = {0.1f, 0.2f, 0.3f, 1};
            auto* c = go->AddComponent<ChangeableColor>();
            c->NameOfVariableColor = names[n];
            c->Image_ = image;
            c->Run();
            EXPECT_EQ(image->color, (engine::Color{0.1f, 0.2f, 0.3f, 1})) << "waits a frame for the registry";
            Frames(1);
            EXPECT_EQ(image->color, expected[n]);
        }
    }
    EXPECT_EQ(ribbons.size(), 7u) << "every town has a ribbon of its own";
}

TEST_F(ThemingTest, ColoursFollowThePathOfFameCardThenTheMapCardThenTheCafe) {
    Cafe(1);
    // Café town 1, map card 2, path of fame card 3: three different numbers, so the result alone
    // tells which source was used.
    MapCityPopup::PickedTown() = 2;
    MapCityPOF::PickedTown() = 3;
    // The last row has both open: the path of fame wins with 3, and the map card's 2 is used only
    // when it alone is shown.
    struct Case {
        bool pof, map;
        int town;
    } cases[] = {{false, false, 1}, {false, true, 2}, {true, false, 3}, {true, true, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("pof ") + (c.pof ? "open" : "shut") + ", map " +
                     (c.map ? "shown" : "hidden"));
        PathOfFame::isPOFStarted_() = c.pof;
        gm()->isMap_ = c.map;
        EXPECT_EQ(ChangeableColor::PickedTown(), c.town);
        auto* go = engine::GameObject::Create("Label");
        auto* text = go->AddComponent<engine::ui::Text>();
        auto* colour = go->AddComponent<ChangeableColor>();
        colour->NameOfVariableColor = "marked text";
        colour->FontColor_ = text;
        colour->Run();
        Frames(1);
        EXPECT_EQ(text->color, Town(c.town)->MarkedText());
    }
    // The loop ends with the map flag on; it is put back before the fixture takes the café down.
    gm()->isMap_ = false;
}

TEST_F(ThemingTest, OutlinesTakeTheColourOnTheirObjectAndShadowsIncludeOutlines) {
    Cafe(2);
    const engine::Color shadow = Town(2)->RibbonShadows();
    const engine::Color untouched{0, 0, 0, 0.5f};
    auto* outlined = engine::GameObject::Create("Outlined");
    auto* o1 = outlined->AddComponent<engine::ui::Outline>();
    auto* o2 = outlined->AddComponent<engine::ui::Outline>();
    auto* s1 = outlined->AddComponent<engine::ui::Shadow>();
    auto* shadowed = engine::GameObject::Create("Shadowed");
    auto* s2 = shadowed->AddComponent<engine::ui::Shadow>();
    auto* o3 = shadowed->AddComponent<engine::ui::Outline>();
    // Taking every effect as a Shadow pointer works because an outline derives from a shadow,
    // which is also why a search for shadows finds outlines.
    for (engine::ui::Shadow* e : std::initializer_list<engine::ui::Shadow*>{o1, o2, s1, s2, o3})
        e->effectColor = untouched;

    // The component sits on an object of its own, so the effects can be reached only through the
    // two references below.
    auto* c = engine::GameObject::Create("Colour")->AddComponent<ChangeableColor>();
    c->NameOfVariableColor = "ribbon_shadows";
    // One outline is named, yet o2 must change as well: the reference leads to its object, and all
    // outlines there are painted. The same goes for s2 and o3 with shadows.
    c->Outlines_ = o1;
    c->Shadows_ = s2;
    c->Run();
    Frames(1);
    EXPECT_EQ(o1->effectColor, shadow);
    EXPECT_EQ(o2->effectColor, shadow);
    EXPECT_EQ(s1->effectColor, untouched) << "a plain shadow on the outlines' object is not an outline";
    EXPECT_EQ(s2->effectColor, shadow);
    EXPECT_EQ(o3->effectColor, shadow) << "an outline is a kind of shadow";
}

TEST_F(ThemingTest, AShownPopUpTakesTheTownColours) {
    Cafe(4);
    auto* popup = engine::GameObject::Create("Screen");
    auto* widget = popup->AddComponent<PopUpWidget>();
    auto* ribbon = engine::GameObject::Create("Ribbon");
    ribbon->transform().SetParent(&popup->transform());
    auto* image = ribbon->AddComponent<engine::ui::Image>();
    auto* c = ribbon->AddComponent<ChangeableColor>();
    c->NameOfVariableColor = "ribbon_mask";
    c->Image_ = image;
    // Hidden first, so that showing is a real change. Run() is not called here: the show has to
    // reach the colour component on the child by itself.
    popup->SetActive(false);
    widget->Show();
    Frames(1);
    EXPECT_EQ(image->color, Town(4)->RibbonMask());
}

TEST_F(ThemingTest, TheColourTableKeepsTheLastRecordOfAName) {
    Cafe();
    auto* go = engine::GameObject::Create("Colours");
    // Inactive while the list is filled, because the table is built when the object first becomes
    // active.
    go->SetActive(false);
    auto* m = go->AddComponent<ChangeableColorManager>();
    m->col = {{"ribbon", {engine::Color::Black()}},
              {"gold", {engine::Color::White()}},
              {"ribbon", {engine::Color::White(), engine::Color::Clear()}}};
    go->SetActive(true);
    // Three records with two names leave two entries. The second "ribbon" replaces the first as a
    // whole: black is gone, not joined by white and clear.
    ASSERT_EQ(m->ColorsImage().size(), 2u);
    EXPECT_EQ(m->ColorsImage().at("ribbon"),
              (std::vector<engine::Color>{engine::Color::White(), engine::Color::Clear()}));
}

// ---- markup ----

TEST(TownMarkup, HexIsUpperCaseRoundedAndLeavesAlphaOut) {
    // 0.9411765 × 255 = 240 = F0, 0.8156863 gives 208 = D0 and 0.4156863 gives 106 = 6A; the alpha
    // of 0.2 has no place in the text.
    EXPECT_EQ(TownLook::HexRGB({0.9411765f, 0.8156863f, 0.4156863f, 0.2f}), "F0D06A");
    // 0.5 × 255 = 127.5 goes up to 128 = 80, while 0.001 × 255 = 0.255 goes down to 00.
    EXPECT_EQ(TownLook::HexRGB({0.5f, 0.001f, 1.0f, 1}), "8000FF") << "to the nearest 8-bit step";
    // Channels outside 0 to 1 are held at the ends: 1.5 gives FF and -0.5 gives 00. 0.999 × 255 =
    // 254.7 rounds up to FF.
    EXPECT_EQ(TownLook::HexRGB({1.5f, -0.5f, 0.999f, 1}), "FF00FF");
}

TEST(TownMarkup, TagsTurnIntoColourTagsOnlyWhenAClosingTagOfTheirKindIsThere) {
    // The rule is one-sided. An opening tag stays as typed when no closing tag of its kind is in
    // the text, but a closing tag is turned even with nothing opened, as in "only a close". The
    // col form carries its own colour and the tcol form takes the one passed in.
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Hi <tcol>Rome</tcol>!", "Hi <color=#ABCDEF>Rome</color>!"},
        {"<tcol>a</tcol> and <tcol>b</tcol>", "<color=#ABCDEF>a</color> and <color=#ABCDEF>b</color>"},
        {"<tcol>never closed", "<tcol>never closed"},
        {"only a close</tcol>", "only a close</color>"},
        {"<col=#12ab34>green</col> <tcol>town</tcol>",
         "<color=#12ab34>green</color> <color=#ABCDEF>town</color>"},
        {"<col=#12ab34>never closed", "<col=#12ab34>never closed"},
        {"no opening</col>", "no opening</color>"},
        {"<tcol><col=#000000>both</col></tcol>", "<color=#ABCDEF><color=#000000>both</color></color>"},
        {"plain text", "plain text"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ChangeableRichText::ColorMarkup(ChangeableRichText::TownColorMarkup(c.text, "ABCDEF")),
                  c.expected);
    }
}

TEST(TownMarkup, WordsAreWrappedAsPlainSubstringsInListOrder) {
    // Words are replaced one after another in text the earlier ones have already changed. With
    // "cupcake" before "cup", the short word is found again inside the wrapped long one, which
    // nests the tags. An empty word is skipped, as it would match at every position.
    struct Case {
        const char* text;
        std::vector<std::string> words;
        const char* expected;
    } cases[] = {
        {"Serve coffee fast", {"coffee"}, "Serve <color=#ABCDEF>coffee</color> fast"},
        {"coffee, coffee", {"coffee"}, "<color=#ABCDEF>coffee</color>, <color=#ABCDEF>coffee</color>"},
        // The short word goes first, so the long one is no longer found whole.
        {"cupcake", {"cup", "cupcake"}, "<color=#ABCDEF>cup</color>cake"},
        {"cupcake", {"cupcake", "cup"}, "<color=#ABCDEF><color=#ABCDEF>cup</color>cake</color>"},
        {"teacup", {"cup"}, "tea<color=#ABCDEF>cup</color>"},
        {"nothing here", {"cup", ""}, "nothing here"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ChangeableTextColor::Highlight(c.text, c.words, "ABCDEF"), c.expected);
    }
}

TEST_F(ThemingTest, RichTextTakesItsTownOnItsFirstFrameAndAgainOnlyWhenEnabledAfterALanguageChange) {
    Cafe(3);
    const std::string town3 = TownLook::HexRGB(Town(3)->MarkedText());
    const std::string town5 = TownLook::HexRGB(Town(5)->MarkedText());
    auto* go = engine::GameObject::Create("Greeting");
    auto* text = go->AddComponent<engine::ui::Text>();
    text->text = "Hello <tcol>there</tcol>";
    go->AddComponent<ChangeableRichText>();
    EXPECT_EQ(text->text, "Hello <tcol>there</tcol>") << "not before its first frame";
    Frames(1);
    EXPECT_EQ(text->text, "Hello <color=#" + town3 + ">there</color>");

    // A card picks another town; the language changes while the text is shown: nothing happens yet.
    ChangeableRichText::SetTownIndex(5);
    ASSERT_TRUE(engine::Localization::SetCurrentLanguage("Polish"));
    text->text = "Cześć <tcol>tam</tcol>";  // what the translation puts in
    Frames(3);
    EXPECT_EQ(text->text, "Cześć <tcol>tam</tcol>");
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(text->text, "Cześć <tcol>tam</tcol>");
    Frames(1);  // 0.01 s later
    // The colour is town 5's though the café is in town 3: the index set above overrides the
    // current town.
    EXPECT_EQ(text->text, "Cześć <color=#" + town5 + ">tam</color>");
    // Same language again: enabling leaves the text alone.
    text->text = "<tcol>raw</tcol>";
    // Off and on again with no language change: two frames are more than the 0.01 s wait, so
    // markup still raw here means that no rewrite was started.
    go->SetActive(false);
    go->SetActive(true);
    Frames(2);
    EXPECT_EQ(text->text, "<tcol>raw</tcol>");
    // The override is static and would outlast this object; -1 stands for no override.
    ChangeableRichText::UnsetTownIndex();
    EXPECT_EQ(ChangeableRichText::TOWN_INDEX(), -1);
    engine::Localization::SetCurrentLanguage("English");
}

TEST_F(ThemingTest, TheWordHighlighterKeepsTheTextOfItsFirstEnable) {
    Cafe(1);
    const std::string hex = TownLook::HexRGB(Town(1)->MarkedText());
    auto* go = engine::GameObject::Create("Tip");
    go->SetActive(false);
    auto* text = go->AddComponent<engine::ui::Text>();
    text->text = "Tap the pot";
    // The words must be in place before the object is activated, because the highlighting is done
    // on enabling.
    go->AddComponent<ChangeableTextColor>()->ColorStrings_ = {"pot"};
    go->SetActive(true);
    EXPECT_EQ(text->text, "Tap the <color=#" + hex + ">pot</color>");
    go->SetActive(false);
    text->text = "Stuknij dzbanek";  // a later language: not seen
    // The second enable starts again from the remembered plain text, not from the highlighted one,
    // so the new town's colour replaces the old instead of being nested around it.
    SwitchTown(2);
    go->SetActive(true);
    EXPECT_EQ(text->text, "Tap the <color=#" + TownLook::HexRGB(Town(2)->MarkedText()) + ">pot</color>");
}

// ---- sprites ----

class PlaceTest : public ThemingTest {
  protected:
    // Town 0's entry of type `type`, replacing any it had.
    ChangeableAsset& Entry(ChangingAssets::type type, int town = 0) {
        // Removing first keeps one entry per type, so a lookup cannot find the shipped one
        // instead. The returned reference points into the town's list, which the next call for
        // that town changes: finish filling one entry before asking for another.
        auto& list = Town(town)->ChangeableAssets_;
        std::erase_if(list, [&](const ChangingAssets& e) { return e.AssetType() == type; });
        list.push_back({});
        list.back().AssetType_ = type;
        return list.back().Asset_;
    }
    // The type is set after the component is added, which is in time because a place is not
    // dressed before a frame or an UpdateAll() call.
    ChangeableAssetPlace* Place(const char* name, ChangingAssets::type type) {
        auto* go = engine::GameObject::Create(name);
        auto* place = go->AddComponent<ChangeableAssetPlace>();
        place->typeOfAsset_ = type;
        return place;
    }
};

TEST_F(PlaceTest, SpritesAndTemplatesAreSwappedAndApplyingTwiceChangesNothing) {
    Cafe(0);
    Entry(ChangingAssets::type::floor).AssetObjectSprite = "sprites/check/floor.svg";
    Entry(ChangingAssets::type::Coin3dStack_UiImage).AssetObjectSprite = "sprites/check/coins.svg";
    auto* model = engine::GameObject::Create("TableModel");
    model->transform().set_localPosition({1, 2, 3});
    model->transform().set_localScale({2, 2, 2});
    model->AddComponent<engine::SpriteRenderer>()->sprite = "sprites/check/table.svg";
    model->SetActive(false);
    auto& kept = Entry(ChangingAssets::type::table);
    kept.AssetObject = model;
    auto& moved = Entry(ChangingAssets::type::hoker);
    moved.AssetObject = model;
    // With this flag off, the copy takes the position, scale and rotation of the entry. The table
    // entry leaves the flag at its default, and its copy keeps the template's position (1, 2, 3)
    // and scale 2.
    moved.NoChangesInTransform = false;
    moved.LocalScale = {0.5f, 0.5f, 0.5f};
    moved.LocalPosition = {0, 1, 0};
    moved.LocalRotation = {0, 0, 90};

    auto* floor = Place("Floor", ChangingAssets::type::floor);
    auto* floorSprite = floor->gameObject()->AddComponent<engine::SpriteRenderer>();
    auto* coins = Place("Coins", ChangingAssets::type::Coin3dStack_UiImage);
    auto* coinsImage = coins->gameObject()->AddComponent<engine::ui::Image>();
    auto* table = Place("Table", ChangingAssets::type::table);
    auto* stool = Place("Stool", ChangingAssets::type::hoker);
    for (auto* p : {table, stool})
        for (int i = 0; i < 2; ++i)
            engine::GameObject::Create("old")->transform().SetParent(&p->transform(), false);

    // The second round must replace the copy made in the first. If copies were added instead, the
    // child count would be 2.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first" : "again");
        ChangeableAssetPlace::UpdateAll(0);
        EXPECT_EQ(floorSprite->sprite, "sprites/check/floor.svg");
        EXPECT_EQ(coinsImage->sprite, "sprites/check/coins.svg");
        for (auto* p : {table, stool}) {
            // No frame has run since UpdateAll(), so the old children must have been removed on
            // the spot, not marked for removal later.
            ASSERT_EQ(p->transform().childCount(), 1) << "the old children go at once";
            auto* copy = p->transform().GetChild(0)->gameObject();
            ASSERT_NE(copy->GetComponent<engine::SpriteRenderer>(), nullptr);
            EXPECT_EQ(copy->GetComponent<engine::SpriteRenderer>()->sprite, "sprites/check/table.svg");
        }
        const auto& k = table->transform().GetChild(0);
        EXPECT_EQ(k->localPosition(), glm::vec3(1, 2, 3)) << "the template's own transform";
        EXPECT_EQ(k->localScale(), glm::vec3(2, 2, 2));
        const auto& m = stool->transform().GetChild(0);
        EXPECT_EQ(m->localPosition(), glm::vec3(0, 1, 0));
        EXPECT_EQ(m->localScale(), glm::vec3(0.5f, 0.5f, 0.5f));
        EXPECT_NEAR(m->localEulerAngles().z, 90, 1e-3);
    }
}

TEST_F(PlaceTest, APlaceIsDressedByTheFirstFrameOfTheCafeOrElseAtTheEndOfItsOwnFirstFrame) {
    // Loads directly instead of using Cafe(), which would run 100 frames and be past the first
    // one, the frame this case is about.
    GameProgress::set_CurrentCafe(0);
    LoadCafe();
    Entry(ChangingAssets::type::Bar).AssetObjectSprite = "sprites/check/bar.svg";
    // Created with the café: the game manager's first frame dresses it.
    auto* early = Place("EarlyBar", ChangingAssets::type::Bar);
    auto* earlySprite = early->gameObject()->AddComponent<engine::SpriteRenderer>();
    Frames(1);
    EXPECT_EQ(earlySprite->sprite, "sprites/check/bar.svg");

    // Created later: by itself, once its first frame is over.
    auto* late = Place("LateBar", ChangingAssets::type::Bar);
    auto* lateSprite = late->gameObject()->AddComponent<engine::SpriteRenderer>();
    Frames(1);
    EXPECT_EQ(lateSprite->sprite, "");
    // The flag turns true a frame before the sprite appears, so isSet must not be read as proof
    // that the place is dressed.
    EXPECT_TRUE(late->isSet) << "its first frame has ended";
    Frames(1);
    EXPECT_EQ(lateSprite->sprite, "sprites/check/bar.svg");
}

TEST_F(PlaceTest, AGonePlaceIsSkippedWithALineAndAMissingEntryKeepsTheLook) {
    Cafe(0);
    Entry(ChangingAssets::type::Cup).AssetObjectSprite = "sprites/check/cup.svg";
    std::erase_if(Town(0)->ChangeableAssets_,
                  [](auto& e) { return e.AssetType() == ChangingAssets::type::Bar; });
    // Created before the cup so that it is met first: if the dead place stopped the walk, the cup
    // would keep an empty sprite.
    auto* gone = Place("Gone", ChangingAssets::type::Cup);
    auto* cup = Place("Cup", ChangingAssets::type::Cup);
    auto* cupSprite = cup->gameObject()->AddComponent<engine::SpriteRenderer>();
    auto* bar = Place("BarWithoutLook", ChangingAssets::type::Bar);
    auto* barSprite = bar->gameObject()->AddComponent<engine::SpriteRenderer>();
    barSprite->sprite = "sprites/check/old.svg";
    engine::DestroyImmediate(gone->gameObject());
    log_.clear();
    ChangeableAssetPlace::UpdateAll(0);
    EXPECT_TRUE(LogHas("ChangeableAssetPlace: the component was not found"));
    EXPECT_EQ(cupSprite->sprite, "sprites/check/cup.svg") << "the places after it are still dressed";
    EXPECT_TRUE(LogHas("Asset <b><color=red>Bar</color></b> not found for BarWithoutLook"));
    EXPECT_EQ(barSprite->sprite, "sprites/check/old.svg");
}

TEST_F(ThemingTest, TableSpritesShowAgainAFifthOfASecondAfterEachEnable) {
    Cafe(1);
    auto* table = engine::GameObject::Create("SpriteTable");
    table->SetActive(false);
    auto* manager = table->AddComponent<ChangeableAssetComponentManager>();
    // One row. The outer list goes by town and the inner one by sub type, so in town 1 sub type B
    // gives cup_t1_b.svg, and sub type E runs past the two sprites there.
    ChangeableAssetCompLister cups{"cups",
                                   {{{"cup_t0_a.svg", "cup_t0_b.svg"}}, {{"cup_t1_a.svg", "cup_t1_b.svg"}}}};
    manager->Types_ = {cups};
    table->SetActive(true);
    Frames(1);
    ASSERT_EQ(ChangeableAssetComponentManager::Types().size(), 1u) << "published on its first frame";

    // Three of the rows have no sprite to offer, each for a different reason. They must come back
    // with their old sprite, not stay hidden or go blank.
    struct Case {
        const char* name;
        ChangeableAssetComponent::TypeID type;
        ChangeableAssetComponent::TypeSubID sub;
        const char* expected;
    } cases[] = {
        {"cup B", ChangeableAssetComponent::TypeID::CaffeeCupSprite, ChangeableAssetComponent::TypeSubID::B,
         "cup_t1_b.svg"},
        {"type None", ChangeableAssetComponent::TypeID::None, ChangeableAssetComponent::TypeSubID::A,
         "old.svg"},
        {"no such row", ChangeableAssetComponent::TypeID::Floor, ChangeableAssetComponent::TypeSubID::A,
         "old.svg"},
        {"no such sprite", ChangeableAssetComponent::TypeID::CaffeeCupSprite,
         ChangeableAssetComponent::TypeSubID::E, "old.svg"},
    };
    std::vector<engine::Handle<engine::SpriteRenderer>> sprites;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* go = engine::GameObject::Create("Cup");
        go->SetActive(false);
        auto* image = go->AddComponent<engine::ui::Image>();
        auto* sprite = go->AddComponent<engine::SpriteRenderer>();
        image->sprite = sprite->sprite = "old.svg";
        auto* comp = go->AddComponent<ChangeableAssetComponent>();
        comp->Type_ = c.type;
        comp->SubType_ = c.sub;
        go->SetActive(true);
        EXPECT_FALSE(image->enabled());
        EXPECT_FALSE(sprite->enabled());
        // 11 frames are still under the 0.2 s wait; two more make 13 frames, 0.217 s, just over
        // it.
        Frames(11);  // 0.183 s
        EXPECT_FALSE(sprite->enabled());
        Frames(2);
        EXPECT_TRUE(image->enabled());
        EXPECT_TRUE(sprite->enabled());
        EXPECT_EQ(image->sprite, c.expected);
        EXPECT_EQ(sprite->sprite, c.expected);
        sprites.push_back(sprite);
    }
    // On request, for a town given; a component whose scene is gone is skipped.
    auto* dead = engine::GameObject::Create("Dead");
    dead->AddComponent<engine::SpriteRenderer>();
    dead->AddComponent<ChangeableAssetComponent>();
    engine::DestroyImmediate(dead);
    // Town 0 is passed although the café is in town 1. The same hide and wait apply, so the sprite
    // is off at once and the new one shows after 13 frames.
    manager->LoadForAll(0);
    EXPECT_FALSE(sprites[0]->enabled());
    Frames(13);
    EXPECT_EQ(sprites[0]->sprite, "cup_t0_b.svg");
    EXPECT_EQ(sprites[1]->sprite, "old.svg");
}

TEST_F(ThemingTest, AvatarsCoinsAndTheCoinMaterialFollowTheCurrentTownOnEachEnable) {
    Cafe(0);
    using I = ChangeableImages::ImageType;
    // Pairs each image type with the World getter it must follow. The lambdas capture nothing, so
    // they convert to plain function pointers and fit in the table.
    const std::pair<I, std::string (*)(const World&)> images[] = {
        {I::smallAvatar, [](const World& w) { return w.SmallAvatarUpgraded(); }},
        {I::bigAvatar, [](const World& w) { return w.BigAvatarUpgraded(); }},
        {I::menu, [](const World& w) { return w.MenuAvatarUpgraded(); }},
        {I::coin, [](const World& w) { return w.Coin(); }},
        {I::coinStack, [](const World& w) { return w.CoinStack(); }},
        {I::coin2d, [](const World& w) { return w.Coin2d(); }},
        {I::coin2dGrey, [](const World& w) { return w.Coin2dGrey(); }},
    };
    for (int town : {0, 6}) {
        SwitchTown(town);
        const World& w = *Town(town);
        for (const auto& [type, field] : images) {
            SCOPED_TRACE("town " + std::to_string(town) + ", image type " +
                         std::to_string(static_cast<int>(type)));
            auto* go = engine::GameObject::Create("Icon");
            go->SetActive(false);
            auto* image = go->AddComponent<engine::ui::Image>();
            image->sprite = "old.svg";
            go->AddComponent<ChangeableImages>()->imageType_ = type;
            go->SetActive(true);
            Frames(1);
            EXPECT_FALSE(field(w).empty()) << "every town has this look";
            EXPECT_EQ(image->sprite, field(w));
        }
        auto* stack = engine::GameObject::Create("Stack");
        auto* sprite = stack->AddComponent<engine::SpriteRenderer>();
        stack->AddComponent<ChangeableSpriteRenderer>();
        auto* burst = engine::GameObject::Create("Burst");
        auto* particles = burst->AddComponent<engine::ParticleSystem>();
        burst->AddComponent<ChangeableMaterial>();
        Frames(1);
        EXPECT_EQ(sprite->sprite, w.CoinStack());
        EXPECT_EQ(particles->sprite, w.CoinMaterial());
    }
    // The avatars of two towns differ.
    EXPECT_NE(Town(0)->MenuAvatarUpgraded(), Town(6)->MenuAvatarUpgraded());
}

}  // namespace

namespace {

// A text with town-colour markup must carry the rewriter: the welcome greeting waits for the markup to
// be gone before it puts the manager's name in, and would wait for ever.
TEST(TownMarkupContent, EveryShippedTextWithTownMarkupCarriesTheRewriter) {
    namespace fs = std::filesystem;
    const fs::path content = CAFE_CONTENT_DIR;
    // With exceptions off, a file that cannot be read or parsed comes back as a discarded value.
    // That is not an object, so the term scan passes over it, and the walk over all content below
    // reports it.
    auto read = [](const fs::path& p) {
        std::ifstream in(p);
        return nlohmann::json::parse(in, nullptr, false);
    };
    // Terms whose translation, in any language, holds the markup.
    std::set<std::string> markedTerms;
    for (const auto& f : fs::directory_iterator(content / "i18n")) {
        const auto j = read(f.path());
        if (j.is_object() && j.contains("terms"))
            for (const auto& [term, text] : j["terms"].items())
                if (text.is_string() && text.get<std::string>().find("</tcol>") != std::string::npos)
                    markedTerms.insert(term);
    }
    int checked = 0;
    std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& o,
                                                                              const std::string& where) {
        if (!o.is_object()) return;
        // Both flags concern one object only: a rewriter on a parent or child does not count.
        bool marked = false, rewriter = false;
        for (const auto& c : o.value("components", nlohmann::json::array())) {
            const std::string type = c.value("type", "");
            const auto fields = c.value("fields", nlohmann::json::object());
            if (type == "Text" && fields.value("text", "").find("</tcol>") != std::string::npos)
                marked = true;
            // A localized text may hold plain text in the file and get its markup from a
            // translation, so its term counts as marked if any language has the tag.
            if (type == "LocalizedText" && markedTerms.count(fields.value("term", ""))) marked = true;
            if (type == "ChangeableRichText") rewriter = true;
        }
        const std::string path = where + "/" + o.value("name", "?");
        if (marked) {
            ++checked;
            EXPECT_TRUE(rewriter) << path << " shows town-colour markup without a ChangeableRichText";
        }
        for (const auto& child : o.value("children", nlohmann::json::array())) walk(child, path);
    };
    for (const auto& f : fs::recursive_directory_iterator(content)) {
        if (f.path().extension() != ".json") continue;
        const std::string rel = fs::relative(f.path(), content).string();
        const auto doc = read(f.path());
        // Every JSON file must parse, also those that are not walked; the first broken one ends
        // the case with its name.
        ASSERT_FALSE(doc.is_discarded()) << rel;
        // Scenes list their root objects under "objects", while a prefab file is itself one
        // object, so it goes to the walk directly.
        if (rel.rfind("scenes/", 0) == 0 && doc.is_object()) {
            for (const auto& o : doc.value("objects", nlohmann::json::array())) walk(o, rel);
        } else if (rel.rfind("prefabs/", 0) == 0) {
            walk(doc, rel);
        }
    }
    RecordProperty("marked texts", checked);
}

}  // namespace

namespace {

// The café is built once; each town re-dresses its floor, bar, tables, chairs and coins on the first frame.
TEST_F(ThemingTest, TheCafeTakesTheLookOfTheTownItOpensIn) {
    for (int town : {0, 2, 5}) {
        SCOPED_TRACE("town " + std::to_string(town));
        // The old engine goes first. Without this, the new one would be built while the old still
        // exists, as make_unique runs before the assignment drops it.
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{CAFE_CONTENT_DIR});
        Cafe(town);
        const World& w = *Town(town);
        // Tables not bought yet are inactive: look below the active root.
        auto find = [](const std::string& path) -> engine::GameObject* {
            // Each path used here has a slash. Without one, slash + 1 would wrap to 0 and the
            // whole path would be looked up below the root itself.
            const auto slash = path.find('/');
            auto* root = engine::GameObject::Find(path.substr(0, slash));
            engine::Transform* t = root ? root->transform().Find(path.substr(slash + 1)) : nullptr;
            return t ? t->gameObject() : nullptr;
        };
        auto spriteAt = [&](const char* path) -> std::string {
            auto* go = find(path);
            auto* sprite = go ? go->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr;
            return sprite ? sprite->sprite : "(none at " + std::string(path) + ")";
        };
        // A template's sprite goes before a plain sprite. The two fallback texts differ, so a
        // missing object and a missing entry cannot compare equal.
        auto look = [&](ChangingAssets::type t) -> std::string {
            const ChangingAssets* e = w.GetChangeableAsset(static_cast<int>(t));
            if (!e) return "(no look)";
            if (e->Asset().AssetObject)
                return e->Asset().AssetObject->GetComponent<engine::SpriteRenderer>()->sprite;
            return e->Asset().AssetObjectSprite;
        };
        EXPECT_EQ(spriteAt("Floor/Room"), look(ChangingAssets::type::floor));
        EXPECT_EQ(spriteAt("Floor/Bar"), look(ChangingAssets::type::Bar));
        EXPECT_EQ(spriteAt("Floor/Tables/Table0/Look"), look(ChangingAssets::type::table));
        EXPECT_EQ(spriteAt("Floor/Tables/Table3/SeatR/Chair"), look(ChangingAssets::type::hoker));
        auto* table = find("Floor/Tables/Table0/Look");
        ASSERT_NE(table, nullptr);
        // One child means that the town's model stands alone, with no earlier one left beside it.
        EXPECT_EQ(table->transform().childCount(), 1);
        // A table bought later shows the town's coins on its pile once it is enabled.
        find("Floor/Tables/Table0")->SetActive(true);
        Frames(2);
        EXPECT_EQ(spriteAt("Floor/Tables/Table0/MoneyPile/Stack0"), w.CoinStack());
        auto image = [&](const char* path) -> std::string {
            auto* go = find(path);
            auto* i = go ? go->GetComponent<engine::ui::Image>() : nullptr;
            return i ? i->sprite : "(none at " + std::string(path) + ")";
        };
        EXPECT_EQ(image("HUD/Counters/Left/Money/Icon"), w.Coin());
        EXPECT_EQ(image("HUD/Counters/Right/Menu/Icon"), w.MenuAvatarUpgraded());
    }
}

// The cake shop and its baker wear the town's dress; the stand too once it is owned there, grey before.
// The side businesses' screens show the town's building and stand, the stand's money with the town's
// coin; the daily gift's ribbons take the town's colours and its money gift the town's coin.
TEST_F(ThemingTest, TheSideBusinessesAndTheDailyGiftWearTheTownsLook) {
    using PopUpType = PopUpManager::PopUpType;
    for (int town : {0, 5}) {
        SCOPED_TRACE("town " + std::to_string(town));
        // Town 0 covers the stand not yet owned, with its grey shadow sprites, and town 5 the
        // owned one in the town's dress.
        const bool owned = town != 0;
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{CAFE_CONTENT_DIR});
        // A returning player, so that no welcome holds the screens back.
        GameProgress::set_CurrentCafe(town);
        GameProgress::SetWorldVisitedBefore();
        GameProgress::SetTutorialFinished(true);
        // Ownership is kept per town and set before the load, so that the café is dressed with it
        // in its first frames.
        GameProgress::SetCoffeeToGoBought(owned, town);
        Cafe(town);
        const World& w = *Town(town);
        auto look = [&](ChangingAssets::type t) {
            const ChangingAssets* e = w.GetChangeableAsset(static_cast<int>(t));
            return e ? e->Asset().AssetObjectSprite : "(no look)";
        };
        auto sprite = [](const std::string& path) {
            auto* go = cafe_test::Find(path);
            auto* r = go ? go->GetComponent<engine::SpriteRenderer>() : nullptr;
            return r ? r->sprite : "(none at " + path + ")";
        };
        // Gives the image itself, not its sprite, because the ribbon checks need its colour; null
        // when the object or its image is missing.
        auto image = [](const std::string& path) -> engine::ui::Image* {
            auto* go = cafe_test::Find(path);
            return go ? go->GetComponent<engine::ui::Image>() : nullptr;
        };
        using Kind = ChangingAssets::type;
        EXPECT_EQ(sprite("Floor/CakeShop/Model"), look(Kind::CakeShop));
        EXPECT_EQ(sprite("Floor/CakeShop/Baker"), look(Kind::CakeShopBaker));
        EXPECT_EQ(sprite("Floor/CoffeeToGo/Model"),
                  owned ? look(Kind::CoffeeToGo) : "sprites/daily/coffee_to_go_shadow.svg");
        EXPECT_EQ(sprite("Floor/CoffeeToGo/Cup"),
                  owned ? look(Kind::CoffeeToGoCup) : "sprites/daily/ctg_cup_shadow.svg");

        PopUpManager::Open(PopUpType::coffeeToGo);
        Frames(30);
        ASSERT_TRUE(PopUpManager::IsPopUpOpened(PopUpType::coffeeToGo));
        ASSERT_NE(image("Screens/PopUps/CoffeeToGo/Window/Money/Icon"), nullptr);
        EXPECT_EQ(image("Screens/PopUps/CoffeeToGo/Window/Money/Icon")->sprite, w.Coin());
        EXPECT_EQ(image("Screens/PopUps/CoffeeToGo/Window/Art")->sprite, look(Kind::CoffeeToGo));
        // Each screen is closed and given half a second before the next opens, so one cannot hold
        // back or cover the next.
        PopUpManager::CloseAll();
        Frames(30);
        PopUpManager::Open(PopUpType::cakeShop);
        Frames(30);
        ASSERT_TRUE(PopUpManager::IsPopUpOpened(PopUpType::cakeShop));
        EXPECT_EQ(image("Screens/PopUps/CakeShopScreen/Window/Art")->sprite, look(Kind::CakeShop));
        PopUpManager::CloseAll();
        Frames(30);

        PopUpManager::Open(PopUpType::dailyReward);
        Frames(30);
        const std::string row = "Screens/PopUps/DailyReward/Section/Window/";
        ASSERT_NE(image(row + "Header"), nullptr);
        EXPECT_EQ(image(row + "Header")->color, w.RibbonMask());
        EXPECT_EQ(image(row + "LastGift/Ribbon")->color, w.RibbonMask());
        auto* gift = dynamic_cast<DailyGift*>(PopUpManager::GetPopUpWidget(PopUpType::dailyReward));
        ASSERT_NE(gift, nullptr);
        ASSERT_NE(gift->Tile(1), nullptr);
        // The coin is expected only on a money gift, so this stops the case if gift 1 becomes
        // something else.
        ASSERT_EQ(gift->Gifts_[1].Reward_.Type, GiftOption::GiftTypes::Money);
        EXPECT_EQ(gift->Tile(1)->GiftIcon_->sprite, w.Coin());
        PopUpManager::CloseAll();
        Frames(30);
    }
}

}  // namespace
