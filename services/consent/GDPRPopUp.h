#pragma once
#include <functional>

#include "engine/core/Descriptor.h"

// The consent popup the advert facade makes from its template when the SDK itself asks for
// consent at start-up. It has only an accept button.
class GDPRPopUp : public engine::Component {
    ENGINE_COMPONENT(GDPRPopUp)
  public:
    std::function<void(bool)> OnHide;

    void Show(std::function<void(bool)> onHide);
    // The popup's button: reports consent once, then the popup goes.
    void Accept();
};
