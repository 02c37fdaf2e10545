// How people move. Each clip drives the joints of person.h.
#pragma once

#include "engine/animation/clip.h"

namespace mall::models::clips {

// Standing
Clip Breathe();
Clip LookAround();
Clip TapFoot();
Clip RockOnHeels();
Clip Hum();
Clip Cheer();
Clip Work();
Clip PressButtons();

// Getting about. `sway` runs from a straight stride at 0 to swinging hips at 1.
Clip Walk(float sway);
Clip Run(float sway);
Clip Shuffle();
Clip Hover();
Clip Fly();
Clip Skate(float lean);

// Seated or lying
Clip Sit();
Clip Eat();
Clip Drink();
Clip Snack();
Clip Lie();
Clip Slide();
Clip HandsUp();
Clip Drive(float rattle);

// Part of the body, for a layer over the others
Clip CarryInBothArms();
Clip CarryOverForearm();
Clip CarryAtSide();
Clip HoldUp();
Clip Beam();

}  // namespace mall::models::clips
