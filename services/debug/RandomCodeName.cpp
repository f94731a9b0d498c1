/*
 * Gives the running build a readable name and puts it in a text label. Awake fills the two word
 * lists, then looks in PlayerPrefs under the build's key; when nothing is there, BuildCodeName
 * picks the words and the result is stored before it is shown. The lists have to be filled first:
 * BuildCodeName answers a fixed name while either is empty, and that name would then be stored.
 */
#include "services/debug/RandomCodeName.h"

#include <cstdint>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"

ENGINE_DESCRIBE(RandomCodeName, engine::Component, ENGINE_FIELD(Text_))

namespace {
// A build whose executable names no build id still keeps one name.
std::string BuildKey() {
    const std::string& id = engine::Application::buildGUID();
    return id.empty() ? std::string("unknown-build") : id;
}

// An FNV-1a style hash: each byte is XORed in and the value is then multiplied, wrapping within 64
// bits. Reading the text as unsigned char keeps bytes above 0x7F from being sign-extended into the
// upper bits.
uint64_t Fnv1a(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    for (const unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}
}  // namespace

void RandomCodeName::Awake() {
    if (!engine::Application::isDebugBuild() || engine::Application::isEditor()) {
        // The whole game object goes inactive, not just the text, and leaving here keeps
        // PlayerPrefs untouched.
        gameObject()->SetActive(false);
        return;
    }
    Adjectives_ = BuildAdjectives();
    Nouns_ = BuildNouns();
    const std::string key = BuildKey();
    // An empty answer counts as no name yet. The run's seed takes part in the draw, so it is the
    // stored value that holds the name steady from one start to the next.
    if (engine::PlayerPrefs::GetString(key).empty()) engine::PlayerPrefs::SetString(key, BuildCodeName());
    if (engine::ui::Text* text = Text_.get()) text->text = engine::PlayerPrefs::GetString(key);
}

std::string RandomCodeName::BuildCodeName() const {
    const std::string key = BuildKey();
    if (Adjectives_.empty() || Nouns_.empty()) return "Dzielny Bolek (nieznany)";
    // Its own generator, seeded from the run's seed and the build: drawing a name leaves the
    // game's random sequence as it was.
    engine::Random random(engine::Random::Shared().SeedValue() ^ Fnv1a(key));
    // The adjective is drawn before the noun; swapping the draws would change the name a seed
    // gives. Indices 3 and 0 with the key "unknown-build" give "Cichy Adam (unknown-bu)", as the
    // key is cut to ten characters.
    const std::string& adjective = Adjectives_[random.Next(static_cast<int>(Adjectives_.size()))];
    const std::string& noun = Nouns_[random.Next(static_cast<int>(Nouns_.size()))];
    return adjective + " " + noun + " (" + key.substr(0, 10) + ")";
}

std::vector<std::string> RandomCodeName::BuildAdjectives() {
    return {
        "Aromatyczny", "Bystry",  "Ciepły",  "Cichy",  "Czujny",    "Dobry",    "Dzielny",  "Dziki",
        "Gładki",      "Gorący",  "Groźny",  "Hojny",  "Jasny",     "Kolorowy", "Krzepki",  "Lekki",
        "Leniwy",      "Łagodny", "Mądry",   "Miły",   "Mleczny",   "Młody",    "Mocny",    "Nocny",
        "Nowy",        "Odważny", "Ognisty", "Ostry",  "Palony",    "Pewny",    "Piękny",   "Pilny",
        "Poranny",     "Prędki",  "Prosty",  "Pyszny", "Radosny",   "Rączy",    "Rześki",   "Senny",
        "Silny",       "Skromny", "Sławny",  "Słodki", "Słoneczny", "Spokojny", "Sprytny",  "Srebrny",
        "Stały",       "Szczery", "Szybki",  "Śmiały", "Świeży",    "Tajemny",  "Twardy",   "Uparty",
        "Uprzejmy",    "Uważny",  "Wesoły",  "Wielki", "Wierny",    "Wolny",    "Wytrwały", "Zacny",
        "Zgrabny",     "Zielony", "Złoty",   "Zwinny", "Żółty",     "Żwawy",
    };
}

// In alphabetical order.
std::vector<std::string> RandomCodeName::BuildNouns() {
    return {
        "Adam",      "Adrian",   "Aleksander", "Andrzej", "Antoni",     "Artur",     "Bartosz",  "Błażej",
        "Bogdan",    "Bolesław", "Czesław",    "Damian",  "Daniel",     "Dariusz",   "Dawid",    "Dominik",
        "Edward",    "Emil",     "Feliks",     "Filip",   "Franciszek", "Grzegorz",  "Gustaw",   "Henryk",
        "Hubert",    "Ignacy",   "Igor",       "Jacek",   "Jakub",      "Jan",       "Janusz",   "Jerzy",
        "Józef",     "Julian",   "Kacper",     "Kamil",   "Karol",      "Kazimierz", "Konrad",   "Krzysztof",
        "Leon",      "Leszek",   "Łukasz",     "Maciej",  "Marcin",     "Marek",     "Mateusz",  "Michał",
        "Mikołaj",   "Oskar",    "Patryk",     "Paweł",   "Piotr",      "Radosław",  "Rafał",    "Roman",
        "Stanisław", "Szymon",   "Tadeusz",    "Tomasz",  "Wiktor",     "Witold",    "Zbigniew",
    };
}
