// What customers take away from the shops and wear or carry about.
#pragma once

#include <span>

#include "engine/graphics/mesh_builder.h"

namespace mall::models {

enum class Prop {
    Glasses3D,
    Popcorn,
    TeddyBear,
    IceCream,
    Mussel,
    Towel,
    Flamingo,
    HotDog,
    Ski,
    GiftBox,
    Sled,
    Ramen,
    ToyBricks,
    ToyMonster,
    Croissant,
    Helmet,
};

// Which point of a person the mesh's origin goes on: the neck, the right hand, the carry point or the back.
enum class Grip { Head, OneHand, BothHands, Back };

struct PropModel {
    const char* name;
    Grip grip;
    void (*build)(MeshBuilder&);

    MeshPtr Mesh() const { return CachedMesh(MeshKey("prop") + name, build); }
};

// In the order of Prop.
std::span<const PropModel> PropModels();

}  // namespace mall::models
