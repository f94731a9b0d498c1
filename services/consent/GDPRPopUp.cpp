#include "services/consent/GDPRPopUp.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

ENGINE_DESCRIBE(GDPRPopUp, engine::Component, ENGINE_METHOD(Accept))

void GDPRPopUp::Show(std::function<void(bool)> onHide) {
    OnHide = std::move(onHide);
}

void GDPRPopUp::Accept() {
    // Taken before the call: a second tap in the same frame must not report twice.
    auto onHide = std::move(OnHide);
    OnHide = nullptr;
    if (onHide) onHide(true);
    engine::Destroy(gameObject());
}
