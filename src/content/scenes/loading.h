#pragma once

namespace mall {

class Node;

// Scene 0: the title screen, and the services that outlive it. Copies made at later visits remove themselves.
void BuildLoadingScene(Node& root);

}  // namespace mall
