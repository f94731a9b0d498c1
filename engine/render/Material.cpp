/*
 * Gives a material's fixed fields string names, and reads blends and property names from JSON. The
 * accessors go through Check, which looks the name up with KindOf and logs a mismatch, so a
 * refused call leaves the material unchanged. The JSON readers report to their ReadContext instead
 * and leave the target as it was.
 */
#include "engine/render/Material.h"

#include <array>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

ENGINE_DESCRIBE_RECORD(Material, ENGINE_FIELD(mainTexture), ENGINE_FIELD(color), ENGINE_FIELD(blend),
                       ENGINE_FIELD(mainTextureOffset))

namespace {

using Kind = MaterialProperty::Kind;

struct Named {
    std::string_view name;
    Kind kind;
};
// The one list of valid names, used for lookup and for the "known" list in load errors. A new
// Float name also needs its own branch in SetFloat and GetFloat, where any name left over means
// the y offset.
constexpr std::array<Named, 5> kProperties{{
    {"_Color", Kind::Color},
    {"_MainTex", Kind::Texture},
    {"_Alpha", Kind::Float},
    {"_OffsetX", Kind::Float},
    {"_OffsetY", Kind::Float},
}};

// The switch has no default, so a compiler can warn when a new Kind is not handled.
const char* KindText(Kind kind) {
    switch (kind) {
        case Kind::Color:
            return "colour";
        case Kind::Float:
            return "float";
        case Kind::Texture:
            return "texture";
        case Kind::None:
            break;
    }
    return "unknown";
}

// True when `name` is a property of the `wanted` kind; otherwise writes why.
bool Check(const Material& m, std::string_view name, Kind wanted) {
    // Asking for the float "_Color" of a material without a texture logs: "_Color" of an
    // untextured material is a colour, not a float.
    const Kind kind = MaterialProperty::KindOf(name);
    if (kind == wanted) return true;
    const std::string which =
        m.mainTexture.empty() ? "an untextured material" : "the material of " + m.mainTexture;
    if (kind == Kind::None)
        Log::Error(which + " has no property \"" + std::string(name) + "\"");
    else
        Log::Error("\"" + std::string(name) + "\" of " + which + " is a " + KindText(kind) + ", not a " +
                   KindText(wanted));
    return false;
}

}  // namespace

// Names are compared exactly, case and underscore included.
MaterialProperty::Kind MaterialProperty::KindOf(std::string_view name) {
    for (const Named& p : kProperties)
        if (p.name == name) return p.kind;
    return Kind::None;
}

// Does not go through Check, so code can probe for a name without an error line.
bool Material::HasProperty(std::string_view name) const {
    return MaterialProperty::KindOf(name) != Kind::None;
}

void Material::SetColor(std::string_view name, const Color& value) {
    if (Check(*this, name, Kind::Color)) color = value;
}

Color Material::GetColor(std::string_view name) const {
    return Check(*this, name, Kind::Color) ? color : Color::Clear();
}

void Material::SetFloat(std::string_view name, float value) {
    if (!Check(*this, name, Kind::Float)) return;
    // "_Alpha" is the alpha of "_Color", not a separate value: a later SetColor replaces it, and
    // GetColor shows it.
    if (name == "_Alpha")
        color.a = value;
    else if (name == "_OffsetX")
        mainTextureOffset.x = value;
    else
        mainTextureOffset.y = value;
}

float Material::GetFloat(std::string_view name) const {
    if (!Check(*this, name, Kind::Float)) return 0;
    if (name == "_Alpha") return color.a;
    return name == "_OffsetX" ? mainTextureOffset.x : mainTextureOffset.y;
}

void Material::SetTexture(std::string_view name, std::string path) {
    // The path is moved only after the name is accepted.
    if (Check(*this, name, Kind::Texture)) mainTexture = std::move(path);
}

std::string Material::GetTexture(std::string_view name) const {
    return Check(*this, name, Kind::Texture) ? mainTexture : std::string();
}

// `name` is the texture's, "_MainTex", not an offset's. It sets both values that "_OffsetX" and
// "_OffsetY" set singly.
void Material::SetTextureOffset(std::string_view name, glm::vec2 offset) {
    if (Check(*this, name, Kind::Texture)) mainTextureOffset = offset;
}

glm::vec2 Material::GetTextureOffset(std::string_view name) const {
    return Check(*this, name, Kind::Texture) ? mainTextureOffset : glm::vec2(0);
}

void FieldCodec<BlendMode>::read(BlendMode& v, const nlohmann::json& j, ReadContext& ctx) {
    static constexpr std::array<std::pair<std::string_view, BlendMode>, 4> kNames{{
        {"alpha", BlendMode::Alpha},
        {"additive", BlendMode::Additive},
        {"multiply", BlendMode::Multiply},
        {"opaque", BlendMode::Opaque},
    }};
    // An unknown word drops out of the loop and ends in the same report as a value that is not a
    // string.
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        for (const auto& [name, mode] : kNames)
            if (s == name) {
                v = mode;
                return;
            }
    }
    ReportType(ctx, "a blend \"alpha\", \"additive\", \"multiply\" or \"opaque\"", j);
}

void FieldCodec<MaterialProperty>::read(MaterialProperty& v, const nlohmann::json& j, ReadContext& ctx) {
    if (!j.is_string()) return ReportType(ctx, "a material property name", j);
    const std::string name = j.get<std::string>();
    const Kind kind = MaterialProperty::KindOf(name);
    if (kind == Kind::None) {
        // Built from the table, so the message keeps up with new properties.
        std::string known;
        for (const Named& p : kProperties) known += (known.empty() ? "" : ", ") + std::string(p.name);
        return ctx.Error("no material property \"" + name + "\" (known: " + known + ")");
    }
    // The kind is stored with the name, so users of the value need not look it up again.
    v = {name, kind};
}

}  // namespace engine
