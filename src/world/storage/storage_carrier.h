// The order slot of the player's cart or of a warehouse helper. When it is full, a new kind of order pushes out
// another.
#pragma once

#include <string_view>

#include "world/storage/storage.h"

namespace mall {

class StorageCarrier final : public Component {
public:
    // The storage on the same node, unless the scene names another.
    Ref<Storage> orderStorage;

    // Moves the order here from its storage. Fails, changing nothing, if it is gone or this is full of its kind.
    bool TryGetStorage(Ref<Node> orderObject, Storage& sourceStorage, float offsetY);

    // The newest order of any other kind, or none.
    Ref<Node> GetOrderForReplace(const Node& orderObject) const;
    // The newest order of that name, or none.
    Ref<Node> TryGetByName(std::string_view storedObjectName) const;
    bool AlreadyHasOrder(std::string_view orderName) const { return TryGetByName(orderName) != nullptr; }

    void OnValidate() override;
};

}  // namespace mall
