// What the machines of food and drink counters have in common: they follow their task's progress, and what they make
// swells, flies to the tray and stays on it.
#pragma once

#include <span>

#include "core/kinds/ownership_type.h"
#include "core/kinds/pool_object_type.h"
#include "engine/animation/animator_graph.h"
#include "engine/tween/tween.h"
#include "world/tasks/task_fix_object.h"

namespace mall {

class Animator;
class FoodStation;

struct Serving {
    // Of a pop and of a toss alike, so that the two end together.
    static constexpr float kFlightSeconds = 0.5f;
    static constexpr float kLowArc = 1;
    static constexpr float kHighArc = 2;

    // From the pool, placed and turned as the node is.
    static Node& Make(PoolObjectType type, const Node& at);

    // To one and a half times its own size and back; to a scale of one and a half and back.
    static Tween Pop(Ref<Node> item);
    static Tween AbsolutePop(Ref<Node> item, Ease ease = Ease::InOutSine);
    static Tween Toss(Ref<Node> item, Ref<Node> to, float arc = kLowArc);

    // It stays where it is, on the tray's layer. With no tray it goes back to the pool, and the answer is false.
    static bool PutOnTray(Ref<Node> item, Ref<Node> tray);
    // On the counter of the food shop that is open as this type, if there are both.
    static Ref<Node> TrayOfShop(OwnershipType shop);

    // Holds the animator, if there is one, at a point of the state.
    static void Scrub(Ref<Animator> animator, AnimatorId state, float progress);
    static void SetPlaying(std::span<const Ref<ParticleSystem>> systems, bool playing);
};

// Keeps a machine nodding while somebody works at it.
class MachineBob {
public:
    void Start(Ref<Node> machine);
    // Back at its own height. Harmless to repeat.
    void Stop() const { tween_.Kill(); }

private:
    Tween tween_;
};

// A machine that serves onto the tray of the station it stands in.
class KitchenTaskFix : public TaskFixObject {
public:
    // The nearest one above the fix unless set.
    Ref<FoodStation> foodStationForTray;

    void OnValidate() override;

protected:
    KitchenTaskFix() = default;

    // It joins the tray that is there when it lands.
    void Serve(Ref<Node> product, Ref<Node> landing);
};

}  // namespace mall
