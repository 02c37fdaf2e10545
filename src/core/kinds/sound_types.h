/*
 * Names the game's sounds, numbered from 0 by position, so an insertion renumbers those after it.
 */
#pragma once

namespace mall {

enum class SoundTypes {
    TestSound,
    Camera_Whoosh,
    Button_Click,
    Money_Collect,
    Level_Up,
    Spend_Long,
    Ownership_Buy,
    Taskbar_Fill,
    Task_Cashier,
    Task_Done,
    Star_Appear,
    Exp_Fill,
    Big_Success,
    Shop_Panel,
    Pickup_Item,
};

}  // namespace mall
