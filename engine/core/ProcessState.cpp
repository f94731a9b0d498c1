#include "engine/core/ProcessState.h"

namespace engine {

std::unordered_map<std::type_index, ProcessState::Slot>& ProcessState::Slots() {
    static std::unordered_map<std::type_index, Slot> slots;
    return slots;
}

void ProcessState::Reset() {
    // Moved out first, so a destructor that reads process state sees an empty table.
    auto old = std::move(Slots());
    Slots().clear();
}

}  // namespace engine
