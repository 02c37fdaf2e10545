/*
 * Reaches the fields of a look by name through one table of member pointers. A name is first
 * resolved to its position in the table, which also checks the kind of value, and that position
 * then selects the field to read or write. Property blocks store positions with their values and
 * write them over a look later.
 */
#include "engine/graphics/material.h"

#include <algorithm>
#include <stdexcept>

#include "engine/per_run.h"

namespace mall {
namespace {

// Tiling and offset travel together, as one vector.
struct TextureTransform {};

struct Property {
    std::string_view name;
    // The alternatives must stay in the same order as those of PropertyValue, because IndexOf
    // compares the two by index alone: a Color is number 2 in both.
    std::variant<float Look::*, TextureTransform, Color Look::*, TexturePtr Look::*> field;  // as in PropertyValue
};

constexpr Property kProperties[] = {
    {"_Color", &Look::color},
    {"_BaseColor", &Look::color},
    {"_MainTex", &Look::texture},
    {"_BaseMap", &Look::texture},
    {"_MainTex_ST", TextureTransform{}},
    {"_BaseMap_ST", TextureTransform{}},
    {"_Color1", &Look::color1},
    {"_Color2", &Look::color2},
    {"_Color3", &Look::color3},
    {"_BackgroundColor", &Look::backgroundColor},
    {"_Arc1", &Look::arc1},
    {"_Arc2", &Look::arc2},
    {"_FillPercentage", &Look::fillPercentage},
};

int IndexOf(std::string_view name, const PropertyValue& kind) {
    const auto* property = std::ranges::find(kProperties, name, &Property::name);
    if (property == std::end(kProperties) || property->field.index() != kind.index()) {
        throw std::invalid_argument("Materials have no property " + std::string(name) + " of that kind");
    }
    return static_cast<int>(property - kProperties);
}

template <class T>
T Look::* FieldAt(int index) {
    return std::get<T Look::*>(kProperties[index].field);
}

// Preferred to the template below for a Vec4, which has no member pointer in the table; one vector
// fills two fields.
void Write(Look& look, int, Vec4 transform) {
    look.tiling = {transform.x, transform.y};
    look.offset = {transform.z, transform.w};
}

template <class T>
void Write(Look& look, int index, const T& value) {
    look.*FieldAt<T>(index) = value;
}

void Write(Look& look, int index, const PropertyValue& value) {
    std::visit([&](const auto& held) { Write(look, index, held); }, value);
}

}  // namespace

const MaterialPtr& Material::Default() {
    static PerRun<MaterialPtr> shared;
    // Made on first use in each run, since the pointer is dropped with the run's state.
    if (!*shared) *shared = Make();
    return *shared;
}

void Material::Set(std::string_view name, const PropertyValue& value) { Write(*this, IndexOf(name, value), value); }

Vec4 Material::GetVector(std::string_view name) const {
    // Called only to throw on a wrong name; both vector names lead to the same two fields.
    IndexOf(name, Vec4());
    return {tiling, offset};
}

Color Material::GetColor(std::string_view name) const { return this->*FieldAt<Color>(IndexOf(name, Color())); }

void PropertyBlock::Set(std::string_view name, PropertyValue value) {
    // Comes first, so that a bad name throws before the block is changed.
    const int index = IndexOf(name, value);
    std::erase_if(values_, [&](const auto& entry) { return entry.first == index; });
    // With the old entry already erased, an empty texture simply ends the override.
    if (value != PropertyValue(TexturePtr())) values_.emplace_back(index, std::move(value));
}

template <typename T>
T PropertyBlock::Get(std::string_view name, T fallback) const {
    const int wanted = IndexOf(name, fallback);
    for (const auto& [index, value] : values_) {
        if (index == wanted) return std::get<T>(value);
    }
    return fallback;
}

float PropertyBlock::GetFloat(std::string_view name) const { return Get(name, 0.0f); }
Vec4 PropertyBlock::GetVector(std::string_view name) const { return Get(name, Vec4(0)); }

void PropertyBlock::ApplyTo(Look& look) const {
    // Entries apply in the order they were last set. Two names of one field are separate entries,
    // so after "_Color" and then "_BaseColor" the second wins.
    for (const auto& [index, value] : values_) Write(look, index, value);
}

}  // namespace mall
