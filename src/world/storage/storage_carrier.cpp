/*
 * Moves orders between storages and decides which one gives way when the slot is full. Both
 * lookups and the choice of replacement share one search from the end of the list, which skips
 * empty entries.
 */
#include "world/storage/storage_carrier.h"

#include <algorithm>

#include "core/pool.h"

namespace mall {
namespace {

Ref<Node> FindNewest(const Storage& storage, const auto& matches) {
    const auto& orders = storage.storedObjects;
    const auto found =
        std::find_if(orders.rbegin(), orders.rend(), [&](Ref<Node> order) { return order && matches(*order); });
    return found == orders.rend() ? nullptr : *found;
}

}  // namespace

void StorageCarrier::OnValidate() {
    if (!orderStorage) orderStorage = node().Get<Storage>();
    Require(orderStorage, "needs a storage");
}

bool StorageCarrier::TryGetStorage(Ref<Node> orderObject, Storage& sourceStorage, float offsetY) {
    if (!orderObject) return false;
    if (orderStorage->IsStorageMax()) {
        const Ref<Node> replaced = GetOrderForReplace(*orderObject);
        // Settled before anything is changed. With room for two, [A, B] gives up A for another B,
        // whereas [B, B] refuses it.
        if (!replaced) return false;
        orderStorage->RemoveObjectWithReferance(replaced);
        Pool::instance->SendBack(replaced);
    }
    // The source forgets the order before it is taken here, so that two storages do not list it at
    // once.
    sourceStorage.RemoveObjectWithReferance(orderObject);
    orderStorage->Take(orderObject, Storage::kKeepScale, offsetY);
    return true;
}

Ref<Node> StorageCarrier::GetOrderForReplace(const Node& orderObject) const {
    return FindNewest(*orderStorage, [&](const Node& order) { return order.name != orderObject.name; });
}

Ref<Node> StorageCarrier::TryGetByName(std::string_view storedObjectName) const {
    return FindNewest(*orderStorage, [&](const Node& order) { return order.name == storedObjectName; });
}

}  // namespace mall
