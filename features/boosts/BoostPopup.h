#pragma once
#include "foundation/PopUpWidget.h"

// Stand-in until the boost offer screen arrives: only the close the wallet asks for, which is no choice.
class BoostPopup : public PopUpWidget {
    ENGINE_COMPONENT(BoostPopup)
  public:
    enum class ClosingAction : int { NextInSequence, Nothing };
    // The coming close leaves the button sequence alone (the screen is only making way).
    void TemporaryClosingPopup() { closingAction_ = ClosingAction::Nothing; }
    ClosingAction closingAction() const { return closingAction_; }
    void CreateSequenceGems() { ++gemSequences_; }
    int gemSequences() const { return gemSequences_; }

  private:
    ClosingAction closingAction_ = ClosingAction::NextInSequence;
    int gemSequences_ = 0;
};
