#pragma once
#include "engine/core/Descriptor.h"
#include "foundation/PopUpWidget.h"

// Tells the player that nothing they do now will be kept, when the save file could not be opened for
// writing (a read-only folder, no permission). It opens when a café starts, until the player closes it
// once in this run.
class SavesNotKeptPopUp : public PopUpWidget {
    ENGINE_COMPONENT(SavesNotKeptPopUp)
  public:
    void Close() override;
    // Whether the notice is owed: the saves cannot be kept and the player has not closed it yet.
    static bool Owed();
};

// Sits beside the popup manager: opens the notice as the café starts.
class SavesNotKeptNotice : public engine::Component {
    ENGINE_COMPONENT(SavesNotKeptNotice)
  public:
    void Start() override;
};
