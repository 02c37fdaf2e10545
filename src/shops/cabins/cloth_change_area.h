// The changing cabins of a map, to which the clothes shops send some of their customers. When they first open each
// gets a customer, and arrows show the player, once ever, what to do with the clothes that are left behind.
#pragma once

#include <string_view>
#include <vector>

#include "engine/text/ordered_map.h"
#include "world/areas/area.h"

namespace mall {

class Storage;

class ClothChangeArea final : public Area {
public:
    using TaskTransformDict = OrderedMap<Ref<Task>, Ref<Node>>;

    // The one that started last.
    static inline Ref<ClothChangeArea> instance;
    static Ref<ClothChangeArea> Instance() { return instance; }

    // Point i is for station i.
    std::vector<Ref<Node>> customerInstantSpawnPoints;
    // What the arrows mark: each cabin's task, and then the place where clothes are handed in.
    TaskTransformDict taskTransformDict;
    Ref<Node> dropPt;
    Ref<Storage> clothStorage;
    bool enableDebugLogs = true;

    bool clothTutorialDone = false;

    // Whether there are cabins, and one of them can take a customer.
    static bool IsAvailable() { return instance && instance->GetAvailableStation(false); }

    void OnValidate() override;
    void Start() override;

private:
    Job Open();
    bool SpawnCustomerForFirstTime(int index);

    Job ClothChangeTut();
    void OnTaskReady(Ref<Task> task);
    // With the camera too. Answers with the arrow.
    Ref<Node> PointOut(Ref<Node> target, std::string_view name) const;
    Node& SpawnArrow(Vec3 position) const;
    void FinishTutorial();

    void D(std::string_view message) const;

    // Of the task that became ready last.
    Ref<Node> taskPt_;
};

}  // namespace mall
