/*
 * Puts off the ordinary spawn loop by waiting in turn for the intro, the loading screen and the
 * shop's ownership.
 */
#include "customers/spawners/food_customer_spawner.h"

#include "core/static_routines.h"
#include "economy/ownership/ownership_base.h"

namespace mall {
namespace {

// A screen that is not set counts as not showing.
bool IsShowing(Ref<Node> screen) { return screen && screen->IsActiveInHierarchy(); }

}  // namespace

void FoodCustomerSpawner::OnValidate() {
    CustomerSpawner::OnValidate();
    Require(hamburgerOwnership, "needs the hamburger shop's ownership");
}

Job FoodCustomerSpawner::StartOnceOpen() {
    co_await StaticRoutines::WaitWhileOptimized([this] { return IsShowing(introObject); });
    co_await WaitWhile([this] { return IsShowing(fakeLoading); });
    co_await StaticRoutines::WaitUntilOptimized([this] { return hamburgerOwnership->Owned; });
    // Also sets `hasBegun_`, so switching the spawner on earlier starts no loop.
    CustomerSpawner::Start();
}

}  // namespace mall
