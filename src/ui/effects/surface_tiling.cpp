/*
 * Writes tiling, texture and colours into a renderer's properties. ApplySettings does the writing
 * and records what it wrote; NeedsApply compares that record with the present scale and paint, so
 * Update writes again only after a change or when realtimeUpdate is set. Derived classes supply
 * the paint and write their own colours, and palette text is parsed within that same step.
 * MaterialTiler keeps no such record and writes only when enabled or called.
 */
#include "ui/effects/surface_tiling.h"

#include "engine/scene/node.h"
#include "engine/text/format.h"
#include "engine/text/numbers.h"
#include "engine/text/strings.h"

namespace mall {

namespace {

// Keeps a side that is scaled to zero from giving a size of zero.
constexpr float kShortestSide = 0.0001f;

std::optional<Color> ParseColor(std::string_view text) {
    const std::vector<std::string> cells = Split(text, ',');
    if (cells.size() != 4) return std::nullopt;
    const auto r = ParseFloat(cells[0]), g = ParseFloat(cells[1]), b = ParseFloat(cells[2]), a = ParseFloat(cells[3]);
    if (!r || !g || !b || !a) return std::nullopt;
    return Color{*r, *g, *b, *a};
}

std::string ColorText(Color color) { return Format("{0},{1},{2},{3}", color.r, color.g, color.b, color.a); }

}  // namespace

void ScaleTiler::OnEnable() {
    if (!renderer_) renderer_ = node().Get<Renderer>();
    ApplySettings();
}

void ScaleTiler::Update() {
    if (realtimeUpdate || NeedsApply()) ApplySettings();
}

// With the default axes, a 10 by 10 mesh scaled by 2 along X and 3 along Z, at 0.5 tiles a meter,
// gets a tiling of 10 by 15. Taking the absolute scale makes mirrored objects tile like the rest.
Vec2 ScaleTiler::Tiling() const {
    const Vec3 scale = glm::abs(node().WorldScale());
    const auto along = [&](Axis axis) { return axis == Axis::Z ? scale.z : scale.x; };
    return tilesPerMeter * glm::max(meshSizeInLocalUnits * Vec2(along(uFromAxis), along(vFromAxis)), kShortestSide);
}

bool ScaleTiler::NeedsApply() const {
    return renderer_ && (Tiling() != appliedTiling_ || CurrentPaint() != appliedPaint_);
}

void ScaleTiler::ApplySettings() {
    if (!renderer_) return;
    // Has to run before CurrentPaint is recorded: it may replace the colours from new palette
    // text, and a record of the old ones would make NeedsApply true again on the next frame.
    ApplyColors(renderer_->properties);
    appliedTiling_ = Tiling();
    appliedPaint_ = CurrentPaint();
    renderer_->properties.Set("_MainTex_ST", Vec4(appliedTiling_, 0, 0));
    renderer_->properties.Set("_MainTex", appliedPaint_.texture);
}

// Needs exactly four parts of four numbers each. One bad cell rejects the whole text, so the
// colours are never half replaced.
auto MaterialMultiColorModifier::TryDeserializeColors(std::string_view data) -> std::optional<Palette> {
    const std::vector<std::string> parts = Split(data, '|');
    Palette palette;
    if (parts.size() != palette.size()) return std::nullopt;
    for (std::size_t index = 0; index < palette.size(); ++index) {
        const std::optional<Color> color = ParseColor(parts[index]);
        if (!color) return std::nullopt;
        palette[index] = *color;
    }
    return palette;
}

// The new text counts as a change, so the next apply reads the colours back from it.
void MaterialMultiColorModifier::CopyPaletteToString() {
    paletteData =
        Join(" | ", std::array{ColorText(color1), ColorText(color2), ColorText(color3), ColorText(backgroundColor)});
}

ScaleTiler::Paint MaterialMultiColorModifier::CurrentPaint() const {
    // The palette text is part of the paint so that an edit to it alone brings on an apply.
    return {overrideTexture ? maskTexture : nullptr, {color1, color2, color3, backgroundColor}, paletteData};
}

void MaterialMultiColorModifier::ApplyColors(PropertyBlock& block) {
    // exchange returns the text of the last apply and stores the present one, so a text is tried
    // once, readable or not. Colours set directly afterwards stay until the text changes again.
    const bool isNewText = std::exchange(lastPaletteData_, paletteData) != paletteData;
    if (const auto palette = isNewText ? TryDeserializeColors(paletteData) : std::nullopt) {
        std::tie(color1, color2, color3, backgroundColor) = std::tuple_cat(*palette);
    }
    block.Set("_Color1", color1);
    block.Set("_Color2", color2);
    block.Set("_Color3", color3);
    block.Set("_BackgroundColor", backgroundColor);
}

void AutoTileByScale::SetAlbedoTextureImmediate(TexturePtr tex) {
    overrideAlbedoTexture = tex != nullptr;
    albedoTexture = std::move(tex);
    ApplySettings();
}

void AutoTileByScale::SetColorImmediate(Color color) {
    materialColor = color;
    ApplySettings();
}

void MaterialTiler::OnEnable() {
    if (!assignedRenderer) assignedRenderer = node().Get<Renderer>();
    ApplyTiling();
}

void MaterialTiler::ApplyTiling() {
    if (!assignedRenderer || IsBlank(tilingProperty)) return;
    PropertyBlock& block = assignedRenderer->properties;
    const std::string name = tilingProperty + "_ST";
    // The offset sits in z and w of the same vector as the tiling, so it is read first and written
    // back.
    const Vec4 before = block.GetVector(name);
    block.Set(name, Vec4(tiling, before.z, before.w));
}

}  // namespace mall
