// How a surface is drawn. Renderers share materials; one that needs a look of its own takes a copy
// (Renderer::InstanceMaterial) or overrides single properties with a PropertyBlock.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/color.h"
#include "engine/graphics/texture.h"
#include "engine/math.h"

namespace mall {

// The values a material holds. The names in quotes reach them through Get, Set and property blocks.
struct Look {
    Color color{1, 1, 1, 1};  // "_Color", "_BaseColor": multiplies the mesh's own colours
    TexturePtr texture;       // "_MainTex", "_BaseMap"
    Vec2 tiling{1, 1};        // "_MainTex_ST", "_BaseMap_ST": x and y
    Vec2 offset{0, 0};        // the same: z and w

    bool unlit = false;
    bool transparent = false;  // blends by alpha, as does any look whose colour has an alpha below 1
    bool onTop = false;        // is never hidden by what stands in front

    // A masked look reads the texture's red, green and blue as the shares of three colours over a background.
    bool masked = false;
    Color color1{1, 1, 1, 1};           // "_Color1"
    Color color2{1, 1, 1, 1};           // "_Color2"
    Color color3{1, 1, 1, 1};           // "_Color3"
    Color backgroundColor{0, 0, 0, 1};  // "_BackgroundColor"

    // Sprites only. Going clockwise from twelve o'clock, the first `arc1` and the last `arc2` degrees are cut away.
    float arc1 = 0;            // "_Arc1"
    float arc2 = 0;            // "_Arc2"
    float fillPercentage = 1;  // "_FillPercentage": the share that shows, from the bottom up
};

using PropertyValue = std::variant<float, Vec4, Color, TexturePtr>;

class Material;
using MaterialPtr = std::shared_ptr<Material>;

class Material : public Look {
public:
    explicit Material(Look look = {}) : Look(std::move(look)) {}

    static MaterialPtr Make(Look look = {}) { return std::make_shared<Material>(std::move(look)); }
    // Lit and white, so that the mesh's own colours show. Shared by every renderer that was given no other.
    static const MaterialPtr& Default();

    // These throw on a name that no material has, and on a value of the wrong kind.
    void Set(std::string_view name, const PropertyValue& value);
    Vec4 GetVector(std::string_view name) const;
    Color GetColor(std::string_view name) const;
};

// Properties that override those of a shared material for one renderer. A plain value.
class PropertyBlock {
public:
    // Throws as Material::Set does. Setting no texture leaves the material's own showing.
    void Set(std::string_view name, PropertyValue value);
    // Zero for what the block does not override.
    float GetFloat(std::string_view name) const;
    Vec4 GetVector(std::string_view name) const;

    bool Empty() const { return values_.empty(); }
    void Clear() { values_.clear(); }
    void ApplyTo(Look& look) const;

private:
    template <typename T>
    T Get(std::string_view name, T fallback) const;

    std::vector<std::pair<int, PropertyValue>> values_;  // by position in the table of properties
};

}  // namespace mall
