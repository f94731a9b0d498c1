#include "features/boosts/IgnoredVIP.h"

#include "engine/core/ProcessState.h"

namespace {
struct IgnoredVIPStatics {
    int clicks = 0;
};
}  // namespace

ENGINE_DESCRIBE(IgnoredVIP, engine::Component)

void IgnoredVIP::Click() {
    ++engine::ProcessState::Get<IgnoredVIPStatics>().clicks;
}
int IgnoredVIP::clicks() {
    return engine::ProcessState::Get<IgnoredVIPStatics>().clicks;
}
