#pragma once
#include "engine/core/Descriptor.h"

class Cantor;
class PopUpManager;
class Agreements;
class BoostController;
class CakeShop;
class CoffeeToGo;
class PathOfFame;

// The café scene's registry: editor-set references to the scene's managers and screens, handed out
// unchanged. The first registry of a scene stays registered; a later one in the same scene removes
// its own object.
class CaffeeReferences : public engine::Component {
    ENGINE_COMPONENT(CaffeeReferences)
public:
    engine::Handle<::PopUpManager> popups_;
    engine::Handle<::Agreements> agreements_;
    engine::Handle<::BoostController> boostController_;
    engine::Handle<::Cantor> cantor_;
    engine::Handle<::PathOfFame> pathOfFame_;
    engine::Handle<::CakeShop> CakeShop_;
    engine::Handle<::CoffeeToGo> CoffeeToGo_;

    static CaffeeReferences* Instance();
    ::PopUpManager* PopUpManager() const;
    ::Agreements* Agreements() const;
    ::BoostController* BoostController() const;
    ::Cantor* Cantor() const;
    ::PathOfFame* PathOfFame() const;
    ::CakeShop* CakeShop() const;
    ::CoffeeToGo* CoffeeToGo() const;

    void Awake() override;
};
