#pragma once

namespace mall {

class Node;

namespace prefabs {

// The sender of the game's events, with its tables of attribution tokens.
void AddEventManager(Node& scene);

}  // namespace prefabs
}  // namespace mall
