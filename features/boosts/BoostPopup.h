#pragma once
#include <string>
#include <vector>

#include "foundation/PopUpWidget.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// The offer of a tapped flying boost: its picture, name and description, for a rewarded advert or
// for gems. After a purchase the buttons follow a short authored sequence (advert only, gems only,
// both), one element per showing, then both again.
class BoostPopup : public PopUpWidget {
    ENGINE_COMPONENT(BoostPopup)
  public:
    enum class SequenceType : int { NONE = 0, SEQUENCE_AD = 1, SEQUENCE_GEMS = 2 };
    enum class SequenceElement : int { AD = 0, GEMS = 1, BOTH = 2 };
    enum class SequenceAction : int {
        DEFAULT = 0,
        INCREMENT_SEQUENCE = 1,
        CREATE_SEQUENCE_AD = 2,
        CREATE_SEQUENCE_GEMS = 3,
        DO_NOTHING = 4
    };

    engine::Handle<engine::GameObject> BoostForAdButton;
    std::vector<engine::Handle<engine::ui::Text>> GemValues;
    engine::Handle<engine::GameObject> BoostForGemsButton;
    engine::Handle<engine::ui::Image> BoostImage;
    engine::Handle<engine::ui::Text> BoostNameText, BoostDescriptionText;
    std::vector<SequenceElement> SequenceAd{SequenceElement::GEMS};
    std::vector<SequenceElement> SequenceGems{SequenceElement::AD};

    // The gem price, remote "BoostForGemsPrice" brought into range.
    static int GemsPrice();

    void BoostForAd();
    void BoostForGems();
    void CreateSequenceGems();
    // The coming hide only makes way for another screen: the sequence stays.
    void TemporaryClosingPopup() { nextSequenceAction_ = SequenceAction::DO_NOTHING; }
    void Hide() override;
    void Close() override;
    void OnEnable() override;
    void Awake() override;

    SequenceType currentSequence() const { return currentSequence_; }
    int sequenceIndex() const { return sequenceIndex_; }
    SequenceAction nextSequenceAction() const { return nextSequenceAction_; }

  private:
    void SetSequenceNextStep(SequenceAction action);
    void PrepareElementsForSequence();
    const std::vector<SequenceElement>& RunningList() const;

    SequenceType currentSequence_ = SequenceType::NONE;
    int sequenceIndex_ = 0;
    SequenceAction nextSequenceAction_ = SequenceAction::DEFAULT;
};
ENGINE_ENUM_RANGE(BoostPopup::SequenceElement, AD, BOTH)
