/*
 * Answers what the game asks about its towns: their names in the player's language, the likes each
 * one needs, and the order in which they are played. SortWorlds turns a list of world numbers into
 * that order and keeps it for the whole process, so Worlds returns editor order before it has run
 * and play order afterwards. The likes overrides are parsed on first use and then shared by all
 * WorldData through the game manager's state.
 */
#include "features/towns/World.h"

#include <algorithm>
#include <cctype>

#include "cafe/GameManager.h"
#include "cafe/GameProgress.h"

#include "engine/core/ProcessState.h"
#include "engine/platform/Localization.h"
#include "features/towns/TownsUnlockBoundsRecords.h"
#include "foundation/CloudServicesManager.h"

ENGINE_DESCRIBE_ASSET(World, engine::DataAsset, ENGINE_FIELD(WorldName_), ENGINE_FIELD(IsWIP_),
                      ENGINE_FIELD(World_ID), ENGINE_FIELD(WorldDescription_), ENGINE_FIELD(WorldGreetings_),
                      ENGINE_FIELD(WorldWelcome_), ENGINE_FIELD(ManagerName_), ENGINE_FIELD(BigAvatar_),
                      ENGINE_FIELD(BigAvatarUpgraded_), ENGINE_FIELD(SmallAvatar_),
                      ENGINE_FIELD(SmallAvatarUpgraded_), ENGINE_FIELD(SmallLockedAvatar_),
                      ENGINE_FIELD(MenuAvatar_), ENGINE_FIELD(MenuAvatarUpgraded_), ENGINE_FIELD(BarSprite_),
                      ENGINE_FIELD(VIPAvatar_), ENGINE_FIELD(Currency_), ENGINE_FIELD(flag_),
                      ENGINE_FIELD(Coin_), ENGINE_FIELD(Coin2d_), ENGINE_FIELD(Coin2dGrey_),
                      ENGINE_FIELD(CoinStack_), ENGINE_FIELD(CoinMaterial_), ENGINE_FIELD(MapButtonImage_),
                      ENGINE_FIELD(Ribbon_mask_), ENGINE_FIELD(MarkedText_), ENGINE_FIELD(Ribbon_shadows_),
                      ENGINE_FIELD(ChangeableAssets_))

ENGINE_DESCRIBE_ASSET(WorldData, engine::DataAsset, ENGINE_FIELD(CoffePrice_),
                      ENGINE_FIELD(RemoteCoffePrice_), ENGINE_FIELD(Fame_), ENGINE_FIELD(WorldPrice_),
                      ENGINE_FIELD(WorldPriceGems_), ENGINE_FIELD(PrestigeExperience_),
                      ENGINE_FIELD(SeatUpgrades_), ENGINE_FIELD(WaitressUpgrades_),
                      ENGINE_FIELD(ManagerUpgrades_), ENGINE_FIELD(GeneratorUpgrades_),
                      ENGINE_FIELD(TapBoostUpgrades_))

ENGINE_DESCRIBE_RECORD(WorldPrestigeElements, ENGINE_FIELD(WorldData_))

ENGINE_DESCRIBE_ASSET(AllWorlds, engine::DataAsset, ENGINE_FIELD(Worlds_), ENGINE_FIELD(WorldInfo_))

const char* World::WorldNumberName(worldNumber n) {
    switch (n) {
        case worldNumber::NewYork:
            return "NewYork";
        case worldNumber::Tokyo:
            return "Tokyo";
        case worldNumber::London:
            return "London";
        case worldNumber::Shanghai:
            return "Shanghai";
        case worldNumber::Moscow:
            return "Moscow";
        case worldNumber::Rome:
            return "Rome";
        case worldNumber::Paris:
            return "Paris";
    }
    // Reached when the number is outside the enum, such as WorldID() of a town whose World_ID is
    // still 0.
    return "?";
}

const ChangingAssets* World::GetChangeableAsset(int assettype) const {
    // The result points into ChangeableAssets_, so it must not be kept across a change to that
    // list.
    for (const auto& entry : ChangeableAssets_)
        if (static_cast<int>(entry.AssetType()) == assettype) return &entry;
    return nullptr;
}

// The town's name in the current language: the name is itself a term, or the city's own term
// ("New York" is "CITY_NAME_NEWYORK"); a name with neither is shown as written.
std::string World::WorldNameTerm() const {
    // `text` is only there to receive the translation; what counts is whether one exists. The term
    // and not the text is returned, so a caller can look it up again after a language change.
    std::string text;
    if (engine::Localization::TryGetTranslation(WorldName_, text)) return WorldName_;
    std::string term = "CITY_NAME_";
    // Spaces and punctuation are dropped. The casts matter because isalpha and toupper are
    // undefined for negative values, which a plain char can hold for bytes beyond ASCII.
    for (const char c : WorldName_)
        if (std::isalpha(static_cast<unsigned char>(c)))
            term += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return engine::Localization::TryGetTranslation(term, text) ? term : std::string();
}

std::string World::WorldName() const {
    const std::string term = WorldNameTerm();
    return term.empty() ? WorldName_ : engine::Localization::GetTranslation(term);
}
std::string World::WorldDescription() const {
    return engine::Localization::GetTranslation(WorldDescription_);
}
std::string World::WorldWelcome() const {
    return engine::Localization::GetTranslation(WorldWelcome_);
}

int WorldData::GetFame(int index) const {
    // A reference to the shared pointer, so filling it here serves every later call on any
    // WorldData. It is filled before parsing: text that cannot be read is logged once and not
    // parsed again while the pointer stands.
    auto& bounds = Hollowbean::GameManager::S().TownsLikesBounds;
    if (!bounds) {
        bounds = std::make_unique<TownsUnlockBounds>();
        const std::string text =
            CloudServicesManager::GetConfigValue("TownsUnlockBoundsOverrides").StringValue();
        if (!engine::FromJsonText(text, *bounds).empty())
            engine::Log::Error("TownsUnlockBoundsOverrides could not be read: " + text);
    }
    // An override list shorter than the towns falls back to the authored threshold.
    if (index >= 0 && bounds->enabled && index < static_cast<int>(bounds->Values.size()))
        return bounds->Values[index];
    return Fame_;
}

int WorldData::Fame() const {
    // The override is chosen by the current café, whichever slot this object belongs to. For
    // another town, call GetFame with that town's index.
    return GetFame(Hollowbean::GameProgress::CurrentCafe());
}

namespace {
// The flag is separate from the list so that an order that was sorted but came out empty can be
// told from one never sorted. The pointers do not own the towns.
struct CatalogueStatics {
    bool sorted = false;
    std::vector<World*> sortedWorlds;
};
CatalogueStatics& Cat() {
    return engine::ProcessState::Get<CatalogueStatics>();
}
}  // namespace

std::vector<World*>* AllWorlds::SortedWorlds() {
    // This is the live list, not a copy: a later SortWorlds changes what the caller sees through
    // it.
    return Cat().sorted ? &Cat().sortedWorlds : nullptr;
}

std::vector<World*> AllWorlds::Worlds() const {
    if (auto* sorted = SortedWorlds()) return *sorted;
    std::vector<World*> out;
    // Empty references are copied as null here, whereas the sorted order leaves them out, so
    // callers that may run before sorting have to check each entry.
    for (auto& w : Worlds_) out.push_back(w.get());
    return out;
}

void AllWorlds::SortWorlds(const TownsUnlockBounds& order) {
    auto& c = Cat();
    // Sorting again replaces the earlier order completely.
    c.sortedWorlds.clear();
    c.sorted = true;
    auto sort = [&](const std::vector<int>& numbers) {
        // The numbers set the order and also the selection. With towns 1, 2 and 3, the order 3, 9,
        // 1 gives 3 then 1: the unknown 9 is passed over and town 2 is left out. A number listed
        // twice puts its town in twice, and the break takes the first town when two share a
        // World_ID.
        for (int number : numbers)
            for (auto& w : Worlds_)
                if (w && w->World_ID == number) {
                    c.sortedWorlds.push_back(w.get());
                    break;
                }
    };
    sort(order.Values);
    // One matching town is enough to keep the given order, even when other numbers in it matched
    // nothing.
    if (!c.sortedWorlds.empty()) return;
    // An order naming no town of ours would leave the game without a café: the built-in one plays.
    TownsUnlockBounds builtIn;
    engine::FromJsonText(CloudServicesManager::Defaults().at("WorldOrder").StringValue(), builtIn);
    engine::Log::Error("WorldOrder names no town; the built-in town order is used");
    sort(builtIn.Values);
}

const std::vector<engine::AssetRef<WorldData>>* AllWorlds::GetWorldData(int world) const {
    // `world` is a World_ID, not a town index. The slot is found by position in the editor lists,
    // where Worlds_[i] goes with WorldInfo_[i], so moving an entry in one list means moving it in
    // the other too. The search ends with the shorter list, and a town without a slot gives null.
    for (size_t i = 0; i < Worlds_.size() && i < WorldInfo_.size(); ++i)
        if (Worlds_[i] && Worlds_[i]->World_ID == world) return &WorldInfo_[i].WorldData_;
    return nullptr;
}
