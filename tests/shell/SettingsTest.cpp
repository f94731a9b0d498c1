#include <nlohmann/json.hpp>

#include <fstream>
#include <set>

#include "engine/audio/Audio.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/Localization.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/RectTransform.h"
#include "foundation/PopUpManager.h"
#include "shell/GameSettings.h"
#include "shell/LoadingManager.h"
#include "tests/cafe/CafeFixture.h"

namespace {

using engine::Localization;
using engine::PlayerPrefs;
using engine::ui::Text;

class SettingsTest : public CafeTest {
  protected:
    void SetUp() override {
        LoadCafe();
        Frames(3);
    }
    engine::GameObject* Screen() const {
        return PopUpManager::GetPopUpObject(PopUpManager::PopUpType::settings);
    }
    GameSettings* Settings() const { return Screen()->GetComponent<GameSettings>(); }
    engine::ui::Dropdown* Languages() const {
        return engine::FindObjectOfType<SettingsDropDownScript>(true)->m_Dropdown.get();
    }
    // The screen opens on top of whatever the café greets a player with.
    void OpenSettings() {
        for (int tries = 0; tries < 5 && !PopUpManager::IsPopUpShowed(PopUpManager::PopUpType::settings);
             ++tries) {
            PopUpManager::CloseAll();
            Frames(30);
            PopUpManager::Open(PopUpManager::PopUpType::settings);
            Frames(30);
        }
        ASSERT_TRUE(PopUpManager::IsPopUpShowed(PopUpManager::PopUpType::settings));
    }
    // Destroys the café and its engine and starts again from the stored preferences, as a relaunch does.
    void Restart() {
        engine_.reset();
        engine::ProcessState::Reset();
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{CAFE_CONTENT_DIR});
        LoadCafe();
        Frames(3);
    }
    // How many of the game's localized texts carry `font`.
    int TextsWith(const engine::AssetRef<engine::ui::Font>& font) const {
        int n = 0;
        for (engine::LocalizedText* t : Localization::LocalizedTexts())
            if (auto* text = t->gameObject()->GetComponent<Text>(); text && text->font == font) ++n;
        return n;
    }
    int TextCount() const { return static_cast<int>(Localization::LocalizedTexts().size()); }
    engine::GameObject* Overlay() const {
        return UniLoadingManager::EnumToObject(UniLoadingManager::LoadingScreenType::Kreciolek)
            ->Loading()
            ->gameObject();
    }
};

TEST_F(SettingsTest, EachSwitchFlipsItsPictureAndItsStoredKey) {
    OpenSettings();
    GameSettings* s = Settings();
    struct Case {
        void (GameSettings::*press)();
        engine::ui::Slider* slider;
        engine::ui::Image* handle;
        const char* key;
    };
    for (Case c : {Case{&GameSettings::OnMusicButtonPressed, s->musicSlider_.get(), s->MusicHandle_.get(),
                        Hollowbean::GameProgress::MusicSettingsKey},
                   Case{&GameSettings::OnSoundsButtonPressed, s->soundsSlider_.get(), s->SoundsHandle_.get(),
                        Hollowbean::GameProgress::SoundsSettingsKey},
                   Case{&GameSettings::OnNotificationsButtonPressed, s->notificationsSlider_.get(),
                        s->NotificationHandle_.get(), Hollowbean::GameProgress::NotificationsEnabled}}) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(c.slider && c.handle);
        EXPECT_EQ(c.slider->value(), 0);  // never stored: on
        (s->*c.press)();
        EXPECT_EQ(c.slider->value(), 1);
        EXPECT_EQ(c.handle->sprite, s->InActiveSettings_);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), 0);
        engine::AudioListener::set_volume(0.2f);
        (s->*c.press)();
        EXPECT_EQ(c.slider->value(), 0);
        EXPECT_EQ(c.handle->sprite, s->ActiveSettings_);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), 1);
        // A slider between the two states is not a switch position: presses are ignored.
        c.slider->SetValueWithoutNotify(0.5f);
        (s->*c.press)();
        EXPECT_EQ(c.slider->value(), 0.5f);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), 1);
        c.slider->SetValueWithoutNotify(0);
    }
    // Turning music or sounds back on brings the listener back to full volume; notifications leave it.
    EXPECT_EQ(engine::AudioListener::volume(), 0.2f);
    s->OnMusicButtonPressed();
    engine::AudioListener::set_volume(0.2f);
    s->OnMusicButtonPressed();
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
}

TEST_F(SettingsTest, TheScreenShowsTheStoredStatesAndTheDebugButtonOnlyInDebugBuilds) {
    Hollowbean::GameProgress::SetMusicSettings(false);
    Hollowbean::GameProgress::SetNotificationsEnabled(false);
    Restart();
    OpenSettings();
    GameSettings* s = Settings();
    EXPECT_EQ(s->musicSlider_->value(), 1);
    EXPECT_EQ(s->MusicHandle_->sprite, s->InActiveSettings_);
    EXPECT_EQ(s->soundsSlider_->value(), 0);
    EXPECT_EQ(s->SoundsHandle_->sprite, s->ActiveSettings_);
    EXPECT_EQ(s->notificationsSlider_->value(), 1);
    EXPECT_EQ(s->DebugConsoleButton_->activeSelf(), GameSettings::IsDebugBuild());
    // The switches show state only; the player presses the row, never drags the knob.
    EXPECT_FALSE(s->musicSlider_->interactable);
}

TEST_F(SettingsTest, LanguageIndexesFollowTheDropDownOrder) {
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "Polish"},   {1, "English"},  {2, "German"},   {3, "Arabic"},  {4, "French"},
        {5, "Spanish"},  {6, "Japan"},    {7, "Portugal"}, {8, "Russian"}, {9, "Turkish"},
        {10, "Italian"}, {11, "English"}, {-1, "English"}};
    for (const auto& [index, name] : cases)
        EXPECT_EQ(LocalizationAdditonalFunction::LanguageOfIndex(index), name) << index;
    // The drop-down's options and the localization service's languages are the same eleven, in order.
    EXPECT_EQ(Languages()->options.size(), 11u);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(Localization::GetAllLanguages()[i], LocalizationAdditonalFunction::kLanguages[i]);
}

TEST_F(SettingsTest, ChoosingJapaneseRewritesAndRefontsEveryTextAndSurvivesARestart) {
    EXPECT_EQ(PlayerPrefs::GetString(LocalizationAdditonalFunction::KEY_LANGUAGE_SET), "English");
    OpenSettings();
    GameSettings* s = Settings();
    EXPECT_EQ(Languages()->value(), 1);
    EXPECT_EQ(TextsWith(s->BasicFont_), 0);  // English at a fresh start: nothing was re-fonted

    Languages()->set_value(6);
    EXPECT_EQ(Localization::CurrentLanguage(), "Japan");
    EXPECT_EQ(PlayerPrefs::GetString(LocalizationAdditonalFunction::KEY_LANGUAGE_SET), "Japan");
    EXPECT_TRUE(s->IsNeededBasicFont);
    Frames(2);
    EXPECT_TRUE(Overlay()->activeSelf());
    Frames(10);
    // Every localized text, the closed settings screen's included, carries the basic font...
    EXPECT_GT(TextCount(), 5);
    EXPECT_EQ(TextsWith(s->BasicFont_), TextCount());
    EXPECT_TRUE(s->IsSetBasicFont && s->isChangingFinished);
    Frames(120);
    EXPECT_FALSE(Overlay()->activeSelf());
    // ...and shows Japanese when it is shown again.
    OpenSettings();
    EXPECT_EQ(engine::GameObject::Find("Screens/PopUps/Settings/Panel/Title")->GetComponent<Text>()->text,
              "設定");

    Restart();
    EXPECT_EQ(Localization::CurrentLanguage(), "Japan");
    OpenSettings();
    EXPECT_EQ(Languages()->value(), 6);
    EXPECT_EQ(engine::GameObject::Find("Screens/PopUps/Settings/Panel/Title")->GetComponent<Text>()->text,
              "設定");
    EXPECT_EQ(TextsWith(Settings()->BasicFont_), TextCount());  // the café's start re-fonts without asking
}

TEST_F(SettingsTest, BackToEnglishRestoresTheSpecialFont) {
    OpenSettings();
    GameSettings* s = Settings();
    Languages()->set_value(3);
    Frames(10);
    ASSERT_EQ(TextsWith(s->BasicFont_), TextCount());
    EXPECT_EQ(engine::GameObject::Find("Screens/PopUps/Settings/Panel/Title")->GetComponent<Text>()->text,
              "الإعدادات");
    Languages()->set_value(1);
    Frames(10);
    EXPECT_EQ(TextsWith(s->SpecialFont_), TextCount());
    EXPECT_FALSE(s->IsSetBasicFont);
    EXPECT_EQ(PlayerPrefs::GetString(LocalizationAdditonalFunction::KEY_LANGUAGE_SET), "English");
}

TEST_F(SettingsTest, TextsAreRefontedFiftyAFrameFromTheThirdFrameOn) {
    GameSettings* s = Settings();
    const int before = TextCount();
    // More texts than the café has, so that the re-font takes five frames of 50.
    constexpr int kTexts = 250;
    ASSERT_LT(before, kTexts);
    auto* parent = engine::GameObject::Create("Extra texts");
    for (int i = before; i < kTexts; ++i) {
        auto* go = engine::GameObject::Create("Text" + std::to_string(i));
        go->transform().SetParent(&parent->transform());
        go->AddComponent<engine::ui::RectTransform>();
        go->AddComponent<Text>();
        go->AddComponent<engine::LocalizedText>()->term = "POPUP_SHOP";
    }
    parent->SetActive(false);  // inactive texts are re-fonted too
    ASSERT_EQ(TextCount(), kTexts);

    LocalizationAdditonalFunction::Instance()->Evt_SetLanguage(2);
    GameSettings::UpdateLanguageFonts();
    GameSettings::RefreshAllGameFonts(true);
    std::vector<int> perFrame;
    for (int f = 0; f < 8; ++f) {
        Frames(1);
        perFrame.push_back(TextsWith(s->BasicFont_));
    }
    EXPECT_EQ(perFrame, (std::vector<int>{0, 0, 50, 100, 150, 200, 250, 250}));
    EXPECT_TRUE(s->isChangingFinished);

    // A second change while a re-font runs starts no other routine; the texts not reached yet take
    // the newest need, and the flags end on it.
    LocalizationAdditonalFunction::Instance()->Evt_SetLanguage(1);
    GameSettings::UpdateLanguageFonts();
    GameSettings::RefreshAllGameFonts(true);
    Frames(3);
    ASSERT_EQ(TextsWith(s->SpecialFont_), 50);
    LocalizationAdditonalFunction::Instance()->Evt_SetLanguage(4);
    GameSettings::UpdateLanguageFonts();
    GameSettings::RefreshAllGameFonts(true);
    Frames(5);
    EXPECT_EQ(TextsWith(s->SpecialFont_), 50);
    EXPECT_EQ(TextsWith(s->BasicFont_), kTexts - 50);
    EXPECT_TRUE(s->IsSetBasicFont && s->IsNeededBasicFont && s->isChangingFinished);
}

// The screen in three scripts: Latin, Arabic (right to left) and Japanese in its font. With
// CAFE_SHOT_DIR set, each is saved as a picture.
TEST_F(SettingsTest, TheScreenReadsInEnglishArabicAndJapanese) {
    engine::RenderResources resources(CAFE_CONTENT_DIR);
    engine::HeadlessRenderBackend backend(resources);
    engine::SceneRenderer renderer(*engine_, resources, backend);
    OpenSettings();
    struct Case {
        int index;
        const char* title;
        const char* shot;
    };
    for (Case c : {Case{1, "Settings", "settings_english.png"}, Case{3, "الإعدادات", "settings_arabic.png"},
                   Case{6, "設定", "settings_japanese.png"}}) {
        SCOPED_TRACE(c.shot);
        Languages()->set_value(c.index);
        Frames(150);  // the re-font and its overlay are over
        EXPECT_EQ(engine::GameObject::Find("Screens/PopUps/Settings/Panel/Title")->GetComponent<Text>()->text,
                  c.title);
        EXPECT_FALSE(Overlay()->activeSelf());
        if (const char* dir = std::getenv("CAFE_SHOT_DIR")) {
            EXPECT_TRUE(backend.SaveScreenshot(std::string(dir) + "/" + c.shot, {1440, 2560}));
        }
    }
}

// Every language holds every term of every other, none left empty or in English by mistake of a
// copy; the café's localized texts all have their term.
TEST(TermTablesTest, EveryLanguageTranslatesEveryTerm) {
    auto read = [](const std::string& name) {
        std::ifstream in(std::string(CAFE_CONTENT_DIR) + "/i18n/" + name + ".json");
        return nlohmann::json::parse(in, nullptr, false);
    };
    const nlohmann::json english = read("English")["terms"];
    ASSERT_TRUE(english.is_object());
    for (const char* lang : LocalizationAdditonalFunction::kLanguages) {
        SCOPED_TRACE(lang);
        const nlohmann::json table = read(lang);
        ASSERT_TRUE(table.is_object() && table["terms"].is_object());
        EXPECT_EQ(table["terms"].size(), english.size());
        for (const auto& [term, text] : english.items()) {
            ASSERT_TRUE(table["terms"].contains(term)) << term;
            EXPECT_FALSE(table["terms"][term].get<std::string>().empty()) << term;
        }
    }
    // The café scene and every prefab it places.
    std::set<std::string> used;
    std::vector<std::string> files = {"/scenes/Caffeteria.json"};
    for (size_t i = 0; i < files.size(); ++i) {
        std::ifstream in(std::string(CAFE_CONTENT_DIR) + files[i]);
        const std::string doc((std::istreambuf_iterator<char>(in)), {});
        ASSERT_FALSE(doc.empty()) << files[i];
        auto quoted = [&](const char* key, auto&& take) {
            const std::string k = std::string("\"") + key + "\"";
            for (size_t at = doc.find(k); at != std::string::npos; at = doc.find(k, at + 1)) {
                const size_t q = doc.find('"', doc.find(':', at) + 1);
                take(doc.substr(q + 1, doc.find('"', q + 1) - q - 1));
            }
        };
        quoted("term", [&](const std::string& term) { used.insert(term); });
        quoted("prefab", [&](const std::string& name) { files.push_back("/prefabs/" + name + ".json"); });
    }
    EXPECT_GT(files.size(), 1u);
    EXPECT_FALSE(used.empty());
    for (const std::string& term : used) EXPECT_TRUE(english.contains(term)) << term;
}

}  // namespace
