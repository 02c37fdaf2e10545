// The animator graphs of people: the parameters that the rules set, and the states that they wait for.
#pragma once

#include "engine/animation/animator_graph.h"

namespace mall::models {

// Bools     isWalking, isStepping, isFemale, isCarry, and the poses massage, rollerCoaster, aquaPark, isRiding,
//           popcorn, drink, sitting and atm; of several poses the first in that list shows.
// Floats    IdleBlend (0 to 4), handSpeed, Happiness (0 to 1).
// Triggers  Eat, Cheer, toiletBegun, toiletSit, toiletGetup.
// Layer 0   "Idle Blend Tree", to which "Eat" and "CheerAnim" return by themselves, and "MassagePose".
// Layer 1   "Empty" and "CustomerCarry" + Pant, Bag, Box, Cap or Socks, entered by cross-fading.
AnimatorGraphPtr CustomerGraph();

// Bools isWalking, isStepping, isWorking, isCarry.
AnimatorGraphPtr StaffGraph();

// Bools isWalking, isCarry, wingActive; float genderWalk (1 for a man); trigger Cheer.
AnimatorGraphPtr PlayerGraph();

// The player on a vehicle, seated or standing. Bools isCarry, and drive or isMove while under way.
AnimatorGraphPtr DriverGraph();
AnimatorGraphPtr SkaterGraph();

}  // namespace mall::models
