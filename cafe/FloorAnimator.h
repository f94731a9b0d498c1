#pragma once
#include "engine/anim/Animator.h"

namespace Hollowbean {

// Floor figures may be authored without an animator or with a controller lacking a parameter
// (a stool that never plays "Happy"): those steps are skipped without a warning.
inline bool HasParameter(const engine::Animator* a, const char* name) {
    return a && a->controller && a->controller->FindParameter(name) >= 0;
}
inline void AnimTrigger(engine::Animator* a, const char* name) {
    if (HasParameter(a, name)) a->SetTrigger(name);
}
inline void AnimBool(engine::Animator* a, const char* name, bool value) {
    if (HasParameter(a, name)) a->SetBool(name, value);
}
inline void AnimFloat(engine::Animator* a, const char* name, float value) {
    if (HasParameter(a, name)) a->SetFloat(name, value);
}

}  // namespace Hollowbean
