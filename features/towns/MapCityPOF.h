#pragma once

// Stand-in until the path of fame's city card arrives: only the town index it shows.
class MapCityPOF {
  public:
    static int& PickedTown();
};
