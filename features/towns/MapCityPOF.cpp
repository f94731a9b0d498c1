/*
 * Fills and drives the card of one town on the path of fame. PickedTown() holds the town index in
 * process-wide state and has to be set before the card's object becomes active, because OnEnable
 * runs LoadData at once and LoadData reads it. BuyTownByGems and EnterTown read the same index
 * again when called, so a change while the card is open would make them act on a different town
 * from the one shown.
 */
#include "features/towns/MapCityPOF.h"

#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "features/towns/PathOfFame.h"
#include "features/towns/World.h"
#include "features/towns/WorldsManager.h"
#include "foundation/NumberFormatter.h"
#include "shell/ChangeableColor.h"
#include "shell/ChangeableRichText.h"
#include "shell/WelcomePopup.h"

using Hollowbean::GameManager;
using Hollowbean::GameProgress;

ENGINE_DESCRIBE(MapCityPOF, PopUpWidget, ENGINE_FIELD(CityName_), ENGINE_FIELD(CityDescription_),
                ENGINE_FIELD(TownProfits_), ENGINE_FIELD(CityGreetings_), ENGINE_FIELD(CityWelcome_),
                ENGINE_FIELD(CityAvatar_), ENGINE_FIELD(TownCostGems_), ENGINE_FIELD(ShowWhenTownNotBought_),
                ENGINE_METHOD(BuyTownByGems), ENGINE_METHOD(EnterTown))

namespace {
struct MapCityPOFStatics {
    int pickedTown = 0;
};

// A term's text in the player's language, or the text itself when it is none.
std::string Translated(const std::string& termOrText) {
    std::string text;
    return engine::Localization::TryGetTranslation(termOrText, text) ? text : termOrText;
}
}  // namespace

int& MapCityPOF::PickedTown() {
    return engine::ProcessState::Get<MapCityPOFStatics>().pickedTown;
}

// The flag goes up before LoadData, since LoadData ends up colouring the ribbon and the theme
// colours depend on the flag.
void MapCityPOF::OnEnable() {
    PathOfFame::isPOFStarted_() = true;
    LoadData();
}

void MapCityPOF::OnDisable() {
    PathOfFame::isPOFStarted_() = false;
}

// Each widget handle is tested by itself, so a card lacking one of them still gets the others
// filled. Without a GameManager or its worlds the card keeps its former contents.
void MapCityPOF::LoadData() {
    auto* gm = GameManager::Instance();
    auto* worlds = gm ? gm->WorldsManager() : nullptr;
    if (!worlds) return;
    const int town = PickedTown();
    const bool unlocked = GameProgress::GetIsUnlockedLevelOnIndex(town);
    const World* w = worlds->GetWorld(town);
    if (auto* t = CityWelcome_.get())
        t->text = WelcomePopup::ReplaceNamePlaceholders(w->WorldWelcome(), w->ManagerName());
    if (auto* t = CityGreetings_.get())
        t->text = WelcomePopup::ReplaceNamePlaceholders(Translated(w->WorldGreetings()), w->ManagerName());
    if (auto* t = CityName_.get()) t->text = w->WorldName();
    if (auto* t = CityDescription_.get()) t->text = w->WorldDescription();
    ChangeableRichText::SetTownIndex(town);
    ChangeColorRibbon();
    if (auto* avatar = CityAvatar_.get())
        avatar->sprite = unlocked ? w->SmallAvatar() : w->SmallLockedAvatar();
    if (auto* t = TownProfits_.get())
        t->text =
            NumberFormatter::FormatNumberToDisplay(
                static_cast<long long>(gm->CalculateProfit(gm->ProfitPerMin() * 60, false, town)), true) +
            engine::Localization::GetTranslation("PER_MINUTE");
    if (auto* t = TownCostGems_.get())
        t->text = NumberFormatter::FormatNumberToDisplay(
            static_cast<long long>(worlds->GetWorldData(town, -1)->WorldPriceGems()), true);
    // Switched both ways, because the same card serves every picked town: an unlocked town must
    // hide what a locked one turned on before it.
    for (const auto& o : ShowWhenTownNotBought_)
        if (auto* g = o.get()) g->SetActive(!unlocked);
}

void MapCityPOF::BuyTownByGems() {
    if (auto* gm = GameManager::Instance()) gm->ChooseTown(PickedTown());
    PopUpManager::BackgroundSetActive(true);
}

// For the town already being played there is no change of town, so the card and the map just
// close. Another town is handed to ChooseTown, and the early return skips both closing calls.
void MapCityPOF::EnterTown() {
    auto* gm = GameManager::Instance();
    if (!gm) return;
    if (PickedTown() != GameManager::CurrentWorld()) {
        gm->ChooseTown(PickedTown());
        return;
    }
    PopUpWidget::Close();
    gm->CloseMap();
}

void MapCityPOF::ChangeColorRibbon() {
    ChangeableColor::RunAll(gameObject());
}
