// Doors that open for whoever steps into the trigger on their node. Blend shape 0 of their meshes is the opening.
#pragma once

#include <vector>

#include "engine/scene/node.h"
#include "engine/tween/tween.h"

namespace mall {

class MeshRenderer;

class IDoor {
public:
    virtual ~IDoor() = default;

    // Whoever is near.
    virtual void OpenDoor() = 0;
    virtual void CloseDoor() = 0;
};

// It counts nobody: the first to leave closes it, and the next to come opens it again.
class AutomaticDoor final : public Component, public IDoor {
public:
    enum class TriggerCharacters { Player, Customer, Helper };

    std::vector<Ref<MeshRenderer>> doorSkinnedMeshRenderers;
    // For meshes that stand open at weight 0.
    bool reverseBlendShapes = false;
    std::vector<TriggerCharacters> triggerCharacters{TriggerCharacters::Player, TriggerCharacters::Customer,
                                                     TriggerCharacters::Helper};
    float duration = 0.2f;

    void OpenDoor() override { Slide(true); }
    void CloseDoor() override { Slide(false); }

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    bool Notices(const Node& visitor) const;
    void Slide(bool open) const;
};

// For the player alone, who feels it move. It does not close behind one who leaves before it has finished opening.
class DoorWithCollider final : public Component, public IDoor {
public:
    std::vector<Ref<MeshRenderer>> doorSkinMeshRenderer;

    float doorFloat = 0;
    // From the end of an opening to the start of a closing.
    bool doorIsOpen = false;

    void OpenDoor() override;
    void CloseDoor() override;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    Tween SwingTo(float weight);
};

}  // namespace mall
