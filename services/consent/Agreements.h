#pragma once
#include "engine/core/Descriptor.h"

// The first-run consent and age flow; ends by opening the welcome screen.
class Agreements : public engine::Component {
    ENGINE_COMPONENT(Agreements)
  public:
    // Consent and age are taken as given until their panels are built.
    engine::Routine ShowAgreements();
};
