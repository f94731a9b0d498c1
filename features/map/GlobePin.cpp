/*
 * Keeps a town's name, prices and affordability as handed in, and passes the town picked on the
 * map to the game manager.
 */
#include "features/map/GlobePin.h"

#include "cafe/GameManager.h"
#include "features/map/MapCityPopup.h"

ENGINE_DESCRIBE(GlobePin, engine::Component, ENGINE_FIELD(isPinActive))

void GlobePin::SetValuesOfTown(const std::string& name, bool enoughGems, bool enoughMoney, int moneyPrice,
                               int gemsPrice) {
    townName_ = name;
    enoughGems_ = enoughGems;
    enoughMoney_ = enoughMoney;
    moneyPrice_ = moneyPrice;
    gemsPrice_ = gemsPrice;
}

// The town comes from PickedTown(), not from this pin's values, so it has to be set beforehand.
void GlobePin::ShowCityInformation(bool) {
    if (auto* gm = Hollowbean::GameManager::Instance()) gm->ChooseTown(MapCityPopup::PickedTown());
}
