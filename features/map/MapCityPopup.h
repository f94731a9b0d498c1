#pragma once

// Stand-in until the map's city card arrives: only the town index it shows.
class MapCityPopup {
  public:
    static int& PickedTown();
};
