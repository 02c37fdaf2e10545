#pragma once

#include "economy/ownership/room_upgrade_panel.h"

namespace mall::panels {

// Hidden until a room opens it.
RoomUpgradePanel& AddRoomUpgradePanel(Node& canvas);

}  // namespace mall::panels
