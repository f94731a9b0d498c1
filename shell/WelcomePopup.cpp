/*
 * Fills the welcome screen for the current town and hides the game's interface while it is up.
 * Show picks the greeting and then starts WriteManagerName, which waits for the colour markup to
 * be converted before it puts the manager's name in place of the bracketed words. Finding those
 * words means decoding UTF-8, since translations may write them in other scripts. Hide fades the
 * screen out, and Close also reports to the game manager in town 0.
 */
#include "shell/WelcomePopup.h"

#include <cstdint>
#include <vector>

#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "features/towns/World.h"
#include "features/towns/WorldsManager.h"
#include "foundation/Extensions.h"
#include "shell/AudioManager.h"

using Hollowbean::GameManager;

ENGINE_DESCRIBE(WelcomePopup, PopUpWidget, ENGINE_FIELD(MyCanvasGroup_), ENGINE_FIELD(WorldNameTextMain_),
                ENGINE_FIELD(Avatar_), ENGINE_FIELD(Greetings_), ENGINE_METHOD(Close), ENGINE_METHOD(Lock))

namespace {

// Looks the town up afresh on each call and gives null without a game manager or catalogue, so
// callers test the result.
World* CurrentTown() {
    auto* gm = GameManager::Instance();
    auto* worlds = gm ? gm->WorldsManager() : nullptr;
    return worlds ? worlds->GetWorld(-1) : nullptr;
}

// Decodes one UTF-8 character at `at`; a broken byte reads as itself, one byte long.
char32_t Decode(const std::string& s, size_t at, size_t& length) {
    const auto b = static_cast<unsigned char>(s[at]);
    // The lead byte tells how many bytes follow. A stray continuation byte, 0x80 to 0xBF, gets 0
    // and is read alone.
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    if (at + extra >= s.size()) extra = 0;  // cut short: the lead byte alone
    // The mask strips the length bits: 0x1F for two bytes, 0x0F for three, 0x07 for four. For C5
    // 82, C5 leaves 5, and 5 shifted by six bits plus 2 gives 0x142, the letter "ł".
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(s[at + i]);
        if ((next & 0xC0) != 0x80) {
            // Just the lead byte is consumed, so the byte that broke the sequence is decoded on
            // its own next and a "]" there is not swallowed.
            length = 1;
            return b;
        }
        c = (c << 6) | (next & 0x3F);
    }
    length = 1 + extra;
    return c;
}

// Letters of the scripts the game is written in and their neighbours.
bool IsLetter(char32_t c) {
    struct Range {
        char32_t from, to;
    };
    // Both ends of a range are included. The gaps matter: 0xD7 and 0xF7, the multiplication and
    // division signs, lie between letters and are left out.
    static constexpr Range kLetters[] = {
        {'A', 'Z'},       {'a', 'z'},       {0xAA, 0xAA},     {0xB5, 0xB5},     {0xBA, 0xBA},
        {0xC0, 0xD6},     {0xD8, 0xF6},     {0xF8, 0x2C1},    {0x370, 0x373},   {0x376, 0x377},
        {0x37B, 0x37D},   {0x386, 0x386},   {0x388, 0x3FF},   {0x400, 0x481},   {0x48A, 0x52F},
        {0x531, 0x556},   {0x561, 0x587},   {0x5D0, 0x5EA},   {0x620, 0x64A},   {0x671, 0x6D3},
        {0x904, 0x939},   {0xE01, 0xE30},   {0x10A0, 0x10FF}, {0x1100, 0x11FF}, {0x1E00, 0x1FFF},
        {0x3041, 0x3096}, {0x309D, 0x309F}, {0x30A1, 0x30FA}, {0x30FC, 0x30FF}, {0x3400, 0x4DBF},
        {0x4E00, 0x9FFF}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF}, {0xFF21, 0xFF3A}, {0xFF41, 0xFF5A},
        {0xFF66, 0xFF9F},
    };
    for (const Range& r : kLetters)
        if (c >= r.from && c <= r.to) return true;
    return false;
}

// The placeholders in order of appearance: "[" letters "]".
std::vector<std::string> FindPlaceholders(const std::string& s) {
    std::vector<std::string> found;
    // The search moves on by one byte, not past the scanned word, so in "[[name]" the first
    // bracket fails and the second still yields "[name]".
    for (size_t at = s.find('['); at != std::string::npos; at = s.find('[', at + 1)) {
        size_t i = at + 1, letters = 0;
        while (i < s.size()) {
            size_t length = 1;
            const char32_t c = Decode(s, i, length);
            if (!IsLetter(c)) break;
            i += length;
            ++letters;
        }
        // An empty "[]" is rejected, and the bounds test comes before s[i] because the text may
        // end inside the word.
        if (letters > 0 && i < s.size() && s[i] == ']') found.push_back(s.substr(at, i + 1 - at));
    }
    return found;
}

}  // namespace

std::string WelcomePopup::ReplaceNamePlaceholders(std::string greeting, const std::string& name) {
    // The list comes from the greeting before any change, so brackets within the name add nothing
    // to it. With "Hi [manager]" and "Ana", the match at 3 is replaced and the search goes on from
    // 6, behind the name.
    for (const std::string& placeholder : FindPlaceholders(greeting))
        for (size_t at = greeting.find(placeholder); at != std::string::npos;
             at = greeting.find(placeholder, at + name.size()))
            greeting.replace(at, placeholder.size(), name);
    return greeting;
}

void WelcomePopup::OnEnable() {
    // Without a town or a large avatar, the image keeps the sprite it already has.
    if (auto* avatar = Avatar_.get())
        if (auto* town = CurrentTown(); town && !town->BigAvatar().empty())
            avatar->sprite = town->BigAvatar();
}

void WelcomePopup::Show() {
    PopUpWidget::Show();
    // Each town greets in its own words, in the current language; a town without a welcome keeps
    // the screen's own text.
    if (auto* town = CurrentTown(); town && Greetings_) {
        const std::string& term = town->WorldWelcome_.empty() ? town->WorldGreetings() : town->WorldWelcome_;
        std::string greeting;
        // A term without a translation changes nothing, so the raw key does not end up on screen.
        if (engine::Localization::TryGetTranslation(term, greeting)) {
            // A text with a localizing component gets the term instead of the finished string; the
            // translation is written directly only when there is no such component.
            if (auto* localized = Greetings_->gameObject()->GetComponent<engine::LocalizedText>())
                localized->SetTerm(term);
            else
                Greetings_->text = greeting;
        }
    }
    // Started after the greeting is chosen, because the routine rewrites whatever text is there
    // once its wait is over.
    StartCoroutine(WriteManagerName());
    auto* gm = GameManager::Instance();
    if (gm) gm->SetUIVisible(false);
    if (auto* audio = Hollowbean::AudioManager::Current()) audio->SetGameSettings();
    if (Hollowbean::GameProgress::GetSoundsSettings())
        Hollowbean::AudioManager::PlaySound(Hollowbean::AudioClips::WelcomeBackPopupSound());
    if (auto* group = MyCanvasGroup_.get()) Korvel::Helpers::Extensions::ShowPanel(group);
    if (auto* name = WorldNameTextMain_.get())
        if (auto* town = CurrentTown()) name->text = town->WorldName();
}

engine::Routine WelcomePopup::WriteManagerName() {
    // The town colour's markup goes first; the name is written into the converted text.
    co_await engine::WaitUntil(
        [this] { return !Greetings_ || Greetings_->text.find("</tcol>") == std::string::npos; });
    // The handle and the town are fetched after the wait, since either may have gone in the
    // meantime. The wait also ends when the text object is gone, which is why null is possible
    // here.
    auto* greeting = Greetings_.get();
    auto* town = CurrentTown();
    if (!greeting || !town) co_return;
    greeting->text = ReplaceNamePlaceholders(greeting->text, town->ManagerName());
}

void WelcomePopup::Hide() {
    auto* gm = GameManager::Instance();
    // Before the tutorial is finished the interface stays as hidden as Show left it.
    if (gm && gm->IsTutorialFinished()) gm->SetUIVisible(true);
    if (auto* group = MyCanvasGroup_.get())
        Korvel::Helpers::Extensions::FadeOut(group, this, kFadeTime, kFadeDelay);
}

void WelcomePopup::Close() {
    PopUpWidget::Close();
    if (GameManager::CurrentWorld() == 0)
        if (auto* gm = GameManager::Instance()) gm->Evt_WelcomePopupClosed();
}

void WelcomePopup::Lock() {
    if (auto* group = MyCanvasGroup_.get()) {
        group->interactable = false;
        group->blocksRaycasts = false;
    }
}
