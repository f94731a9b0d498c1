/*
 * Keeps the language tables, the current language and the change listeners in one per-process
 * state, and pushes translations into text components. Lookups reach that state through State(),
 * which loads the tables on first use, while Load works on it directly. A switch stores the new
 * name, rewrites the live texts through OnLocalize and then raises the event. Each text remembers
 * the language it last handled, which is how one that was disabled during a switch catches up in
 * OnEnable.
 */
#include "engine/platform/Localization.h"

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"

namespace engine {

ENGINE_DESCRIBE(LocalizedText, Component, ENGINE_FIELD(term), ENGINE_METHOD(OnLocalize))
ENGINE_DESCRIBE(LiteralText, Component)

namespace {

struct LocalizationState {
    bool loaded = false;
    std::vector<std::string> languages;
    std::map<std::string, std::map<std::string, std::string>> tables;  // language -> term -> text
    std::string current;
    EventList changed;
    // Holds "language/term" keys already warned about; Load empties it, so a gap that is still
    // there after a reload is reported again.
    std::set<std::string> reportedMissing;
};

LocalizationState& State() {
    auto& s = ProcessState::Get<LocalizationState>();
    if (!s.loaded) {
        Engine* e = Engine::CurrentOrNull();
        s.loaded = true;  // once, even when it fails
        Localization::Load(e ? e->options().contentDir : Program().contentDir);
    }
    return s;
}

// Lets OnLocalize reuse the descriptor's field reader for one plain string: there are no object
// references to resolve, and errors go to the log.
class QuietContext : public ReadContext {
  public:
    GameObject* ResolveObject(const std::string&) override { return nullptr; }
    void Error(const std::string& message) override { Log::Error("LocalizedText: " + message); }
};

}  // namespace

bool Localization::Load(const std::string& contentDir) {
    auto& s = ProcessState::Get<LocalizationState>();
    // HasLanguage below goes through State(), which would start a second load from the default
    // folder if this were still false when Load is called directly.
    s.loaded = true;
    s.languages.clear();
    s.tables.clear();
    s.reportedMissing.clear();
    const std::string dir = contentDir + "/i18n/";
    std::string error;
    const nlohmann::json list = ReadJsonFile(dir + "languages.json", &error);
    if (list.is_null() || !list.contains("languages") || !list["languages"].is_array()) {
        Log::Error("localization: " + dir +
                   "languages.json: " + (error.empty() ? "needs a \"languages\" list" : error));
        return false;
    }
    bool ok = true;
    for (const auto& name : list["languages"]) {
        if (!name.is_string()) continue;
        const std::string lang = name.get<std::string>();
        const nlohmann::json table = ReadJsonFile(dir + lang + ".json", &error);
        if (table.is_null() || !table.contains("terms") || !table["terms"].is_object()) {
            Log::Error("localization: " + dir + lang +
                       ".json: " + (error.empty() ? "needs a \"terms\" object" : error));
            // One bad table makes the result false, but the languages that did load stay usable.
            ok = false;
            continue;
        }
        auto& terms = s.tables[lang];
        for (auto it = table["terms"].begin(); it != table["terms"].end(); ++it)
            if (it.value().is_string()) terms[it.key()] = it.value().get<std::string>();
        // Listed only once its table is read, so a name that HasLanguage accepts has a table to
        // look in.
        s.languages.push_back(lang);
    }
    // A default whose table failed is not in the list, so the first loaded language is taken: with
    // English and Polish listed, Polish the default and its table broken, current becomes English.
    const std::string wanted = list.value("default", std::string());
    if (HasLanguage(wanted))
        s.current = wanted;
    else if (!s.languages.empty())
        s.current = s.languages.front();
    return ok;
}

const std::string& Localization::CurrentLanguage() {
    return State().current;
}

const std::vector<std::string>& Localization::GetAllLanguages() {
    return State().languages;
}

bool Localization::HasLanguage(const std::string& name) {
    const auto& langs = State().languages;
    return std::find(langs.begin(), langs.end(), name) != langs.end();
}

bool Localization::SetCurrentLanguage(const std::string& name) {
    auto& s = State();
    if (!HasLanguage(name)) {
        Log::Error("Localization: no language named \"" + name + "\"");
        return false;
    }
    if (s.current == name) return true;
    // Must be stored before the loop, since OnLocalize reads it back to pick the table. Texts the
    // loop skips keep their old language_, so OnEnable rewrites them later.
    s.current = name;
    if (Engine::CurrentOrNull())
        for (LocalizedText* t : LocalizedTexts())
            if (t->isActiveAndEnabled() && t->awoken()) t->OnLocalize();
    s.changed.Invoke();
    return true;
}

bool Localization::TryGetTranslation(const std::string& term, const std::string& language,
                                     std::string& text) {
    auto& s = State();
    auto t = s.tables.find(language);
    if (t == s.tables.end()) return false;
    auto it = t->second.find(term);
    if (it == t->second.end()) return false;
    // Written only on success; a failed lookup leaves the caller's text as it was.
    text = it->second;
    return true;
}

bool Localization::TryGetTranslation(const std::string& term, std::string& text) {
    return TryGetTranslation(term, State().current, text);
}

std::string Localization::GetTranslation(const std::string& term) {
    std::string text;
    if (TryGetTranslation(term, text)) return text;
    auto& s = State();
    if (s.reportedMissing.insert(s.current + "/" + term).second)
        Log::Warning("Localization: \"" + s.current + "\" has no term \"" + term + "\"");
    return term;
}

std::vector<LocalizedText*> Localization::LocalizedTexts() {
    return FindObjectsOfType<LocalizedText>(true);
}

EventList& Localization::OnLanguageChanged() {
    return State().changed;
}

// ---- LocalizedText ---------------------------------------------------------------------------

void LocalizedText::OnEnable() {
    if (language_ != Localization::CurrentLanguage()) OnLocalize();
}

void LocalizedText::SetTerm(const std::string& newTerm) {
    term = newTerm;
    OnLocalize();
}

void LocalizedText::OnLocalize() {
    // Recorded even when the term is empty, so enabling such a text again does not repeat the
    // work; SetTerm calls here directly, whatever the language.
    language_ = Localization::CurrentLanguage();
    if (term.empty()) return;
    const std::string text = Localization::GetTranslation(term);
    for (Component* c : gameObject()->components()) {
        if (c == this || c->destroying() || !c->type().FindField("text")) continue;
        QuietContext ctx;
        // Writing through the descriptor works for whatever component class describes a "text"
        // field, without this code knowing the class.
        c->type().ReadFields(static_cast<void*>(c), nlohmann::json{{"text", text}}, ctx);
        return;
    }
    Log::Warning("LocalizedText on \"" + gameObject()->name() + "\" finds no text on its object to write");
}

}  // namespace engine
