#pragma once
#include <string>
#include <vector>

#include "engine/core/Descriptor.h"

// One styling rule of a text; authored data that nothing applies yet.
struct ChangeableTextObject {
    ENGINE_RECORD_BODY(ChangeableTextObject)
    enum class TextStyle : int { NONE = 0, bold = 1, italic = 2, color = 3, TownColor = 4 };
    TextStyle functionToApply_ = TextStyle::NONE;
    engine::Color colorToPaintWord_ = engine::Color::White();
    std::string wordToChange_;
    int indexOfChangeableWord_ = 0;

    TextStyle FunctionToApply() const { return functionToApply_; }
    void set_FunctionToApply(TextStyle v) { functionToApply_ = v; }
    engine::Color ColorToPaintWord() const { return colorToPaintWord_; }
    void set_ColorToPaintWord(engine::Color v) { colorToPaintWord_ = v; }
    const std::string& WordToChange() const { return wordToChange_; }
    void set_WordToChange(std::string v) { wordToChange_ = std::move(v); }
    int IndexOfChangeableWord() const { return indexOfChangeableWord_; }
    void set_IndexOfChangeableWord(int v) { indexOfChangeableWord_ = v; }
};

// Turns the markup of its UI text into the text's colour tags: "<tcol>" … "</tcol>" in the town's
// highlight colour, "<col=#RRGGBB>" … "</col>" in a fixed one. On its first frame, and when enabled
// after a language change.
class ChangeableRichText : public engine::Component {
    ENGINE_COMPONENT(ChangeableRichText)
  public:
    std::vector<ChangeableTextObject> ChangeableTextContent_;
    std::string LastLanguage_;

    // The town whose colour "<tcol>" takes; -1: GameManager::CurrentWorld.
    static int& TOWN_INDEX();
    static void SetTownIndex(int townIndex) { TOWN_INDEX() = townIndex; }
    static void UnsetTownIndex() { TOWN_INDEX() = -1; }

    void SetTownColors();
    void SetColors();

    // The two rewrites on plain text. An opening tag changes only when a closing one of its kind is there.
    static std::string TownColorMarkup(std::string text, const std::string& hexRGB);
    static std::string ColorMarkup(std::string text);

    void Start() override;
    void OnEnable() override;

  private:
    engine::Routine RewriteAfterLanguageChange();
};

// Wraps listed words of its UI text in the town's highlight colour each time it is enabled, always
// from the text it found on its first enable.
class ChangeableTextColor : public engine::Component {
    ENGINE_COMPONENT(ChangeableTextColor)
  public:
    std::vector<std::string> ColorStrings_;
    std::string text_;
    bool firstOpened_ = false;

    // The town whose colour it takes; -1: GameManager::CurrentWorld.
    static int& townIndex_();
    static void SetTownIndex(int townIndex) { townIndex_() = townIndex; }
    static void UnsetTownIndex() { townIndex_() = -1; }

    // Every occurrence of each word, in list order, as plain substrings.
    static std::string Highlight(std::string text, const std::vector<std::string>& words,
                                 const std::string& hexRGB);

    void OnEnable() override;
};
