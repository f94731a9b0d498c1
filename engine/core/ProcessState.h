#pragma once
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine {

// The game's statics that outlive scene loads live here, one struct per owner, so that a test can
// put the whole process back to its first state with Reset().
//   struct ScoreStatics { int bestScore = 0; };
//   ProcessState::Get<ScoreStatics>().bestScore = 3;
class ProcessState {
  public:
    template <class T>
    static T& Get() {
        auto& slots = Slots();
        auto it = slots.find(std::type_index(typeid(T)));
        if (it == slots.end()) {
            Slot s{new T(), [](void* p) { delete static_cast<T*>(p); }};
            it = slots.emplace(std::type_index(typeid(T)), std::move(s)).first;
        }
        return *static_cast<T*>(it->second.value);
    }

    // Forgets every struct; the next Get builds a fresh one. Main thread only.
    static void Reset();
    static size_t count() { return Slots().size(); }

  private:
    struct Slot {
        void* value;
        void (*destroy)(void*);
        Slot(void* v, void (*d)(void*)) : value(v), destroy(d) {}
        Slot(Slot&& o) noexcept : value(o.value), destroy(o.destroy) { o.value = nullptr; }
        ~Slot() {
            if (value) destroy(value);
        }
    };
    static std::unordered_map<std::type_index, Slot>& Slots();
};

}  // namespace engine
