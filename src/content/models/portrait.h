// Pictures of models, for panels: the overlay is drawn after every camera, so no model can stand in front of it.
#pragma once

#include "engine/graphics/mesh.h"
#include "engine/graphics/sprite.h"

namespace mall::models {

struct PortraitView {
    Vec3 turn;    // of the model, which is then seen from -Z
    Vec3 centre;  // the point of the model in the middle of the picture
    float span;   // how much of the world the picture's side covers
};

// Painted on the CPU, against nothing. Call it from a Picture's maker, so that it runs once and only if it is shown.
Sprite Portrait(const Mesh& mesh, const PortraitView& view);

}  // namespace mall::models
