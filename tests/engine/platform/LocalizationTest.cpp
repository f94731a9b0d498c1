/*
 * Runs translation lookups and language switches against two tiny language tables and a scene with
 * one active and one inactive label, both written to disk by the fixture. The first test follows a
 * switch from the stored language through the label texts to the change event, and the second
 * covers terms that no table has. The last test skips the fixture and loads the shipped content
 * directory. Localization is reached through static calls, so the current language and the
 * listeners are shared state within a test.
 */
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Scenes.h"
#include "engine/platform/Localization.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/Harness.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class LocalizationTest : public EngineTest {
  protected:
    // The tables and the scene file must exist before the engine is made and the scene is loaded.
    // Polish is listed first while the default is English, so a start in English shows that the
    // default entry decides and not the list order.
    void SetUp() override {
        WriteContent("i18n/languages.json", R"({"languages": ["Polish", "English"], "default": "English"})");
        WriteContent("i18n/English.json",
                     R"({"terms": {"HELLO": "Hello", "CITY_NAME_ROME": "<b>Rome</b>"}})");
        WriteContent("i18n/Polish.json", R"({"terms": {"HELLO": "Cześć", "CITY_NAME_ROME": "<b>Rzym</b>"}})");
        WriteContent("scenes/Sign.json", R"({"objects": [
            {"name": "shown", "components": [{"type": "TextLabel"}, {"type": "LocalizedText", "fields": {"term": "CITY_NAME_ROME"}}]},
            {"name": "hidden", "active": false, "components": [{"type": "TextLabel"}, {"type": "LocalizedText", "fields": {"term": "HELLO"}}]}]})");
        MakeEngine();
        ASSERT_TRUE(SceneManager::LoadSceneNow("Sign"));
    }
    // Both lookups are dereferenced unchecked, so the named object must exist and carry a
    // TextLabel. The tests pass only "shown"; the inactive object is reached through
    // LocalizedTexts() instead.
    static std::string Text(const char* object) {
        return GameObject::Find(object)->GetComponent<TextLabel>()->text;
    }
};

TEST_F(LocalizationTest, ALanguageSwitchRewritesTheTextsAndRaisesTheChangeEvent) {
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    EXPECT_EQ(Localization::GetAllLanguages(), (std::vector<std::string>{"Polish", "English"}));
    EXPECT_EQ(Text("shown"), "<b>Rome</b>");               // the raw translation, markup included
    EXPECT_EQ(Localization::LocalizedTexts().size(), 2u);  // the inactive one too
    std::vector<std::string> heard;
    GameObject* owner = GameObject::Find("shown");
    // The object id and the word "fonts" together identify the listener, and the same pair removes
    // it below. The lambda captures the local vector by reference, so it must be gone before the
    // test returns.
    Localization::OnLanguageChanged().AddListener({owner->id(), "fonts"}, [&] {
        heard.push_back(Localization::CurrentLanguage() + ":" + Text("shown"));
    });
    EXPECT_TRUE(Localization::SetCurrentLanguage("Polish"));
    EXPECT_EQ(heard, std::vector<std::string>{"Polish:<b>Rzym</b>"});  // texts first, then the event
    EXPECT_TRUE(Localization::SetCurrentLanguage("Polish"));           // no change, no event
    EXPECT_EQ(heard.size(), 1u);
    // The inactive text catches up when it is enabled.
    GameObject* hidden = Localization::LocalizedTexts()[1]->gameObject();
    // Index 1 is the second object in the scene file. Its term is HELLO, so enabling it after the
    // switch must give the Polish word.
    hidden->SetActive(true);
    EXPECT_EQ(hidden->GetComponent<TextLabel>()->text, "Cześć");
    // An unknown name is refused and changes nothing.
    EXPECT_FALSE(Localization::SetCurrentLanguage("Klingon"));
    EXPECT_TRUE(LogHas("no language named \"Klingon\""));
    EXPECT_EQ(Localization::CurrentLanguage(), "Polish");
    // With the listener gone, the switch back to English still rewrites the label, but the
    // recorded count stays at 1.
    Localization::OnLanguageChanged().RemoveListener({owner->id(), "fonts"});
    Localization::SetCurrentLanguage("English");
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(Text("shown"), "<b>Rome</b>");
}

TEST_F(LocalizationTest, AMissingTermShowsItselfAndIsReportedOnce) {
    std::string text;
    EXPECT_FALSE(Localization::TryGetTranslation("NOPE", text));
    // An unknown term comes back as its own name. The three failing lookups, this one included,
    // may leave just one line in the log.
    EXPECT_EQ(Localization::GetTranslation("NOPE"), "NOPE");
    EXPECT_EQ(Localization::GetTranslation("NOPE"), "NOPE");
    EXPECT_EQ(
        std::count_if(log_.begin(), log_.end(),
                      [](const std::string& l) { return l.find("no term \"NOPE\"") != std::string::npos; }),
        1);
    // Naming a language reads that table without switching to it: the next lookup of HELLO still
    // gives the English word.
    EXPECT_TRUE(Localization::TryGetTranslation("HELLO", "Polish", text));
    EXPECT_EQ(text, "Cześć");
    EXPECT_EQ((LocalizedString{"HELLO"}).ToString(), "Hello");
}

// The shipped tables: every language knows every term of every other.
TEST(ShippedLocalization, EveryLanguageHasEveryTerm) {
    ASSERT_TRUE(Localization::Load(CAFE_CONTENT_DIR));
    const auto& langs = Localization::GetAllLanguages();
    // With fewer than two languages the comparison below would pass without comparing anything.
    ASSERT_GE(langs.size(), 2u);
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    const std::string dir = std::string(CAFE_CONTENT_DIR) + "/i18n/";
    std::set<std::string> all;
    for (const auto& l : langs) {
        // The terms are read straight from the JSON files, so the list does not depend on the
        // lookup being tested. The set is the union over the languages, so a term that just one
        // table has is still asked of the others.
        const auto j = ReadJsonFile(dir + l + ".json", nullptr);
        for (auto it = j["terms"].begin(); it != j["terms"].end(); ++it) all.insert(it.key());
    }
    for (const auto& l : langs)
        for (const auto& term : all) {
            std::string text;
            EXPECT_TRUE(Localization::TryGetTranslation(term, l, text)) << l << " lacks " << term;
        }
}

}  // namespace
