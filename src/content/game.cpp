#include "content/game.h"

#include "content/scenes/showcase.h"
#include "engine/engine.h"

namespace mall {

void InstallGame(Engine& engine) { engine.AddScene("Showcase", BuildShowcase); }

}  // namespace mall
