// The map's one pool of customers, bills, goods and icons. It never destroys anything.
//
// A pooled object is named after its kind, which is how it is recognised when it comes back: never rename one. Spares
// wait under an inactive holder for each kind and are handed out oldest first. The last one stays, and a copy goes.
#pragma once

#include <map>
#include <vector>

#include "core/kinds/layers.h"
#include "core/kinds/pool_object_type.h"
#include "engine/scene/node.h"

namespace mall {

class Pool final : public Component {
public:
    // An order for spare copies, made when the pool is created.
    struct PoolObject {
        PoolObjectType type = PoolObjectType::Any;
        int count = 0;
    };

    static inline Ref<Pool> instance;
    static Ref<Pool> Instance() { return instance; }

    // The parent of whatever is handed out. The pool makes one if the scene does not.
    Ref<Node> Taken;
    // The Euler angles that spawners give a customer.
    Vec3 spawnRot;
    std::vector<PoolObject> poolObjects;
    // What copies are built from. A kind without an entry copies its next spare.
    std::map<PoolObjectType, Prefab> SubPoolPrefab;

    // Gives a kind its template, before or after the pool is created. Children that the scene puts under the pool
    // become the templates of the kinds they are named after. A second template for one kind is a WiringError.
    Node& AddTemplate(PoolObjectType type, Prefab prefab);

    // Active and under Taken, and otherwise as it was sent back. With the default layer it keeps the layers it had.
    // Throws std::out_of_range for a kind without a template.
    Node& Get(PoolObjectType type, int layer = kDefaultLayer);
    // The next spare, left where it is.
    Node& Return(PoolObjectType type) const { return Holder(type).Child(0); }

    // An object whose name is no kind with a template is logged and left alone.
    void SendBack(Ref<Node> object);
    Routine SendBackDelay(Ref<Node> object);
    void SendBackAfterTime(Ref<Node> object, float seconds);
    // A child that cannot be sent back holds up those behind it.
    void SendBackAllChildrenOf(Ref<Node> parent);
    void SendBackAllTakens() { SendBackAllChildrenOf(Taken); }

    // Whether the object could be sent back. Both log a kind that has no template.
    bool ItExists(Ref<Node> object) const;
    bool ItExists(PoolObjectType type) const;
    // The same question without the log.
    bool HasTemplate(PoolObjectType type) const { return subPools_.contains(type); }

    void FillPool(PoolObjectType type, int number);
    void FillAllPools(int number);

    static void Set(Ref<Node> object, Ref<Node> target) { object->SetParent(target); }

    void OnCreate() override;

private:
    struct SubPool {
        Ref<Node> holder;
        Vec3 scale;  // the template's, restored to whatever comes back
    };

    void CreatePool();
    void FillPoolObjects();
    SubPool& AddSubPool(PoolObjectType type);
    void AdoptTemplate(Node& original);
    Node& Holder(PoolObjectType type) const;
    Node& AddSpare(PoolObjectType type);
    Routine AfterTime(Ref<Node> object, float seconds);

    std::map<PoolObjectType, SubPool> subPools_;
};

}  // namespace mall
