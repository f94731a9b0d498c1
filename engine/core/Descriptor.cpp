/*
 * Implements the type tables that let content, copies and calls by name reach C++ members.
 * ReadFields, CopyFields and the lookups walk from a type up its chain of bases, and each member's
 * toOwner turns the one root pointer into a pointer to the class that declared it. Reading passes
 * each JSON value to its field's codec, which reports mismatches to the ReadContext and lets the
 * remaining fields still be read. Types enter one process-wide table through Register, after which
 * Find and All can see them.
 */
#include "engine/core/Descriptor.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace engine {

// The texts carry their article so they can be dropped into the middle of a message.
const char* KindName(CallArg::Kind kind) {
    switch (kind) {
        case CallArg::Kind::None:
            return "no argument";
        case CallArg::Kind::Int:
            return "an int";
        case CallArg::Kind::Float:
            return "a float";
        case CallArg::Kind::Bool:
            return "a bool";
        case CallArg::Kind::String:
            return "a string";
        case CallArg::Kind::Object:
            return "an object";
    }
    return "?";
}

// Finds the counterpart by position: the third component of the source object maps to the third of
// its copy. The copy's components must therefore be in the source's order; null comes back if the
// copy has none at that position yet.
Component* CopyContext::RemapComponent(Component* source) const {
    if (!source) return nullptr;
    GameObject* srcObject = source->gameObject();
    GameObject* dstObject = Remap(srcObject);
    // An object that Remap returns unchanged was not copied, so the reference keeps pointing to
    // the original component.
    if (dstObject == srcObject) return source;
    const auto& from = srcObject->components();
    const auto& to = dstObject->components();
    for (size_t i = 0; i < from.size() && i < to.size(); ++i)
        if (from[i] == source) return to[i];
    return nullptr;
}

// Compares addresses, which works because StaticType hands out one static TypeInfo per type. A
// type counts as being itself.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        if (t == &other) return true;
    return false;
}

// The most derived type is searched first, so a field described again in a derived type hides the
// base's field of that name.
const FieldInfo* TypeInfo::FindField(const std::string& name) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        for (const auto& m : t->members_)
            if (m.field && m.field->name == name) return m.field.get();
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& name) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        for (const auto& m : t->members_)
            if (m.method && m.method->name == name) return m.method.get();
    return nullptr;
}

// Derived names come before base names, and a name described at both levels is listed twice.
std::vector<std::string> TypeInfo::FieldNames() const {
    std::vector<std::string> names;
    for (const TypeInfo* t = this; t; t = t->base_)
        for (const auto& m : t->members_)
            if (m.field) names.push_back(m.field->name);
    return names;
}

// Fields absent from the JSON keep the value they already had.
void TypeInfo::ReadFields(void* root, const nlohmann::json& fields, ReadContext& ctx) const {
    if (!fields.is_object()) {
        ReportType(ctx, "an object of fields", fields);
        return;
    }
    // Each key extends this saved path, so "/a" with key "b" reports at "/a/b". It is put back at
    // the end, or the caller's later messages would carry the last key.
    const std::string base = ctx.path;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        ctx.path = base + "/" + it.key();
        bool found = false;
        // The break below leaves only the member loop; testing found here is what stops the walk
        // into the bases.
        for (const TypeInfo* t = this; t && !found; t = t->base_)
            for (const auto& m : t->members_)
                if (m.field && m.field->name == it.key()) {
                    m.field->read(m.toOwner(root), it.value(), ctx);
                    found = true;
                    break;
                }
        if (!found) ctx.Error(name_ + " has no field \"" + it.key() + "\"");
    }
    ctx.path = base;
}

// Only described fields are copied. The const_cast is there because toOwner takes a plain void*;
// copy receives the source as const again.
void TypeInfo::CopyFields(void* dstRoot, const void* srcRoot, const CopyContext& ctx) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        for (const auto& m : t->members_)
            if (m.field) m.field->copy(m.toOwner(dstRoot), m.toOwner(const_cast<void*>(srcRoot)), ctx);
}

// False means only that no method has that name. The argument's kind is not compared with argKind
// here: a method taking an int gets arg.i whatever the kind says.
bool TypeInfo::Call(Component& target, const std::string& method, const CallArg& arg) const {
    const MethodInfo* m = FindMethod(method);
    if (!m) return false;
    m->call(target, arg);
    return true;
}

namespace {
// Built on first use, because registrars are static objects in several source files and their
// initialization order across files is not fixed.
std::unordered_map<std::string, const TypeInfo*>& Types() {
    static std::unordered_map<std::string, const TypeInfo*> types;
    return types;
}
}  // namespace

// Registering the same TypeInfo twice is harmless; only a different one under a taken name is
// fatal. The table keeps the pointer, so the type must outlive it.
void TypeRegistry::Register(const TypeInfo& type) {
    auto [it, inserted] = Types().emplace(type.name(), &type);
    if (!inserted && it->second != &type) Fatal("two described types are named " + type.name());
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> all;
    for (auto& [name, t] : Types()) all.push_back(t);
    // Hash map order is unspecified; sorting gives callers a stable list.
    std::sort(all.begin(), all.end(), [](auto* a, auto* b) { return a->name() < b->name(); });
    return all;
}

void ReportType(ReadContext& ctx, const char* expected, const nlohmann::json& got) {
    std::string shown = got.dump();
    // 40 characters are shown whole; 41 or more become 37 plus three dots, 40 again.
    if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
    ctx.Error(std::string("expected ") + expected + ", found " + shown);
}

namespace json_read {
bool IsNull(const nlohmann::json& j) {
    return j.is_null();
}
bool IsArray(const nlohmann::json& j) {
    return j.is_array();
}
bool IsObject(const nlohmann::json& j) {
    return j.is_object();
}
bool IsString(const nlohmann::json& j) {
    return j.is_string();
}
bool IsNumber(const nlohmann::json& j) {
    return j.is_number();
}
size_t Size(const nlohmann::json& j) {
    return j.size();
}
// No bounds check: the caller must know that j is an array and i is below its Size.
const nlohmann::json& At(const nlohmann::json& j, size_t i) {
    return j[i];
}
std::string String(const nlohmann::json& j) {
    return j.get<std::string>();
}
float Float(const nlohmann::json& j) {
    return j.get<float>();
}
void ForEachMember(const nlohmann::json& j,
                   const std::function<void(const std::string&, const nlohmann::json&)>& fn) {
    for (const auto& [key, value] : j.items()) fn(key, value);
}

// On a mismatch v keeps its previous value.
template <class T>
void ReadArithmetic(T& v, const nlohmann::json& j, ReadContext& ctx) {
    if constexpr (std::is_same_v<T, bool>) {
        if (j.is_boolean())
            v = j.get<bool>();
        else if (j.is_number_integer())
            v = j.get<int>() != 0;
        else
            ReportType(ctx, "a bool", j);
    } else {
        // JSON true and false are not numbers and are reported. A fraction read into an integer
        // type loses its decimals: 2.7 gives 2.
        if (j.is_number())
            v = j.get<T>();
        else
            ReportType(ctx, "a number", j);
    }
}
// The header only declares the template, so each arithmetic type a field may use needs an
// instantiation here, or it fails to link.
template void ReadArithmetic(bool&, const nlohmann::json&, ReadContext&);
template void ReadArithmetic(char&, const nlohmann::json&, ReadContext&);
template void ReadArithmetic(signed char&, const nlohmann::json&, ReadContext&);
template void ReadArithmetic(unsigned char&, const nlohmann::json&, ReadContext&);
template void ReadArithmetic(short&, const nlohmann::json&, ReadContext&);
template void ReadArithmetic(unsigned short&, const nlohmann::json&, ReadContext&);
template void ReadArithmetic(int&, const nlohmann::json&, ReadContext&);
template void ReadArithmetic(unsigned&, const nlohmann::json&, ReadContext&);
template void ReadArithmetic(long&, const nlohmann::json&, ReadContext&);
template void ReadArithmetic(unsigned long&, const nlohmann::json&, ReadContext&);
template void ReadArithmetic(long long&, const nlohmann::json&, ReadContext&);
template void ReadArithmetic(unsigned long long&, const nlohmann::json&, ReadContext&);
template void ReadArithmetic(float&, const nlohmann::json&, ReadContext&);
template void ReadArithmetic(double&, const nlohmann::json&, ReadContext&);
template void ReadArithmetic(long double&, const nlohmann::json&, ReadContext&);

bool ReadEnumNumber(long long& v, const nlohmann::json& j, ReadContext& ctx) {
    if (!j.is_number_integer()) {
        ReportType(ctx, "an enum number", j);
        return false;
    }
    // 9223372036854775808 is one above LLONG_MAX and would turn negative in the conversion below,
    // where it could pass the enum codec's range check.
    if (j.is_number_unsigned() && j.get<unsigned long long>() > static_cast<unsigned long long>(LLONG_MAX)) {
        ctx.Error("enum value " + j.dump() + " is far outside any enum");
        return false;
    }
    v = j.get<long long>();
    return true;
}
}  // namespace json_read

void FieldCodec<std::string>::read(std::string& v, const nlohmann::json& j, ReadContext& ctx) {
    if (j.is_string())
        v = j.get<std::string>();
    else
        ReportType(ctx, "a string", j);
}

namespace {
// Returns -1 for anything but a hex digit, which the colour codec tests before combining two
// digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

// Both forms fill parts first and assign v last, so a bad digit or element leaves the colour
// untouched. Alpha is 1 when omitted.
void FieldCodec<Color>::read(Color& v, const nlohmann::json& j, ReadContext& ctx) {
    if (j.is_string()) {
        // "#RRGGBB" or "#RRGGBBAA"
        const std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float parts[4] = {1, 1, 1, 1};
            // Size 7 gives i = 0 to 2 and leaves alpha alone; size 9 also gives i = 3.
            for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
                int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
                if (hi < 0 || lo < 0) return ReportType(ctx, "a colour \"#RRGGBB[AA]\"", j);
                // "80" is 8 * 16 + 0 = 128, stored as about 0.502.
                parts[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            v = {parts[0], parts[1], parts[2], parts[3]};
            return;
        }
        return ReportType(ctx, "a colour \"#RRGGBB[AA]\"", j);
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float parts[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return ReportType(ctx, "a colour [r, g, b(, a)]", j);
            // Array elements are taken as written, neither divided by 255 nor clamped.
            parts[i] = j[i].get<float>();
        }
        v = {parts[0], parts[1], parts[2], parts[3]};
        return;
    }
    ReportType(ctx, "a colour", j);
}

}  // namespace engine
