#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Descriptor.h"

namespace engine {

// Who added a run-time listener, so it can be removed again: an owner object and a key.
struct ListenerId {
    ObjectId owner;
    std::string key;
    bool operator==(const ListenerId&) const = default;
};

// An event list as authored in content: persistent calls (target component, method by name,
// optional constant argument) run first, then listeners added by code, each in insertion order.
class EventList {
  public:
    struct PersistentCall {
        Handle<GameObject> target;
        std::string component;  // type name, or empty: the first component that has the method
        std::string method;
        CallArg arg;
    };

    void AddListener(ListenerId id, std::function<void()> fn);
    void RemoveListener(const ListenerId& id);
    void RemoveAllListeners();  // the run-time ones; persistent calls stay
    void AddPersistentCall(PersistentCall call) { persistent_.push_back(std::move(call)); }
    const std::vector<PersistentCall>& persistentCalls() const { return persistent_; }
    int GetPersistentEventCount() const { return static_cast<int>(persistent_.size()); }
    int listenerCount() const { return static_cast<int>(runtime_.size()); }

    // Listeners whose owner object is destroyed are skipped (one without an owner always runs).
    void Invoke() const;

    // Finds the component and method a persistent call names; null when there is none.
    static Component* ResolveTarget(const PersistentCall& call, const MethodInfo** method);

    // Reads one authored call ({"target", "method": "Method" or "Type.Method", "arg"?}) and finds its
    // method when the target is there. False, with the problem reported, for a malformed entry or a
    // target without the method; `method` stays null when the target itself could not be found.
    static bool ReadCall(const nlohmann::json& e, ReadContext& ctx, PersistentCall& call,
                         const MethodInfo** method, bool* hasArg);
    // Reads an array of authored calls, checking each method's parameter. On an event that hands
    // its listeners a value (`valueKind` other than None) a call without "arg" takes that value;
    // elsewhere every call brings its own constant. `add` gets each good call and whether it takes
    // the event's value.
    static void ReadCalls(const nlohmann::json& j, ReadContext& ctx, CallArg::Kind valueKind,
                          const std::function<void(PersistentCall, bool takesValue)>& add);
    // Points a copied call's target and object argument into the copy.
    static void RemapCall(PersistentCall& call, const CopyContext& ctx);

  private:
    std::vector<PersistentCall> persistent_;
    std::vector<std::pair<ListenerId, std::function<void()>>> runtime_;
};

template <>
struct FieldCodec<EventList> {
    static void read(EventList& v, const nlohmann::json& j, ReadContext& ctx);
    static void copy(EventList& d, const EventList& s, const CopyContext& ctx);
};

}  // namespace engine
