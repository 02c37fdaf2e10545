// The islands, as an overlay on the map being played.
#pragma once

#include "engine/scene/node.h"

namespace mall {

class MapSceneForGameScene final : public Component {
public:
    // Darkens all but the island that the lesson wants pressed.
    Ref<Node> tutorialBlackOut;

    void TriggerTutorial(bool completed) { tutorialBlackOut->SetActive(!completed); }
};

}  // namespace mall
