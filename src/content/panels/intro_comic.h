// How the player comes by the mall, in six pictures.
#pragma once

#include "engine/scene/node.h"

namespace mall::panels {

// Fills its canvas. The node it returns is active for as long as the comic plays.
Node& AddIntroComic(Node& canvas);

}  // namespace mall::panels
