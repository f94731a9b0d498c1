#pragma once
#include <string>
#include <vector>

#include "engine/core/Descriptor.h"
#include "engine/core/EventList.h"

namespace engine {

class LocalizedText;

// Texts per language. content/i18n/languages.json lists the languages by name in order and the one
// to start in ({"languages": ["English", "Polish"], "default": "English"}); each language has its
// term table content/i18n/<name>.json ({"terms": {"CITY_NAME_TOKYO": "Tokyo", ...}}). The tables are
// read on first use from the running engine's content folder.
class Localization {
  public:
    static const std::string& CurrentLanguage();
    // Switches the language by its exact name: every enabled localized text is rewritten, then the
    // change event is raised. Setting the current one again does nothing. An unknown name is refused
    // with an error line.
    static bool SetCurrentLanguage(const std::string& name);
    static const std::vector<std::string>& GetAllLanguages();
    static bool HasLanguage(const std::string& name);

    // The term in the current language. A term the table lacks gives the term itself (and one
    // warning per term and language), so the gap shows on screen.
    static std::string GetTranslation(const std::string& term);
    static bool TryGetTranslation(const std::string& term, std::string& text);
    static bool TryGetTranslation(const std::string& term, const std::string& language, std::string& text);

    // Every localized text of the running scenes, active or not.
    static std::vector<LocalizedText*> LocalizedTexts();
    // Raised after a language change; listeners have an owner and a key.
    static EventList& OnLanguageChanged();

    // Reads the tables of `contentDir` again (tests and tools; play reads them on first use).
    static bool Load(const std::string& contentDir);
};

// A term that a text is made from; shows in the current language.
struct LocalizedString {
    std::string term;
    std::string ToString() const { return Localization::GetTranslation(term); }
    bool IsEmpty() const { return term.empty(); }
};
template <>
struct FieldCodec<LocalizedString> {
    static void read(LocalizedString& v, const nlohmann::json& j, ReadContext& ctx) {
        FieldCodec<std::string>::read(v.term, j, ctx);
    }
    static void copy(LocalizedString& d, const LocalizedString& s, const CopyContext&) { d = s; }
};

// Marks a text that is shown as written in every language (the languages' own names, filled in by
// code); the content check asks every other shown text with words in it for a LocalizedText.
class LiteralText : public Component {
    ENGINE_COMPONENT(LiteralText)
};

// Writes its term's translation, markup and all, into the text of its object (the first other
// component with a described "text" field): when it is first enabled, on every language change
// while enabled, and when it is enabled again after a change it missed.
class LocalizedText : public Component {
    ENGINE_COMPONENT(LocalizedText)
  public:
    std::string term;

    void OnLocalize();
    void SetTerm(const std::string& newTerm);
    const std::string& localizedLanguage() const { return language_; }

    void OnEnable() override;

  private:
    std::string language_;  // the language last written
};

}  // namespace engine
