/*
 * Declares the component through which café code reaches the scene's managers and screens. The
 * references are public fields, and callers normally go from Instance() to an accessor that
 * returns a plain pointer, without taking ownership.
 */
#pragma once
#include "engine/core/Descriptor.h"

// Declarations are enough for the pointers and handles below and keep the managers' headers out of
// each includer. Code that calls a method on a returned pointer must include that type's own
// header.
class Cantor;
class PopUpManager;
class Agreements;
class BoostController;
class RP_BoostsForAds;
class NotificationsManager;
class TipsController;
class GlobalTutorial;
class GlobeController;
class spinningGlobe;
class IgnoredVIP;
class CakeShop;
class CoffeeToGo;
class PathOfFame;
class PathOfFameManagerScript;
class GemToCoinsPopUp;
class ChangeableColorManager;
class QualityAutoSwitcher;
class RightPanel;
class FadingAction;

// The café scene's registry: editor-set references to the scene's managers and screens, handed out
// unchanged. The first registry of a scene stays registered; a later one in the same scene removes
// its own object.
class CaffeeReferences : public engine::Component {
    ENGINE_COMPONENT(CaffeeReferences)
  public:
    // The leading :: is needed in these types because accessors below have the same names as the
    // classes: inside this class, a plain PopUpManager would mean the method.
    engine::Handle<::PopUpManager> popups_;
    engine::Handle<::Agreements> agreements_;
    engine::Handle<::BoostController> boostController_;
    engine::Handle<::RP_BoostsForAds> boostsForAds_;
    engine::Handle<::NotificationsManager> notifications_;
    engine::Handle<::TipsController> tips_;
    engine::Handle<::GlobalTutorial> tutorial_;
    engine::Handle<::GlobeController> globeController_;
    engine::Handle<::spinningGlobe> spinningGlobe_;
    engine::Handle<::IgnoredVIP> ignoredVIP_;
    engine::Handle<::Cantor> cantor_;
    engine::Handle<::PathOfFame> pathOfFame_;
    engine::Handle<::PathOfFameManagerScript> pathOfFameManager_;
    engine::Handle<::GemToCoinsPopUp> gemToCoins_;
    engine::Handle<::CakeShop> CakeShop_;
    engine::Handle<::CoffeeToGo> CoffeeToGo_;
    engine::Handle<::ChangeableColorManager> colorManager_;
    // Refers to an asset, hence AssetRef where the neighbouring fields hold a Handle.
    engine::AssetRef<::QualityAutoSwitcher> QualityAutoSwitcher_;
    engine::Handle<::RightPanel> UIRightPanel_;
    engine::Handle<::FadingAction> FadingAction_;

    // The registry that Awake registered; code that runs earlier in the scene cannot count on it.
    static CaffeeReferences* Instance();
    ::PopUpManager* PopUpManager() const;
    ::Agreements* Agreements() const;
    ::BoostController* BoostController() const;
    ::RP_BoostsForAds* BoostsForAds() const;
    ::NotificationsManager* NotificationsManager() const;
    ::TipsController* TipsController() const;
    ::GlobalTutorial* GlobalTutorial() const;
    ::GlobeController* GlobeController() const;
    ::spinningGlobe* SpinningGlobe() const;
    ::IgnoredVIP* IgnoredVIP() const;
    ::Cantor* Cantor() const;
    ::PathOfFame* PathOfFame() const;
    ::PathOfFameManagerScript* PathOfFameManager() const;
    ::GemToCoinsPopUp* GemToCoins() const;
    ::CakeShop* CakeShop() const;
    ::CoffeeToGo* CoffeeToGo() const;
    ::ChangeableColorManager* ChangeableColorManager() const;
    ::QualityAutoSwitcher* QualityAutoSwitcher() const { return QualityAutoSwitcher_.get(); }
    ::RightPanel* UIRightPanel() const;
    ::FadingAction* FadingAction() const;

    // Registers this component, or destroys its object when another registry is already live.
    void Awake() override;
};
