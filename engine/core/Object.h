#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

// Identity of a live engine object. Index 0 is "none"; the generation tells a reused slot apart.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
    explicit operator bool() const { return index != 0; }
};

class Object;

// Every GameObject and Component gets a slot here. A destroyed object's slot moves to a new
// generation, so every handle to it reads as null from then on. Process-wide and never torn down,
// so a handle kept in process state stays safe to test after its engine is gone.
class ObjectRegistry {
  public:
    static ObjectId Add(Object* object);
    static void Remove(ObjectId id);
    static Object* Get(ObjectId id) {
        auto& slots = Slots();
        if (id.index == 0 || id.index >= slots.size()) return nullptr;
        const Slot& s = slots[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }
    static size_t LiveCount();

  private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static std::vector<Slot>& Slots();
};

// Base of GameObject and Component: an identity in the registry.
class Object {
  public:
    Object() : id_(ObjectRegistry::Add(this)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { ObjectRegistry::Remove(id_); }

    ObjectId id() const { return id_; }

  private:
    ObjectId id_;
};

// A weak reference to an engine object: reads as null once the object is destroyed.
// Members, statics, stored callbacks and routine frames hold these, never raw pointers.
template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : id_(object ? static_cast<const Object*>(object)->id() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(other.get()) {}

    T* get() const { return static_cast<T*>(ObjectRegistry::Get(id_)); }
    T* operator->() const {
        T* p = get();
        if (!p) Fatal("a handle to a destroyed or missing object was used");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }

    ObjectId id() const { return id_; }
    void reset() { id_ = {}; }

    // Two handles are equal when they name the same object; two dead handles are both null.
    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

  private:
    ObjectId id_;
};

}  // namespace engine
