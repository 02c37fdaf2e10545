#pragma once

namespace mall {

class Node;

// A corner of a mall with no game in it, which shows what the engine draws.
void BuildShowcase(Node& scene);

}  // namespace mall
