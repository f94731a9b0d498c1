#pragma once
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/Descriptor.h"
#include "engine/render/DrawList.h"

namespace engine {

// How a surface is drawn: a texture, a tint, a blend and a texture offset. The renderer has no
// shaders, so this record is all a material can be; the property names scenes and code use
// ("_Color", "_MainTex", ...) map onto its fields, and a name outside the table is refused.
// A material is a value: a renderer owns its own copy, so changing one never repaints another.
struct Material {
    ENGINE_RECORD_BODY(Material)

    std::string mainTexture;  // content path; empty draws the tint alone
    Color color = Color::White();
    BlendMode blend = BlendMode::Alpha;
    glm::vec2 mainTextureOffset{0, 0};  // in whole textures; the texture repeats

    bool operator==(const Material&) const = default;

    // The named properties. Each writes one line naming the material's texture and the property
    // when the name is unknown or of another kind, and then changes nothing (a getter answers 0).
    //   "_Color" colour                  "_MainTex" texture (its offset through the Offset calls)
    //   "_Alpha" float (the tint's alpha) "_OffsetX", "_OffsetY" floats (the texture offset)
    bool HasProperty(std::string_view name) const;
    void SetColor(std::string_view name, const Color& value);
    Color GetColor(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetTexture(std::string_view name, std::string path);
    std::string GetTexture(std::string_view name) const;
    void SetTextureOffset(std::string_view name, glm::vec2 offset);
    glm::vec2 GetTextureOffset(std::string_view name) const;
};

// A property name held in content (an animated or bound property). An unknown name is a load error.
struct MaterialProperty {
    enum class Kind { None, Color, Float, Texture };
    std::string name;
    Kind kind = Kind::None;

    // The kind of a known name, None otherwise.
    static Kind KindOf(std::string_view name);
    bool operator==(const MaterialProperty&) const = default;
};

template <>
struct FieldCodec<BlendMode> {
    // "alpha", "additive", "multiply" or "opaque".
    static void read(BlendMode& v, const nlohmann::json& j, ReadContext& ctx);
    static void copy(BlendMode& d, const BlendMode& s, const CopyContext&) { d = s; }
};

template <>
struct FieldCodec<MaterialProperty> {
    static void read(MaterialProperty& v, const nlohmann::json& j, ReadContext& ctx);
    static void copy(MaterialProperty& d, const MaterialProperty& s, const CopyContext&) { d = s; }
};

}  // namespace engine
