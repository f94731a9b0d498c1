#pragma once
#include "engine/core/Descriptor.h"

class Cantor;

// The café scene's registry: editor-set references to the scene's managers and screens.
// The first registry of a scene stays registered; a later one in the same scene destroys itself.
class CaffeeReferences : public engine::Component {
    ENGINE_COMPONENT(CaffeeReferences)
public:
    engine::Handle<::Cantor> cantor_;

    static CaffeeReferences* Instance();
    ::Cantor* Cantor() const { return cantor_.get(); }

    void Awake() override;
};
