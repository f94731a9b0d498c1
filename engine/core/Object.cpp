/*
 * Keeps the slot table behind object ids, a free list of vacated slots and a live count. Add
 * reuses the most recently freed slot or grows the table, and Remove vacates one.
 */
#include "engine/core/Object.h"

#include <mutex>

namespace engine {

namespace {
std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}
size_t& Live() {
    static size_t live = 0;
    return live;
}
}  // namespace

std::vector<ObjectRegistry::Slot>& ObjectRegistry::Slots() {
    static std::vector<Slot> slots(1);  // slot 0 stays empty: it means "none"
    return slots;
}

ObjectId ObjectRegistry::Add(Object* object) {
    auto& slots = Slots();
    auto& free = FreeSlots();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    }
    slots[index].object = object;
    ++Live();
    return ObjectId{index, slots[index].generation};
}

void ObjectRegistry::Remove(ObjectId id) {
    auto& slots = Slots();
    // A second Remove with the same id fails the generation test, so a slot cannot enter the free
    // list twice.
    if (id.index == 0 || id.index >= slots.size() || slots[id.index].generation != id.generation) return;
    slots[id.index].object = nullptr;
    // Once {5, 1} is removed, the slot's next owner gets {5, 2}, and the old id no longer matches
    // in Get.
    ++slots[id.index].generation;
    FreeSlots().push_back(id.index);
    --Live();
}

size_t ObjectRegistry::LiveCount() {
    return Live();
}

}  // namespace engine
