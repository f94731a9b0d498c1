#pragma once
#include <vector>

#include "engine/core/Descriptor.h"
#include "engine/core/Routine.h"
#include "features/towns/World.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class PathOfFame;

// One town's card on the path of fame: coming soon, locked with the likes it needs, ready to be
// claimed for free, or unlocked with its stars. It claims the town, takes the player there (to the
// star screen when the next star is due) and opens the city card.
class PathOfFameManagerScript : public engine::Component {
    ENGINE_COMPONENT(PathOfFameManagerScript)
  public:
    World::worldNumber Manager = World::worldNumber::Rome;
    engine::Handle<engine::GameObject> StarContainer_;
    engine::Handle<engine::GameObject> LikesAmountContainer_;
    engine::Handle<engine::ui::Text> RequiredLikesText_;
    engine::Handle<engine::GameObject> CommingSoonContainer_;
    engine::Handle<engine::GameObject> ClaimCityContainer_;
    engine::Handle<engine::GameObject> TransferToCityContainer_;
    engine::Handle<engine::GameObject> ShowMapCityPopUpContainer_;
    engine::Handle<engine::GameObject> InActiveCity;
    engine::Handle<engine::GameObject> ActiveCity;
    engine::Handle<engine::ui::Image> PadlockImage_;
    engine::Handle<engine::GameObject> StarActiveTemplate;
    engine::Handle<engine::GameObject> StarInActiveTemplate;
    int amountOfFameNeededToUnlockCity_ = 0;
    bool wasGameManagerIsReady_ = false;
    int ManagerID = 0;
    std::vector<World*> worldUpgrades;

    // A town was just claimed here, and which: the globe turns to it when the map opens.
    static bool& wasCityUnlocked();
    static int& cityUnlockedManagerID();

    // The card's town index in the play order (-1 when its town is not in it).
    int TownIndex() const;

    void PrepareCityToUnlock();
    void ClaimNewCity();
    void Evt_ClaimNewCity() { ClaimNewCity(); }
    void ClaimNewCity(int manager);
    void OpenCityThoughPOF(int managerID);
    void OpenMapCityPopUp();
    void TransferToCityWithReadyPrestige();
    void SetContainer(engine::GameObject* container, bool state);
    bool CityLocked() const;
    bool CityReadyToUnlock() const;
    bool CityUnlocked() const;

    void Awake() override;
    void OnEnable() override;
    void Start() override;

  private:
    void Initialise();
    void ChooseState();
    void ShowLocked();
    void ShowUnlocked();
    void CheckReadyStar();
    bool InPlay() const;
    ::PathOfFame* Path() const;
    engine::Routine ScrollToCardThenOpen();

    bool readyStarRegistered_ = false;
};
