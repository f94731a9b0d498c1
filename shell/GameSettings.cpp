/*
 * Backs the settings popup, the language drop-down and the button that opens the popup. The
 * sliders serve as switches: 0 is on, 1 is off, and a press reads the slider to learn which state
 * it has to flip. Audio changes go out to registered listeners, notification changes straight to
 * their manager. A language change runs in a fixed order: the language is set and saved, the font
 * it needs is worked out, and a routine then swaps the fonts over several frames.
 */
#include "shell/GameSettings.h"

#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/DebugConsole.h"
#include "engine/platform/Localization.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/CaffeeReferences.h"
#include "foundation/DDebug.h"
#include "services/notifications/NotificationsManager.h"
#include "shell/LoadingManager.h"

ENGINE_DESCRIBE(GameSettings, PopUpWidget, ENGINE_FIELD(musicSlider_), ENGINE_FIELD(soundsSlider_),
                ENGINE_FIELD(notificationsSlider_), ENGINE_FIELD(ActiveSettings_),
                ENGINE_FIELD(InActiveSettings_), ENGINE_FIELD(MusicHandle_), ENGINE_FIELD(SoundsHandle_),
                ENGINE_FIELD(NotificationHandle_), ENGINE_FIELD(DebugConsoleButton_),
                ENGINE_FIELD(BasicFont_), ENGINE_FIELD(SpecialFont_), ENGINE_METHOD(OnMusicButtonPressed),
                ENGINE_METHOD(OnSoundsButtonPressed), ENGINE_METHOD(OnNotificationsButtonPressed),
                ENGINE_METHOD(OpenDebugConsole))

ENGINE_DESCRIBE(LocalizationAdditonalFunction, engine::Component, ENGINE_FIELD(languageSet_))

ENGINE_DESCRIBE(SettingsDropDownScript, engine::Component, ENGINE_FIELD(m_Dropdown))

namespace {
struct SettingsListeners {
    std::vector<std::pair<engine::ListenerId, GameSettings::AudioSettingsListener>> list;
};
}  // namespace

// ---- settings screen ----

void GameSettings::Awake() {
    PopUpWidget::Awake();
    SetMusicValuesAtStart();
    SetSoundsValuesAtStart();
    SetNotificationsValuesAtStart();
    if (DebugConsoleButton_) DebugConsoleButton_->SetActive(IsDebugBuild());
}

bool GameSettings::IsDebugBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

// A stored true puts the slider at 0 with the active sprite. The value is set without notifying,
// so showing a state is not taken for a change.
void GameSettings::ShowStored(bool on, engine::ui::Slider* slider, engine::ui::Image* handle) {
    if (slider) slider->SetValueWithoutNotify(on ? 0.0f : 1.0f);
    if (handle) handle->sprite = on ? ActiveSettings_ : InActiveSettings_;
}

void GameSettings::SetMusicValuesAtStart() {
    ShowStored(Hollowbean::GameProgress::GetMusicSettings(), musicSlider_.get(), MusicHandle_.get());
}
void GameSettings::SetSoundsValuesAtStart() {
    ShowStored(Hollowbean::GameProgress::GetSoundsSettings(), soundsSlider_.get(), SoundsHandle_.get());
}
void GameSettings::SetNotificationsValuesAtStart() {
    ShowStored(Hollowbean::GameProgress::GetNotificationsEnabled(), notificationsSlider_.get(),
               NotificationHandle_.get());
}

void GameSettings::ToggleAudio(bool isItMusic, engine::ui::Slider* slider, engine::ui::Image* handle) {
    if (!slider) return;
    // Exact comparison works because this class writes only 0 and 1; a value in between matches
    // neither branch and the press does nothing. With music on, a press sends (true, false) to the
    // listeners and moves the slider to 1.
    const float v = slider->value();
    if (v == 0.0f) {
        if (HasAudioSettingsListeners()) OnAudioSettingsChange(isItMusic, false);
        slider->SetValueWithoutNotify(1);
        if (handle) handle->sprite = InActiveSettings_;
    } else if (v == 1.0f) {
        if (HasAudioSettingsListeners()) OnAudioSettingsChange(isItMusic, true);
        slider->SetValueWithoutNotify(0);
        if (handle) handle->sprite = ActiveSettings_;
        // A fade may have left the listener low; a switched-on sound is heard at once.
        engine::AudioListener::set_volume(1);
    }
}

void GameSettings::OnMusicButtonPressed() {
    ToggleAudio(true, musicSlider_.get(), MusicHandle_.get());
}
void GameSettings::OnSoundsButtonPressed() {
    ToggleAudio(false, soundsSlider_.get(), SoundsHandle_.get());
}

void GameSettings::OnNotificationsButtonPressed() {
    engine::ui::Slider* slider = notificationsSlider_.get();
    if (!slider) return;
    // Without a manager the slider and sprite still move, but nothing is enabled or disabled.
    NotificationsManager* notifications =
        CaffeeReferences::Instance() ? CaffeeReferences::Instance()->NotificationsManager() : nullptr;
    const float v = slider->value();
    if (v == 0.0f) {
        slider->SetValueWithoutNotify(1);
        if (NotificationHandle_) NotificationHandle_->sprite = InActiveSettings_;
        if (notifications) notifications->SetDisabled();
    } else if (v == 1.0f) {
        slider->SetValueWithoutNotify(0);
        if (NotificationHandle_) NotificationHandle_->sprite = ActiveSettings_;
        if (notifications) notifications->SetEnabled();
    }
}

void GameSettings::OpenDebugConsole() {
    if (!IsDebugBuild()) return;
    engine::DebugConsole::ShowPanel();
}

namespace {
GameSettings* SettingsScreen() {
    auto* screen =
        dynamic_cast<GameSettings*>(PopUpManager::GetPopUpWidget(PopUpManager::PopUpType::settings));
    // The cast gives null for a null popup as well as for one of another class, so both cases log
    // this message. Callers have to test the result.
    if (!screen)
        Korvel::Helpers::DDebug::LogError("the popup registered as settings is not a GameSettings",
                                          "Settings");
    return screen;
}
}  // namespace

// Only notes which font is needed: false for English, true for every other language.
// RefreshAllGameFonts has to follow before the texts change.
void GameSettings::UpdateLanguageFonts() {
    if (GameSettings* s = SettingsScreen())
        s->IsNeededBasicFont = engine::Localization::CurrentLanguage() != "English";
}

void GameSettings::RefreshAllGameFonts(bool showLoading) {
    GameSettings* s = SettingsScreen();
    Hollowbean::GameManager* gm = Hollowbean::GameManager::Instance();
    if (!s || !gm) return;
    gm->StartCoroutine(s->RefreshFonts(showLoading));
}

engine::Routine GameSettings::RefreshFonts(bool showLoading) {
    // Ends at once when another run is under way or the needed font is already set: once the basic
    // font is in place, going from Polish to German changes nothing.
    if (!isChangingFinished || IsNeededBasicFont == IsSetBasicFont) co_return;
    // Lowered before the first wait, so that a second call made while this one is suspended stops
    // at the guard above.
    isChangingFinished = false;
    co_await engine::NextFrame();
    if (showLoading) {
        UniLoadingManager::Load(
            UniLoadingManager::LoadingScreenType::Kreciolek, nullptr,
            [self = engine::Handle<GameSettings>(this)] { return self && self->IsFontsMaching(); }, nullptr);
    }
    // The loop spans several frames and texts can be destroyed in between, so handles are kept and
    // each is tested again before use.
    std::vector<engine::Handle<engine::LocalizedText>> texts;
    for (engine::LocalizedText* t : engine::Localization::LocalizedTexts()) texts.emplace_back(t);
    co_await engine::NextFrame();
    for (size_t i = 0; i < texts.size(); ++i) {
        // Spreads the work: a new frame is awaited before text 0 and again at each further
        // multiple of kTextsPerFrame. Texts that are gone still count towards their batch.
        if (i % kTextsPerFrame == 0) co_await engine::NextFrame();
        if (!texts[i]) continue;
        if (auto* text = texts[i]->gameObject()->GetComponent<engine::ui::Text>())
            text->font = IsNeededBasicFont ? BasicFont_ : SpecialFont_;
    }
    // Recorded only after the last text, because the guard compares against it. If the flag below
    // were not raised again, later calls would all end at that guard.
    IsSetBasicFont = IsNeededBasicFont;
    isChangingFinished = true;
}

void GameSettings::AddAudioSettingsListener(engine::ListenerId id, AudioSettingsListener fn) {
    auto& l = engine::ProcessState::Get<SettingsListeners>().list;
    // Adding under an id already present replaces the old callback and moves it to the end of the
    // calling order, so no id is called twice for one event.
    RemoveAudioSettingsListener(id);
    l.emplace_back(std::move(id), std::move(fn));
}

void GameSettings::RemoveAudioSettingsListener(const engine::ListenerId& id) {
    auto& l = engine::ProcessState::Get<SettingsListeners>().list;
    std::erase_if(l, [&](const auto& e) { return e.first == id; });
}

bool GameSettings::HasAudioSettingsListeners() {
    return !engine::ProcessState::Get<SettingsListeners>().list.empty();
}

void GameSettings::OnAudioSettingsChange(bool isItMusic, bool isActive) {
    // A copy: a listener may remove itself while the event runs.
    auto l = engine::ProcessState::Get<SettingsListeners>().list;
    // As the loop runs over the copy, a listener removed during the event can still get this call,
    // and one added during it waits for the next.
    for (auto& [id, fn] : l) fn(isItMusic, isActive);
}

// ---- languages ----

const char* const LocalizationAdditonalFunction::kLanguages[kLanguageCount] = {
    "Polish", "English",  "German",  "Arabic",  "French", "Spanish",
    "Japan",  "Portugal", "Russian", "Turkish", "Italian"};

// The index is the drop-down's option number, so the order of kLanguages has to match the order of
// the options.
std::string LocalizationAdditonalFunction::LanguageOfIndex(int index) {
    if (index < 0 || index >= kLanguageCount) return "English";
    return kLanguages[index];
}

LocalizationAdditonalFunction* LocalizationAdditonalFunction::Instance() {
    return engine::FindObjectOfType<LocalizationAdditonalFunction>();
}

void LocalizationAdditonalFunction::Awake() {
    CheckLanguageSettings();
}

void LocalizationAdditonalFunction::CheckLanguageSettings() {
    // With no record yet, the current language is stored as the choice; later runs read it back. A
    // stored name the service does not have is kept in languageSet_ but not applied.
    if (engine::PlayerPrefs::HasKey(KEY_LANGUAGE_SET)) {
        languageSet_ = engine::PlayerPrefs::GetString(KEY_LANGUAGE_SET, "");
        // The localization service keeps no language of its own across a restart: the record is
        // what brings the player's choice back.
        if (engine::Localization::HasLanguage(languageSet_))
            engine::Localization::SetCurrentLanguage(languageSet_);
    } else {
        engine::PlayerPrefs::SetString(KEY_LANGUAGE_SET, engine::Localization::CurrentLanguage());
        languageSet_ = engine::Localization::CurrentLanguage();
    }
}

void LocalizationAdditonalFunction::Evt_SetLanguage(int DropDownValue) {
    const std::string name = LanguageOfIndex(DropDownValue);
    engine::Localization::SetCurrentLanguage(name);
    engine::PlayerPrefs::SetString(KEY_LANGUAGE_SET, name);
}

int LocalizationAdditonalFunction::GetLangugageIndex() const {
    const std::string& current = engine::Localization::CurrentLanguage();
    for (int i = 0; i < kLanguageCount; ++i)
        if (current == kLanguages[i]) return i;
    // A language outside the table is shown as entry 1, English, the same fallback LanguageOfIndex
    // uses.
    return 1;
}

void LocalizationAdditonalFunction::LocalizeCityName(engine::ui::Text* aText) const {
    if (!aText) return;
    static const std::pair<const char*, const char*> kCities[] = {
        {"New York", "CITY_NAME_NEWYORK"}, {"Tokyo", "CITY_NAME_TOKYO"}, {"London", "CITY_NAME_LONDON"},
        {"Rome", "CITY_NAME_ROME"},        {"Paris", "CITY_NAME_PARIS"}, {"Moscow", "CITY_NAME_MOSCOW"}};
    // Starts as the label's own text, so a city outside the table is looked up under that text.
    // "Tokyo" turns into CITY_NAME_TOKYO; the label has to hold the English name at the call,
    // since the rows are compared with that.
    std::string term = aText->text;
    for (const auto& [name, key] : kCities)
        if (aText->text == name) term = key;
    aText->text = engine::Localization::GetTranslation(term);
}

// ---- drop-down ----

void SettingsDropDownScript::Awake() {
    LocalizationAdditonalFunction* lang = LocalizationAdditonalFunction::Instance();
    // Set without notifying, so preselecting the current language is not taken for a choice by the
    // player. With no localization component found it shows option 1, English.
    if (m_Dropdown) m_Dropdown->SetValueWithoutNotify(lang ? lang->GetLangugageIndex() : 1);
}

void SettingsDropDownScript::Start() {
    if (!m_Dropdown) return;
    m_Dropdown->onValueChanged.AddListener({id(), "language"},
                                           [self = engine::Handle<SettingsDropDownScript>(this)](int) {
                                               if (self) self->DropdownValueChanged(self->m_Dropdown.get());
                                           });
}

void SettingsDropDownScript::DropdownValueChanged(engine::ui::Dropdown* change) {
    if (!change) return;
    // The order matters: UpdateLanguageFonts reads the current language, so that must be set
    // first, and the refresh then compares the font needed with the one in place. Going from
    // English to Polish makes the basic font the needed one, and the texts are switched to it.
    if (LocalizationAdditonalFunction* lang = LocalizationAdditonalFunction::Instance())
        lang->Evt_SetLanguage(change->value());
    GameSettings::UpdateLanguageFonts();
    GameSettings::RefreshAllGameFonts(true);
}

// ---- the café's settings button ----

ENGINE_DESCRIBE(SettingsButton, engine::Component, ENGINE_METHOD(OpenSettings))

void SettingsButton::OpenSettings() {
    PopUpManager::Open(PopUpManager::PopUpType::settings);
}
