#pragma once
#include <string>
#include <vector>

#include "cafe/Currency.h"
#include "cafe/UpgradeAsset.h"
#include "engine/core/Descriptor.h"
#include "shell/ChangingAssets.h"

// One town: who it is and how it looks. Its economy is the WorldData of the slot its place in the
// play order gives it.
class World : public engine::DataAsset {
    ENGINE_ASSET(World)
  public:
    enum class worldNumber : int {
        NewYork = 1,
        Tokyo = 2,
        London = 3,
        Shanghai = 4,
        Moscow = 5,
        Rome = 6,
        Paris = 7
    };
    static const char* WorldNumberName(worldNumber n);

    std::string WorldName_;  // a term, as the description and the welcome
    bool IsWIP_ = false;
    int World_ID = 0;  // a worldNumber
    std::string WorldDescription_;
    std::string WorldGreetings_;
    std::string WorldWelcome_;  // may hold "[manager]" for the manager's name
    std::string ManagerName_;
    std::string BigAvatar_, BigAvatarUpgraded_, SmallAvatar_, SmallAvatarUpgraded_, SmallLockedAvatar_,
        MenuAvatar_, MenuAvatarUpgraded_;
    std::string BarSprite_;
    std::string VIPAvatar_;
    Hollowbean::Currency Currency_ = Hollowbean::Currency::Dollar;
    std::string flag_;
    std::string Coin_, Coin2d_, Coin2dGrey_, CoinStack_;
    std::string CoinMaterial_;
    std::string MapButtonImage_;
    engine::Color Ribbon_mask_ = engine::Color::White();
    engine::Color MarkedText_ = engine::Color::White();
    engine::Color Ribbon_shadows_ = engine::Color::White();
    std::vector<ChangingAssets> ChangeableAssets_;  // the town's look of the café's neutral objects

    std::string WorldName() const;  // translated into the current language
    // The term of the town's name; empty when there is none and the name is shown as written.
    std::string WorldNameTerm() const;
    bool IsTownWorkInProgress() const { return IsWIP_; }
    worldNumber WorldID() const { return static_cast<worldNumber>(World_ID); }
    std::string WorldDescription() const;
    const std::string& WorldGreetings() const { return WorldGreetings_; }
    std::string WorldWelcome() const;
    const std::string& ManagerName() const { return ManagerName_; }
    const std::string& BigAvatar() const { return BigAvatar_; }
    const std::string& BigAvatarUpgraded() const { return BigAvatarUpgraded_; }
    const std::string& SmallAvatar() const { return SmallAvatar_; }
    const std::string& SmallAvatarUpgraded() const { return SmallAvatarUpgraded_; }
    const std::string& SmallLockedAvatar() const { return SmallLockedAvatar_; }
    const std::string& MenuAvatar() const { return MenuAvatar_; }
    const std::string& MenuAvatarUpgraded() const { return MenuAvatarUpgraded_; }
    const std::string& BarSprite() const { return BarSprite_; }
    const std::string& VIPAvatar() const { return VIPAvatar_; }
    Hollowbean::Currency Currency() const { return Currency_; }
    const std::string& Flag() const { return flag_; }
    void set_Flag(std::string f) { flag_ = std::move(f); }
    const std::string& Coin() const { return Coin_; }
    const std::string& Coin2d() const { return Coin2d_; }
    const std::string& Coin2dGrey() const { return Coin2dGrey_; }
    const std::string& CoinStack() const { return CoinStack_; }
    const std::string& CoinMaterial() const { return CoinMaterial_; }
    const std::string& MapButtonImage() const { return MapButtonImage_; }
    engine::Color RibbonMask() const { return Ribbon_mask_; }
    engine::Color MarkedText() const { return MarkedText_; }
    engine::Color RibbonShadows() const { return Ribbon_shadows_; }
    // The first entry of that ChangingAssets::type, or null.
    const ChangingAssets* GetChangeableAsset(int assettype) const;
};

// The economy of one town slot at one prestige level.
class WorldData : public engine::DataAsset {
    ENGINE_ASSET(WorldData)
  public:
    int CoffePrice_ = 0;
    int RemoteCoffePrice_ = -1;  // negative: no remote override
    int Fame_ = 0;
    int WorldPrice_ = 0;
    int WorldPriceGems_ = 0;
    int PrestigeExperience_ = 0;
    std::vector<int> SeatUpgrades_;
    std::vector<engine::AssetRef<Hollowbean::WaitressUpgrade>> WaitressUpgrades_;
    std::vector<engine::AssetRef<Hollowbean::ManagerUpgrade>> ManagerUpgrades_;
    std::vector<engine::AssetRef<Hollowbean::CoffeeGeneratorUpgrade>> GeneratorUpgrades_;
    std::vector<engine::AssetRef<Hollowbean::TapBoostUpgrade>> TapBoostUpgrades_;

    int CoffePrice() const { return RemoteCoffePrice_ >= 0 ? RemoteCoffePrice_ : CoffePrice_; }
    void set_CoffePrice(int price) { CoffePrice_ = price; }
    int RemoteCoffePrice() const { return RemoteCoffePrice_; }
    void set_RemoteCoffePrice(int price) { RemoteCoffePrice_ = price; }
    int Fame() const;  // likes needed to unlock the current town
    int GetFame(int index) const;
    int WorldPrice() const { return WorldPrice_; }
    int WorldPriceGems() const { return WorldPriceGems_; }
    int PrestigeExperience() const { return PrestigeExperience_; }
    const std::vector<int>& SeatsUpgrades() const { return SeatUpgrades_; }
    const std::vector<engine::AssetRef<Hollowbean::WaitressUpgrade>>& WaitressUpgrades() const {
        return WaitressUpgrades_;
    }
    const std::vector<engine::AssetRef<Hollowbean::ManagerUpgrade>>& ManagerUpgrades() const {
        return ManagerUpgrades_;
    }
    const std::vector<engine::AssetRef<Hollowbean::CoffeeGeneratorUpgrade>>& GeneratorUpgrades() const {
        return GeneratorUpgrades_;
    }
    const std::vector<engine::AssetRef<Hollowbean::TapBoostUpgrade>>& TapBoostUpgrades() const {
        return TapBoostUpgrades_;
    }
};

// One town slot's economy by prestige level 0 to 3.
struct WorldPrestigeElements {
    ENGINE_RECORD_BODY(WorldPrestigeElements)
    std::vector<engine::AssetRef<::WorldData>> WorldData_;
    const std::vector<engine::AssetRef<::WorldData>>& WorldData() const { return WorldData_; }
};

struct TownsUnlockBounds;

// The towns catalogue: the towns in editor order and one economy slot per town index.
class AllWorlds : public engine::DataAsset {
    ENGINE_ASSET(AllWorlds)
  public:
    std::vector<engine::AssetRef<World>> Worlds_;
    std::vector<WorldPrestigeElements> WorldInfo_;

    // The towns in play order once sorted in this process, else the editor order (a copy).
    std::vector<World*> Worlds() const;
    const std::vector<WorldPrestigeElements>& WorldsInfo() const { return WorldInfo_; }
    void SortWorlds(const TownsUnlockBounds& order);
    const std::vector<engine::AssetRef<::WorldData>>* GetWorldData(int world) const;

    // The play order: null until SortWorlds first runs; lives for the process.
    static std::vector<World*>* SortedWorlds();
};
