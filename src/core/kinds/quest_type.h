// What a daily quest counts. Play anywhere in the mall advances these.
#pragma once

namespace mall {

enum class QuestType { NotDefined = -1, HireAHelper, UseBooster, EarnXMoney, CompleteCustomerRequests, UnlockNewArea };

}  // namespace mall
