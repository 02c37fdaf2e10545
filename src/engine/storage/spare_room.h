// Room on the disk that the game holds for things that matter less than the save, such as the journal of what the
// services were told. When the disk is full, the save asks for it, one piece at a time, before it gives up a write.
//
// An object that holds room keeps a SpareRoom for as long as it lives. Main thread only.
#pragma once

#include <functional>

namespace mall {

class SpareRoom {
public:
    // Gives up some of the room held, and says whether there was any to give.
    using GiveUp = std::function<bool()>;

    explicit SpareRoom(GiveUp giveUp);
    SpareRoom(const SpareRoom&) = delete;
    SpareRoom& operator=(const SpareRoom&) = delete;
    ~SpareRoom();

    // Asks each holder in turn, the earliest first, until one gives up some room. False if none had any.
    static bool FreeSome();
    // How many hold room now.
    static int Count();

private:
    GiveUp giveUp_;
};

}  // namespace mall
