#pragma once
#include <vector>

#include "foundation/PopUpWidget.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// The path of fame's city card: the picked town's texts, portrait, earnings per minute and gem
// price; it buys or enters the town. The path of fame shows and hides it itself.
class MapCityPOF : public PopUpWidget {
    ENGINE_COMPONENT(MapCityPOF)
  public:
    engine::Handle<engine::ui::Text> CityName_;
    engine::Handle<engine::ui::Text> CityDescription_;
    engine::Handle<engine::ui::Text> TownProfits_;
    engine::Handle<engine::ui::Text> CityGreetings_;
    engine::Handle<engine::ui::Text> CityWelcome_;
    engine::Handle<engine::ui::Image> CityAvatar_;
    engine::Handle<engine::ui::Text> TownCostGems_;
    std::vector<engine::Handle<engine::GameObject>> ShowWhenTownNotBought_;

    // The town index whose card is shown.
    static int& PickedTown();

    void LoadData();
    void BuyTownByGems();
    void EnterTown();
    void ChangeColorRibbon();

    void OnEnable() override;
    void OnDisable() override;
};
