/*
 * Colours parts of a UI text by rewriting its string with colour tags. One component converts
 * markup already in the text and repeats this after a language change; the other wraps listed
 * words, starting from a saved copy. Each class has its own town index in process state, so
 * setting one does not affect the other. Without a town the colour is empty and the town-coloured
 * parts stay as they were.
 */
#include "shell/ChangeableRichText.h"

#include "cafe/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Text.h"
#include "features/towns/World.h"
#include "shell/TownLook.h"

ENGINE_DESCRIBE_RECORD(ChangeableTextObject, ENGINE_FIELD(functionToApply_), ENGINE_FIELD(colorToPaintWord_),
                       ENGINE_FIELD(wordToChange_), ENGINE_FIELD(indexOfChangeableWord_))
ENGINE_DESCRIBE(ChangeableRichText, engine::Component, ENGINE_FIELD(ChangeableTextContent_),
                ENGINE_FIELD(LastLanguage_), ENGINE_METHOD(SetTownColors), ENGINE_METHOD(SetColors))
ENGINE_DESCRIBE(ChangeableTextColor, engine::Component, ENGINE_FIELD(ColorStrings_))

namespace {
struct TextTownStatics {
    int richTextTown = -1;
    int highlighterTown = -1;
};
TextTownStatics& S() {
    return engine::ProcessState::Get<TextTownStatics>();
}

// The highlight colour of town `index` (-1: the current one) as RRGGBB; empty without a catalogue.
std::string MarkedHex(int index) {
    const World* world = TownLook::Town(index == -1 ? Hollowbean::GameManager::CurrentWorld() : index);
    return world ? TownLook::HexRGB(world->MarkedText()) : std::string();
}
}  // namespace

int& ChangeableRichText::TOWN_INDEX() {
    return S().richTextTown;
}
int& ChangeableTextColor::townIndex_() {
    return S().highlighterTown;
}

std::string ChangeableRichText::TownColorMarkup(std::string text, const std::string& hexRGB) {
    if (text.find("</tcol>") == std::string::npos) return text;
    // With hexRGB FF8800 the opening tag becomes a color tag holding #FF8800; the # is added here,
    // so hexRGB must come without one.
    TownLook::ReplaceAll(text, "<tcol>", "<color=#" + hexRGB + ">");
    TownLook::ReplaceAll(text, "</tcol>", "</color>");
    return text;
}

std::string ChangeableRichText::ColorMarkup(std::string text) {
    if (text.find("</col>") == std::string::npos) return text;
    // Only the start of the tag is replaced, so the hex digits after it stay as authored.
    TownLook::ReplaceAll(text, "<col=#", "<color=#");
    TownLook::ReplaceAll(text, "</col>", "</color>");
    return text;
}

void ChangeableRichText::SetTownColors() {
    auto* label = gameObject()->GetComponent<engine::ui::Text>();
    if (!label) return;
    if (label->text.find("</tcol>") == std::string::npos) return;
    const std::string hex = MarkedHex(TOWN_INDEX());
    // With no colour the raw markup stays in the text, so a later call can still convert it.
    if (!hex.empty()) label->text = TownColorMarkup(label->text, hex);
}

void ChangeableRichText::SetColors() {
    if (auto* label = gameObject()->GetComponent<engine::ui::Text>()) label->text = ColorMarkup(label->text);
}

void ChangeableRichText::Start() {
    SetTownColors();
    SetColors();
    LastLanguage_ = engine::Localization::CurrentLanguage();
}

void ChangeableRichText::OnEnable() {
    // An empty LastLanguage_ means Start has not run yet, and Start does the first rewrite itself.
    if (!LastLanguage_.empty() && LastLanguage_ != engine::Localization::CurrentLanguage())
        StartCoroutine(RewriteAfterLanguageChange());
}

// The localized text has by then written the new language's raw markup into the text.
engine::Routine ChangeableRichText::RewriteAfterLanguageChange() {
    co_await engine::WaitForSeconds(0.01f);
    SetTownColors();
    SetColors();
    LastLanguage_ = engine::Localization::CurrentLanguage();
}

std::string ChangeableTextColor::Highlight(std::string text, const std::vector<std::string>& words,
                                           const std::string& hexRGB) {
    // Each word is searched in the result of the words before it, so list order matters when one
    // word contains another.
    for (const std::string& w : words)
        TownLook::ReplaceAll(text, w, "<color=#" + hexRGB + ">" + w + "</color>");
    return text;
}

void ChangeableTextColor::OnEnable() {
    auto* label = gameObject()->GetComponent<engine::ui::Text>();
    if (!label) return;
    // Saved before the first wrap: highlighting the label's current text instead would nest
    // another pair of tags around the same words at each enable.
    if (!firstOpened_) {
        text_ = label->text;
        firstOpened_ = true;
    }
    const std::string hex = MarkedHex(townIndex_());
    if (!hex.empty()) label->text = Highlight(text_, ColorStrings_, hex);
}
