#pragma once

#include "engine/color.h"
#include "engine/scene/component.h"

namespace mall {

// One sun and the light of the sky. A sunlit floor shows about its own colour.
struct Lighting {
    Vec3 sunDirection{0.42f, -0.78f, 0.46f};  // the way its light travels
    Color sunColor{0.38f, 0.31f, 0.14f};
    Color skyColor{0.71f, 0.76f, 0.90f};     // on what faces up
    Color groundColor{0.72f, 0.68f, 0.74f};  // on what faces down
    float shadowDistance = 60;               // from the camera; 0 for no shadows

    // By distance from the camera.
    Color fogColor = Color::Hex(0xCDEBFA);
    float fogStart = 70;
    float fogEnd = 220;

    // That of the SceneLighting enabled last, or the defaults.
    static Lighting Current();
};

class SceneLighting : public Component {
public:
    Lighting lighting;

    explicit SceneLighting(const Lighting& initial = {}) : lighting(initial) {}

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace mall
