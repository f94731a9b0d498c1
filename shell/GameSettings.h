#pragma once
#include <functional>
#include <string>

#include "engine/core/Descriptor.h"
#include "engine/core/EventList.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/PopUpWidget.h"

// The settings screen: music, sounds and notifications switches (slider 0 = on, 1 = off), the
// debug-panel button of debug builds, and the font switch of the localized texts: one font for
// English, another for every other language, swapped 50 texts a frame.
class GameSettings : public PopUpWidget {
    ENGINE_COMPONENT(GameSettings)
  public:
    engine::Handle<engine::ui::Slider> musicSlider_;
    engine::Handle<engine::ui::Slider> soundsSlider_;
    engine::Handle<engine::ui::Slider> notificationsSlider_;
    std::string ActiveSettings_;    // handle picture of a switch that is on
    std::string InActiveSettings_;  // and of one that is off
    engine::Handle<engine::ui::Image> MusicHandle_;
    engine::Handle<engine::ui::Image> SoundsHandle_;
    engine::Handle<engine::ui::Image> NotificationHandle_;
    engine::Handle<engine::GameObject> DebugConsoleButton_;
    engine::AssetRef<engine::ui::Font> BasicFont_;    // every language but English
    engine::AssetRef<engine::ui::Font> SpecialFont_;  // English

    bool IsSetBasicFont = false;
    bool IsNeededBasicFont = true;
    bool isChangingFinished = true;

    static constexpr int kTextsPerFrame = 50;

    void Awake() override;

    void OnMusicButtonPressed();
    void OnSoundsButtonPressed();
    void OnNotificationsButtonPressed();
    void OpenDebugConsole();
    void SetMusicValuesAtStart();
    void SetSoundsValuesAtStart();
    void SetNotificationsValuesAtStart();

    static void UpdateLanguageFonts();
    static void RefreshAllGameFonts(bool showLoading = true);
    engine::Routine RefreshFonts(bool showLoading);
    // True while the fonts do not match yet: the overlay's wait condition.
    bool IsFontsMaching() const { return IsSetBasicFont != IsNeededBasicFont; }

    static bool IsDebugBuild();

    using AudioSettingsListener = std::function<void(bool isItMusic, bool isActive)>;
    static void AddAudioSettingsListener(engine::ListenerId id, AudioSettingsListener fn);
    static void RemoveAudioSettingsListener(const engine::ListenerId& id);
    static bool HasAudioSettingsListeners();
    static void OnAudioSettingsChange(bool isItMusic, bool isActive);

  private:
    void ShowStored(bool on, engine::ui::Slider* slider, engine::ui::Image* handle);
    // Flips a music or sounds switch; false when its value is neither 0 nor 1.
    void ToggleAudio(bool isItMusic, engine::ui::Slider* slider, engine::ui::Image* handle);
};

// Drop-down index to language name and back, and the "LanguageSet" record.
class LocalizationAdditonalFunction : public engine::Component {
    ENGINE_COMPONENT(LocalizationAdditonalFunction)
  public:
    static constexpr const char* KEY_LANGUAGE_SET = "LanguageSet";
    static constexpr int kLanguageCount = 11;
    // In drop-down order.
    static const char* const kLanguages[kLanguageCount];

    std::string languageSet_ = "English";

    void Awake() override;
    void CheckLanguageSettings();
    void Evt_SetLanguage(int DropDownValue);
    int GetLangugageIndex() const;
    void LocalizeCityName(engine::ui::Text* aText) const;

    static std::string LanguageOfIndex(int index);
    static LocalizationAdditonalFunction* Instance();
};

// The language drop-down of the settings screen.
class SettingsDropDownScript : public engine::Component {
    ENGINE_COMPONENT(SettingsDropDownScript)
  public:
    engine::Handle<engine::ui::Dropdown> m_Dropdown;

    void Awake() override;
    void Start() override;
    void DropdownValueChanged(engine::ui::Dropdown* change);
};

// The cog on the café screen that opens the settings screen.
class SettingsButton : public engine::Component {
    ENGINE_COMPONENT(SettingsButton)
  public:
    void OpenSettings();
};
