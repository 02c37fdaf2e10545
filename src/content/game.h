#pragma once

namespace mall {

class Engine;

// Gives a new engine the game's scenes and launch hooks. The caller launches it.
void InstallGame(Engine& engine);

}  // namespace mall
