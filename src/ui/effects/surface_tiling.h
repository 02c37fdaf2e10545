// Textures that keep their size in the world however their object is scaled. Each object gets its look through its
// renderer's properties, so that all can share one material.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/graphics/renderer.h"

namespace mall {

// Writes the look when enabled, and again whenever one of its inputs changes. Without a renderer it does nothing.
class ScaleTiler : public Component {
public:
    enum class Axis { X, Z };

    float tilesPerMeter = 1;
    Vec2 meshSizeInLocalUnits{10, 10};
    Axis uFromAxis = Axis::X;
    Axis vFromAxis = Axis::Z;
    bool realtimeUpdate = false;  // writes it every frame

    void ApplySettings();
    bool NeedsApply() const;

    void OnEnable() override;
    void Update() override;

protected:
    struct Paint {
        TexturePtr texture;
        std::array<Color, 4> colors;
        std::string palette;

        bool operator==(const Paint&) const = default;
    };

    virtual Paint CurrentPaint() const = 0;
    virtual void ApplyColors(PropertyBlock& block) = 0;

private:
    Vec2 Tiling() const;

    Ref<Renderer> renderer_;
    Vec2 appliedTiling_{0};
    Paint appliedPaint_;
};

// Three colours over a background, shared out by a mask.
class MaterialMultiColorModifier final : public ScaleTiler {
public:
    using Palette = std::array<Color, 4>;

    Color color1, color2, color3;
    Color backgroundColor = kBlack;
    // "r,g,b,a | r,g,b,a | r,g,b,a | r,g,b,a". Each new text that can be read replaces the four colours.
    std::string paletteData;
    bool overrideTexture = false;
    TexturePtr maskTexture;

    static std::optional<Palette> TryDeserializeColors(std::string_view data);
    void CopyPaletteToString();

private:
    Paint CurrentPaint() const override;
    void ApplyColors(PropertyBlock& block) override;

    std::string lastPaletteData_;
};

// One tinted picture.
class AutoTileByScale final : public ScaleTiler {
public:
    Color materialColor;
    bool overrideAlbedoTexture = false;
    TexturePtr albedoTexture;

    void SetAlbedoTextureImmediate(TexturePtr tex);
    void SetColorImmediate(Color color);

private:
    Paint CurrentPaint() const override { return {overrideAlbedoTexture ? albedoTexture : nullptr, {materialColor}}; }
    void ApplyColors(PropertyBlock& block) override { block.Set("_Color", materialColor); }
};

// A fixed tiling, which leaves the offset as it is.
class MaterialTiler final : public Component {
public:
    std::string tilingProperty = "_MainTex";
    Vec2 tiling{1, 1};
    Ref<Renderer> assignedRenderer;  // its own, unless set

    void ApplyTiling();

    void OnEnable() override;
};

}  // namespace mall
