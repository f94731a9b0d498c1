#pragma once
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/DataAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// Descriptors: C++ has no reflection, so each component (and each plain data record) lists its
// saved fields and its callable-by-name methods once, next to the class. That one table serves the
// content loader, Instantiate's copies, buttons, animation events, event lists and delayed calls.

namespace engine {

class GameObject;
class TypeInfo;

// The constant argument a call by name may carry (a button's int, a bound object, ...).
struct CallArg {
    enum class Kind { None, Int, Float, Bool, String, Object };
    Kind kind = Kind::None;
    int i = 0;
    float f = 0;
    bool b = false;
    std::string s;
    Handle<Object> object;

    static CallArg Int(int v) {
        CallArg a;
        a.kind = Kind::Int;
        a.i = v;
        return a;
    }
    static CallArg Float(float v) {
        CallArg a;
        a.kind = Kind::Float;
        a.f = v;
        return a;
    }
    static CallArg Bool(bool v) {
        CallArg a;
        a.kind = Kind::Bool;
        a.b = v;
        return a;
    }
    static CallArg String(std::string v) {
        CallArg a;
        a.kind = Kind::String;
        a.s = std::move(v);
        return a;
    }
};
const char* KindName(CallArg::Kind kind);

// Reading content: where we are (for messages), how to resolve references, where errors go.
class ReadContext {
  public:
    virtual ~ReadContext() = default;
    // A reference text names an object of the document ("path/to/obj", "#id") or a prefab
    // ("prefab:name"). Returns null and reports when it names nothing.
    virtual GameObject* ResolveObject(const std::string& ref) = 0;
    // "asset:name": a data asset of content/assets, loaded on first use; null and reported when missing.
    virtual DataAsset* ResolveAsset(const std::string& ref);
    // {"type", "fields"} written in place: an asset of its own, owned by the content library.
    virtual DataAsset* InlineAsset(const nlohmann::json& j);
    virtual void Error(const std::string& message) = 0;
    // The JSON pointer of the value being read, for messages.
    std::string path;
};

// Copying a subtree: references to objects inside the copied subtree point to their copies.
class CopyContext {
  public:
    virtual ~CopyContext() = default;
    virtual GameObject* Remap(GameObject* source) const = 0;
    Component* RemapComponent(Component* source) const;
};

template <class T, class Enable = void>
struct FieldCodec;  // read(T&, const json&, ReadContext&) and copy(T&, const T&, const CopyContext&)

struct FieldInfo {
    std::string name;
    std::function<void(void* owner, const nlohmann::json&, ReadContext&)> read;
    std::function<void(void* dst, const void* src, const CopyContext&)> copy;
};

struct MethodInfo {
    std::string name;
    CallArg::Kind argKind = CallArg::Kind::None;
    std::function<void(Component&, const CallArg&)> call;
};

struct MemberInfo {
    std::unique_ptr<FieldInfo> field;
    std::unique_ptr<MethodInfo> method;
    // Turns a pointer to the described root (Component* for components, the record for records)
    // into a pointer to the class that declared the member.
    void* (*toOwner)(void*) = nullptr;
};

class TypeInfo {
  public:
    const std::string& name() const { return name_; }
    const TypeInfo* base() const { return base_; }
    bool isComponent() const { return isComponent_; }
    bool isAsset() const { return isAsset_; }
    bool isAbstract() const { return !factory_; }
    // False when the class and its bases keep the empty Update: the engine never calls it then.
    bool hasUpdate() const { return hasUpdate_; }
    bool IsA(const TypeInfo& other) const;

    const FieldInfo* FindField(const std::string& name) const;
    const MethodInfo* FindMethod(const std::string& name) const;
    std::vector<std::string> FieldNames() const;

    std::unique_ptr<Component> Create() const { return factory_ ? factory_() : nullptr; }
    std::unique_ptr<DataAsset> CreateAsset() const { return assetFactory_ ? assetFactory_() : nullptr; }
    bool Is(const Component& c) const { return c.type().IsA(*this); }
    bool Is(const DataAsset& a) const { return a.type().IsA(*this); }

    // Reads every field present in `fields`; unknown names are reported.
    void ReadFields(void* root, const nlohmann::json& fields, ReadContext& ctx) const;
    void CopyFields(void* dstRoot, const void* srcRoot, const CopyContext& ctx) const;
    bool Call(Component& target, const std::string& method, const CallArg& arg) const;

    template <class T, class Base>
    static TypeInfo MakeComponent(const char* name, std::vector<MemberInfo> members);
    template <class T>
    static TypeInfo MakeRecord(const char* name, std::vector<MemberInfo> members);
    template <class T, class Base>
    static TypeInfo MakeAsset(const char* name, std::vector<MemberInfo> members);

    TypeInfo() = default;
    TypeInfo(TypeInfo&&) = default;

  private:
    struct Bound {
        const MemberInfo* member;
        const TypeInfo* declaredIn;
    };
    std::string name_;
    const TypeInfo* base_ = nullptr;
    bool isComponent_ = false;
    bool isAsset_ = false;
    bool hasUpdate_ = true;
    std::function<std::unique_ptr<Component>()> factory_;
    std::function<std::unique_ptr<DataAsset>()> assetFactory_;
    std::vector<MemberInfo> members_;
    void* (*castRoot_)(void*) = nullptr;  // root pointer -> this type's pointer
};

// Process-wide table of described types by name.
class TypeRegistry {
  public:
    static void Register(const TypeInfo& type);
    static const TypeInfo* Find(const std::string& name);
    static std::vector<const TypeInfo*> All();
};

struct TypeRegistrar {
    explicit TypeRegistrar(const TypeInfo& (*get)()) { TypeRegistry::Register(get()); }
};

// ---- members -------------------------------------------------------------------------------

template <class Self, class C, class M>
MemberInfo MakeField(const char* name, M C::*ptr) {
    MemberInfo m;
    m.field = std::make_unique<FieldInfo>();
    m.field->name = name;
    m.field->read = [ptr](void* owner, const nlohmann::json& j, ReadContext& ctx) {
        FieldCodec<M>::read(static_cast<Self*>(owner)->*ptr, j, ctx);
    };
    m.field->copy = [ptr](void* dst, const void* src, const CopyContext& ctx) {
        FieldCodec<M>::copy(static_cast<Self*>(dst)->*ptr, static_cast<const Self*>(src)->*ptr, ctx);
    };
    return m;
}

namespace detail {
template <class A>
struct ArgOf;
template <>
struct ArgOf<void> {
    static constexpr CallArg::Kind kind = CallArg::Kind::None;
};
template <>
struct ArgOf<int> {
    static constexpr CallArg::Kind kind = CallArg::Kind::Int;
    static int get(const CallArg& a) { return a.i; }
};
template <>
struct ArgOf<float> {
    static constexpr CallArg::Kind kind = CallArg::Kind::Float;
    static float get(const CallArg& a) { return a.f; }
};
template <>
struct ArgOf<bool> {
    static constexpr CallArg::Kind kind = CallArg::Kind::Bool;
    static bool get(const CallArg& a) { return a.b; }
};
template <>
struct ArgOf<std::string> {
    static constexpr CallArg::Kind kind = CallArg::Kind::String;
    static const std::string& get(const CallArg& a) { return a.s; }
};
template <class T>
struct ArgOf<T*> {
    static constexpr CallArg::Kind kind = CallArg::Kind::Object;
    static T* get(const CallArg& a) { return dynamic_cast<T*>(a.object.get()); }
};
template <class A>
using Plain = std::remove_cvref_t<A>;
}  // namespace detail

template <class Self, class C, class R>
MemberInfo MakeMethod(const char* name, R (C::*fn)()) {
    MemberInfo m;
    m.method = std::make_unique<MethodInfo>();
    m.method->name = name;
    m.method->call = [fn](Component& c, const CallArg&) { (static_cast<Self&>(c).*fn)(); };
    return m;
}
template <class Self, class C, class R, class A>
MemberInfo MakeMethod(const char* name, R (C::*fn)(A)) {
    using P = detail::Plain<A>;
    MemberInfo m;
    m.method = std::make_unique<MethodInfo>();
    m.method->name = name;
    m.method->argKind = detail::ArgOf<P>::kind;
    m.method->call = [fn](Component& c, const CallArg& a) {
        (static_cast<Self&>(c).*fn)(detail::ArgOf<P>::get(a));
    };
    return m;
}

namespace detail {
// Picks the no-argument Update out of a class's overloads and tells whether Component's is it.
template <class C>
constexpr bool DeclaresUpdate(void (C::*)()) {
    return !std::is_same_v<C, Component>;
}
}  // namespace detail

template <class T, class Base>
TypeInfo TypeInfo::MakeComponent(const char* name, std::vector<MemberInfo> members) {
    static_assert(std::is_base_of_v<Component, T>);
    TypeInfo info;
    info.name_ = name;
    info.isComponent_ = true;
    // &T::Update names the class that declares it: Component's own means nobody overrides it.
    info.hasUpdate_ = detail::DeclaresUpdate(&T::Update);
    if constexpr (!std::is_same_v<Base, Component>) info.base_ = &Base::StaticType();
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.factory_ = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    info.castRoot_ = [](void* root) -> void* { return static_cast<T*>(static_cast<Component*>(root)); };
    for (auto& m : members) m.toOwner = info.castRoot_;
    info.members_ = std::move(members);
    return info;
}

template <class T, class Base>
TypeInfo TypeInfo::MakeAsset(const char* name, std::vector<MemberInfo> members) {
    static_assert(std::is_base_of_v<DataAsset, T>);
    TypeInfo info;
    info.name_ = name;
    info.isAsset_ = true;
    if constexpr (!std::is_same_v<Base, DataAsset>) info.base_ = &Base::StaticType();
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.assetFactory_ = [] { return std::unique_ptr<DataAsset>(std::make_unique<T>()); };
    info.castRoot_ = [](void* root) -> void* { return static_cast<T*>(static_cast<DataAsset*>(root)); };
    for (auto& m : members) m.toOwner = info.castRoot_;
    info.members_ = std::move(members);
    return info;
}

template <class T>
TypeInfo TypeInfo::MakeRecord(const char* name, std::vector<MemberInfo> members) {
    TypeInfo info;
    info.name_ = name;
    info.castRoot_ = [](void* root) -> void* { return root; };
    for (auto& m : members) m.toOwner = info.castRoot_;
    info.members_ = std::move(members);
    return info;
}

// ---- codecs ---------------------------------------------------------------------------------
// The codecs read JSON through the few calls below, defined once in Descriptor.cpp, so that a unit
// describing fields needs only the forward declarations of the JSON library.

void ReportType(ReadContext& ctx, const char* expected, const nlohmann::json& got);

namespace json_read {
bool IsNull(const nlohmann::json& j);
bool IsArray(const nlohmann::json& j);
bool IsObject(const nlohmann::json& j);
bool IsString(const nlohmann::json& j);
bool IsNumber(const nlohmann::json& j);
size_t Size(const nlohmann::json& j);
const nlohmann::json& At(const nlohmann::json& j, size_t i);
std::string String(const nlohmann::json& j);
float Float(const nlohmann::json& j);
// Calls `fn` with each key and value of an object, in the object's order.
void ForEachMember(const nlohmann::json& j,
                   const std::function<void(const std::string&, const nlohmann::json&)>& fn);
// A number or bool read into any arithmetic type; defined for each of them in Descriptor.cpp.
template <class T>
void ReadArithmetic(T& v, const nlohmann::json& j, ReadContext& ctx);
// An enum's number; false (and reported) when the value is not an integer.
bool ReadEnumNumber(long long& v, const nlohmann::json& j, ReadContext& ctx);
}  // namespace json_read

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T>>> {
    static void read(T& v, const nlohmann::json& j, ReadContext& ctx) {
        json_read::ReadArithmetic(v, j, ctx);
    }
    static void copy(T& d, const T& s, const CopyContext&) { d = s; }
};

// The values an enum field may take from content, first..last. An enum whose values index arrays
// declares them next to it with ENGINE_ENUM_RANGE; any other takes what its underlying type holds.
template <class T>
struct EnumRange {
    static constexpr bool known = false;
};
#define ENGINE_ENUM_RANGE(T, firstValue, lastValue)                               \
    template <>                                                                   \
    struct engine::EnumRange<T> {                                                 \
        static constexpr bool known = true;                                       \
        static constexpr long long first = static_cast<long long>(T::firstValue); \
        static constexpr long long last = static_cast<long long>(T::lastValue);   \
    };

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void read(T& v, const nlohmann::json& j, ReadContext& ctx) {
        long long n = 0;
        if (!json_read::ReadEnumNumber(n, j, ctx)) return;
        using U = std::underlying_type_t<T>;
        long long first = static_cast<long long>(std::numeric_limits<U>::min());
        long long last = static_cast<long long>(std::numeric_limits<U>::max());
        if constexpr (EnumRange<T>::known) {
            first = EnumRange<T>::first;
            last = EnumRange<T>::last;
        }
        if (n < first || n > last)
            return ctx.Error("enum value " + std::to_string(n) + " is outside " + std::to_string(first) +
                             ".." + std::to_string(last));
        v = static_cast<T>(n);
    }
    static void copy(T& d, const T& s, const CopyContext&) { d = s; }
};

template <>
struct FieldCodec<std::string> {
    static void read(std::string& v, const nlohmann::json& j, ReadContext& ctx);
    static void copy(std::string& d, const std::string& s, const CopyContext&) { d = s; }
};

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static void read(V& v, const nlohmann::json& j, ReadContext& ctx) {
        if (!json_read::IsArray(j) || json_read::Size(j) != static_cast<size_t>(N))
            return ReportType(ctx, "an array of numbers", j);
        for (int i = 0; i < N; ++i) {
            const nlohmann::json& e = json_read::At(j, static_cast<size_t>(i));
            if (!json_read::IsNumber(e)) return ReportType(ctx, "an array of numbers", j);
            v[i] = json_read::Float(e);
        }
    }
    static void copy(V& d, const V& s, const CopyContext&) { d = s; }
};

template <>
struct FieldCodec<Color> {
    static void read(Color& v, const nlohmann::json& j, ReadContext& ctx);
    static void copy(Color& d, const Color& s, const CopyContext&) { d = s; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void read(std::vector<T>& v, const nlohmann::json& j, ReadContext& ctx) {
        if (!json_read::IsArray(j)) return ReportType(ctx, "an array", j);
        const size_t n = json_read::Size(j);
        v.clear();
        v.resize(n);
        const std::string base = ctx.path;
        for (size_t i = 0; i < n; ++i) {
            ctx.path = base + "/" + std::to_string(i);
            FieldCodec<T>::read(v[i], json_read::At(j, i), ctx);
        }
        ctx.path = base;
    }
    static void copy(std::vector<T>& d, const std::vector<T>& s, const CopyContext& ctx) {
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) FieldCodec<T>::copy(d[i], s[i], ctx);
    }
};

// A map keyed by text, written in content as a JSON object.
template <class T>
struct FieldCodec<std::map<std::string, T>> {
    static void read(std::map<std::string, T>& v, const nlohmann::json& j, ReadContext& ctx) {
        if (!json_read::IsObject(j)) return ReportType(ctx, "an object", j);
        v.clear();
        const std::string base = ctx.path;
        json_read::ForEachMember(j, [&](const std::string& key, const nlohmann::json& value) {
            ctx.path = base + "/" + key;
            FieldCodec<T>::read(v[key], value, ctx);
        });
        ctx.path = base;
    }
    static void copy(std::map<std::string, T>& d, const std::map<std::string, T>& s, const CopyContext& ctx) {
        d.clear();
        for (const auto& [key, value] : s) FieldCodec<T>::copy(d[key], value, ctx);
    }
};

// A reference to a GameObject or to a component of a type on it.
template <class T>
struct FieldCodec<Handle<T>> {
    static void read(Handle<T>& v, const nlohmann::json& j, ReadContext& ctx) {
        if (json_read::IsNull(j)) return v.reset();
        if (!json_read::IsString(j)) return ReportType(ctx, "a reference text", j);
        const auto ref = json_read::String(j);
        if (ref.empty()) return v.reset();
        GameObject* go = ctx.ResolveObject(ref);
        if (!go) return v.reset();
        if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Object>) {
            v = go;
        } else {
            T* c = nullptr;
            for (Component* comp : go->components())
                if ((c = dynamic_cast<T*>(comp))) break;
            if (!c) ctx.Error("'" + ref + "' has no component of the field's type");
            v = c;
        }
    }
    static void copy(Handle<T>& d, const Handle<T>& s, const CopyContext& ctx) {
        T* src = s.get();
        if constexpr (std::is_same_v<T, GameObject>) {
            d = src ? ctx.Remap(src) : nullptr;
        } else if constexpr (std::is_same_v<T, Object>) {
            if (auto* g = dynamic_cast<GameObject*>(src))
                d = static_cast<Object*>(ctx.Remap(g));
            else if (auto* c = dynamic_cast<Component*>(src))
                d = static_cast<Object*>(ctx.RemapComponent(c));
            else
                d = src;
        } else {
            d = src ? static_cast<T*>(ctx.RemapComponent(src)) : nullptr;
        }
    }
};

// A reference to a data asset by name ("asset:name" in content).
template <class T>
class AssetRef {
  public:
    AssetRef() = default;
    explicit AssetRef(T* asset) : asset_(asset) {}
    T* get() const { return asset_; }
    T* operator->() const {
        if (!asset_) Fatal("a missing data asset was used");
        return asset_;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return asset_ != nullptr; }
    bool operator==(const AssetRef&) const = default;

  private:
    T* asset_ = nullptr;  // assets live as long as the engine's content library
};

template <class T>
struct FieldCodec<AssetRef<T>> {
    static void read(AssetRef<T>& v, const nlohmann::json& j, ReadContext& ctx) {
        using namespace json_read;
        if (IsNull(j) || (IsString(j) && String(j).empty())) {
            v = AssetRef<T>();
            return;
        }
        const bool inlined = IsObject(j);
        if (!inlined && (!IsString(j) || String(j).rfind("asset:", 0) != 0))
            return ReportType(ctx, "an asset reference \"asset:name\" or {\"type\", \"fields\"}", j);
        DataAsset* a = inlined ? ctx.InlineAsset(j) : ctx.ResolveAsset(String(j));
        if (!a) {
            v = AssetRef<T>();
            return;
        }
        T* t = dynamic_cast<T*>(a);
        if (!t) ctx.Error("the asset is a " + a->type().name() + ", not the field's type");
        v = AssetRef<T>(t);
    }
    static void copy(AssetRef<T>& d, const AssetRef<T>& s, const CopyContext&) { d = s; }
};

// Plain data records described with ENGINE_RECORD.
template <class T>
concept DescribedRecord = std::is_class_v<T> && requires {
    T::StaticType();
} && !std::is_base_of_v<Component, T> && !std::is_base_of_v<DataAsset, T>;

template <DescribedRecord T>
struct FieldCodec<T, void> {
    static void read(T& v, const nlohmann::json& j, ReadContext& ctx) {
        if (!json_read::IsObject(j)) return ReportType(ctx, "an object", j);
        T::StaticType().ReadFields(&v, j, ctx);
    }
    static void copy(T& d, const T& s, const CopyContext& ctx) { T::StaticType().CopyFields(&d, &s, ctx); }
};

}  // namespace engine

// In a component's class body: ENGINE_COMPONENT(Type)
#define ENGINE_COMPONENT(Type)                        \
  public:                                             \
    static const ::engine::TypeInfo& StaticType();    \
    const ::engine::TypeInfo& type() const override { \
        return StaticType();                          \
    }                                                 \
                                                      \
  private:

// In a plain data record's body: ENGINE_RECORD_BODY(Type)
#define ENGINE_RECORD_BODY(Type) \
  public:                        \
    static const ::engine::TypeInfo& StaticType();

#define ENGINE_FIELD(name) ::engine::MakeField<Self>(#name, &Self::name)
#define ENGINE_METHOD(name) ::engine::MakeMethod<Self>(#name, &Self::name)
// For an overloaded method: ENGINE_METHOD_AS(name, void (Self::*)(int))
#define ENGINE_METHOD_AS(name, signature) \
    ::engine::MakeMethod<Self>(#name, static_cast<signature>(&Self::name))

// In the .cpp, inside the class's namespace: ENGINE_DESCRIBE(Type, Base, members...)
// The shared body of the describe macros: one static TypeInfo made by `maker`.
#define ENGINE_DETAIL_TYPEINFO(Type, maker, ...)                    \
    const ::engine::TypeInfo& Type::StaticType() {                  \
        using Self [[maybe_unused]] = Type;                         \
        static const ::engine::TypeInfo info = [] {                 \
            std::vector<::engine::MemberInfo> members;              \
            ENGINE_DETAIL_PUSH(members __VA_OPT__(, ) __VA_ARGS__); \
            return maker(#Type, std::move(members));                \
        }();                                                        \
        return info;                                                \
    }

#define ENGINE_DESCRIBE(Type, Base, ...)                                                       \
    ENGINE_DETAIL_TYPEINFO(Type, (::engine::TypeInfo::MakeComponent<Type, Base>), __VA_ARGS__) \
    static const ::engine::TypeRegistrar engine_registrar_##Type{&Type::StaticType};

// Data assets: ENGINE_ASSET(Type) in the body, ENGINE_DESCRIBE_ASSET(Type, Base, members...) in the .cpp.
#define ENGINE_ASSET(Type) ENGINE_COMPONENT(Type)
#define ENGINE_DESCRIBE_ASSET(Type, Base, ...)                                             \
    ENGINE_DETAIL_TYPEINFO(Type, (::engine::TypeInfo::MakeAsset<Type, Base>), __VA_ARGS__) \
    static const ::engine::TypeRegistrar engine_registrar_##Type{&Type::StaticType};

#define ENGINE_DESCRIBE_RECORD(Type, ...) \
    ENGINE_DETAIL_TYPEINFO(Type, ::engine::TypeInfo::MakeRecord<Type>, __VA_ARGS__)

namespace engine::detail {
template <class... M>
void PushMembers(std::vector<MemberInfo>& out, M&&... m) {
    (out.push_back(std::move(m)), ...);
}
}  // namespace engine::detail
#define ENGINE_DETAIL_PUSH(vec, ...) ::engine::detail::PushMembers(vec __VA_OPT__(, ) __VA_ARGS__)
