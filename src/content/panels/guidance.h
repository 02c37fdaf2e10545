// What the screen tells a player who may not know what to do next. None of it but the compass takes a touch.
#pragma once

#include "content/prefabs/interface.h"

namespace mall {

class CompassManager;

namespace prefabs {

// A finger that circles under "Drag to move" until the player walks. It starts inactive.
Node& AddGuideFinger(Node& root);

// The running lesson's hint along the foot of the screen, and a pointer at the edge while its arrow is out of sight.
void AddLessonSigns(const Interface& ui);

// With its button, named "Compass".
CompassManager& AddCompass(Node& root, const Interface& ui);

// The popup that explains the abilities. Answers with an inactive node: activating it shows the popup, once.
Node& AddAbilitiesLesson(Node& root, const Interface& ui);

}  // namespace prefabs
}  // namespace mall
