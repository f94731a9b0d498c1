#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// Words a player reads: letters left once markup ("<b>") and name placeholders ("[manager]") are gone.
bool HasWords(const std::string& text) {
    int depth = 0;
    for (const char c : text) {
        if (c == '<' || c == '[') ++depth;
        if (depth == 0 &&
            (std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80))
            return true;
        if ((c == '>' || c == ']') && depth > 0) --depth;
    }
    return false;
}

void Walk(const nlohmann::json& object, const std::string& path, std::vector<std::string>& unlocalized) {
    if (!object.is_object()) return;
    const std::string here = path + "/" + object.value("name", std::string("?"));
    bool localized = false;
    std::string shown;
    for (const auto& c : object.value("components", nlohmann::json::array())) {
        const std::string type = c.value("type", std::string());
        if (type == "LocalizedText" || type == "LiteralText") localized = true;
        if ((type == "Text" || type == "TextLabel") && c.contains("fields"))
            shown = c["fields"].value("text", std::string());
    }
    if (!localized && HasWords(shown)) unlocalized.push_back(here + ": \"" + shown + "\"");
    for (const auto& child : object.value("children", nlohmann::json::array()))
        Walk(child, here, unlocalized);
}

// Every text with words in the player's scenes and prefabs is translated (a LocalizedText) or marked
// as shown as written (a LiteralText); texts that code fills start empty or as figures.
TEST(ShownTextsTest, EveryTextWithWordsIsLocalizedOrMarkedLiteral) {
    const fs::path content(CAFE_CONTENT_DIR);
    std::vector<fs::path> files = {content / "scenes/Splash.json", content / "scenes/Caffeteria.json"};
    for (const auto& entry : fs::recursive_directory_iterator(content / "prefabs"))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::vector<std::string> unlocalized;
    for (const auto& file : files) {
        std::ifstream in(file);
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << file;
        const std::string name = fs::relative(file, content).string();
        if (doc.contains("objects"))
            for (const auto& o : doc["objects"]) Walk(o, name, unlocalized);
        else
            Walk(doc, name, unlocalized);
    }
    for (const auto& u : unlocalized) ADD_FAILURE() << u;
}

}  // namespace
