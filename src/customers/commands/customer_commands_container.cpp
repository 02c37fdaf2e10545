/*
 * Turns a command name into an object that sends a customer to a destination, says whether it can
 * be chosen and locks it against other choosers. A constexpr table pairs names with a shop type
 * and a factory, and the constructor fills the base class's map from it. Most commands reach their
 * shop by type through ShopManager, some go through StackDropArea's instances, and a few have no
 * shop type. The command objects are const and shared, so the progress of a visit is written on
 * the customer passed to Execute.
 */
#include "customers/commands/customer_commands_container.h"

#include <algorithm>

#include "customers/customer.h"
#include "customers/shop_roles.h"
#include "engine/text/format.h"
#include "shops/shop_manager.h"
#include "world/areas/area.h"
#include "world/areas/stack_drop_area.h"
#include "world/areas/station.h"
#include "world/floors/floor_detector.h"

namespace mall {
namespace {

using Command = CustomerCommandsContainer::AICommand;

// ---- To a shop of the registry

class ShopCommand : public Command {
public:
    using Command::Command;

    // A default command is run untested, so its shop may be closed; the customer then goes home.
    void Execute(Customer& customer) const override {
        if (const Ref<Area> shop = ShopManager::instance->FindShop(ownershipType)) {
            shop->SendCustomer(customer, false);
        } else {
            // Going through the customer's own ExecuteCommand records the departure in
            // LastExecutedCommand and lets LeaveCommand set the state and start the walk out.
            customer.ExecuteCommand(CustomerCommand::LeaveAirport);
        }
    }
    bool IsExecutable() const override { return ShopManager::instance->GetExecutableCondition(ownershipType); }
    void SetActivationLock() const override { ShopManager::instance->SetActivationLock(ownershipType); }
};

// Only the destination differs from ShopCommand. IsExecutable and SetActivationLock are inherited,
// so choosing and locking still go by the shop type, even when the customer then walks to the
// IHamburgerStation instance.
class HamburgersCommand final : public ShopCommand {
public:
    using ShopCommand::ShopCommand;

    void Execute(Customer& customer) const override {
        if (!IHamburgerStation::Instance) return ShopCommand::Execute(customer);
        // Written before the hand-over, so that a state set by SendCustomer is not overwritten.
        customer.roamingState = CustomerRoamingState::WalkingToStation;
        IHamburgerStation::Instance->SendCustomer(customer);
    }
};

class NoodlesCommand final : public ShopCommand {
public:
    using ShopCommand::ShopCommand;

    // The base answer is asked for once and kept, so the value in the second message is the very
    // one returned.
    bool IsExecutable() const override {
        const bool executable = ShopCommand::IsExecutable();
        Log::Warning("try get value for type: {}: True", Type());
        Log::Warning("data2 executable: {}", ToText(executable));
        return executable;
    }
};

// ---- To a row of stations that take one customer each

class StackDropCommand : public Command {
public:
    using Command::Command;

    void Execute(Customer& customer) const override {
        // An unavailable area ends the call before the customer is touched, so its state stays as
        // it was. The test is repeated here because Execute may be called without IsExecutable.
        if (!StackDropArea::IsAvailable(ownershipType)) return;
        customer.roamingState = CustomerRoamingState::WalkingToStation;
        StackDropArea::instances->at(ownershipType)->SendCustomer(customer);
    }
    bool IsExecutable() const override { return StackDropArea::IsAvailable(ownershipType); }
    // ShopManager keeps the lock by type for these areas too, although the area itself is found
    // through StackDropArea.
    void SetActivationLock() const override { ShopManager::instance->SetActivationLock(ownershipType); }

protected:
    bool ReportAvailability(std::string_view room) const {
        // The qualified name switches off virtual dispatch. The overrides of IsExecutable call
        // this method, so a plain IsExecutable() would come straight back here and recurse without
        // end.
        const bool available = StackDropCommand::IsExecutable();
        Log::Warning("{} is available: {}", room, ToText(available));
        return available;
    }
};

// The logged room name belongs to the kind of command, not to the destination: the table also uses
// this class for PokemonSpecial and TechSpecial, which log the same words.
class ParlourCommand final : public StackDropCommand {
public:
    using StackDropCommand::StackDropCommand;

    bool IsExecutable() const override { return ReportAvailability("massage room"); }
};

class MachineCommand final : public StackDropCommand {
public:
    using StackDropCommand::StackDropCommand;

    bool IsExecutable() const override { return ReportAvailability("atm room"); }
};

// The only one of these that a route can draw, as the others are on no shop's layer.
class ToiletCommand final : public StackDropCommand {
public:
    using StackDropCommand::StackDropCommand;

    // Toilets on the ground floor match two layers, their own and the default one. With toilets on
    // kGroundFloorLayer, both kGroundFloorLayer and kDefaultLayer are accepted; with toilets on
    // kSecondFloorLayer, that layer alone is.
    bool IsLayerMatched(int layer) const override {
        const int own = LayerOfToilets();
        return layer == own || (layer == kDefaultLayer && own == kGroundFloorLayer);
    }

private:
    int LayerOfToilets() const {
        const auto entry = StackDropArea::instances->find(ownershipType);
        // Without a detector, an entry for the type or a living area, the toilets count as being
        // on the ground floor, so IsLayerMatched still has a layer to compare. The entry is
        // compared with end() before it is dereferenced, so the order of the tests matters.
        if (!FloorDetector::instance || entry == StackDropArea::instances->end() || !entry->second) {
            return kGroundFloorLayer;
        }
        return FloorDetector::LayerOfFloor(FloorDetector::instance->GetObjectFloor(entry->second->node()));
    }
};

// ---- To no shop type, and so with nothing to lock

class UnlockedCommand : public Command {
public:
    using Command::Command;

    bool IsExecutable() const override { return true; }
    // These commands have no type to lock by. The empty body lets a chooser call SetActivationLock
    // after any command without a special case.
    void SetActivationLock() const override {}
};

// A chooser that asks IsExecutable first will not run this command, so the warning points to a
// caller that ran it untested.
class DoNothingCommand final : public UnlockedCommand {
public:
    using UnlockedCommand::UnlockedCommand;

    void Execute(Customer&) const override { Log::Warning("⚠️ Null command executed."); }
    bool IsExecutable() const override { return false; }
};

// Leaves the customer untouched, yet counts as a valid choice, unlike DoNothingCommand, which
// refuses to be chosen and warns when run.
class LingerCommand final : public UnlockedCommand {
public:
    using UnlockedCommand::UnlockedCommand;

    void Execute(Customer&) const override {}
};

class LeaveCommand final : public UnlockedCommand {
public:
    using UnlockedCommand::UnlockedCommand;

    void Execute(Customer& customer) const override {
        customer.roamingState = CustomerRoamingState::Leaving;
        Log::Info("customer leaving");
        // The customer hosts the routine, so the walk goes on after this call returns and does not
        // depend on the shared command. The state is set beforehand, so GoExit runs with Leaving
        // already in place.
        customer.StartRoutine(customer.GoExit());
    }
};

class GoKartingCommand final : public UnlockedCommand {
public:
    using UnlockedCommand::UnlockedCommand;

    void Execute(Customer& customer) const override {
        customer.roamingState = CustomerRoamingState::WalkingToGoKartArea;
        // The station is looked up afresh, since the one that IsExecutable saw may have been taken
        // in the meantime. If none is left, LeaveCommand replaces the state set above with
        // Leaving.
        if (const Ref<Station> station = FreeHelmetStation()) {
            station->SendCustomer(customer);
        } else {
            customer.ExecuteCommand(CustomerCommand::LeaveAirport);
        }
    }
    bool IsExecutable() const override { return FreeHelmetStation() != nullptr; }

private:
    // Finds the area by its role, IHelmetArea, because this command's type is Null and cannot be
    // looked up. The first such area decides: if it has no available station the result is null,
    // and later areas are not asked.
    static Ref<Station> FreeHelmetStation() {
        for (const auto& [type, area] : ShopManager::instance->Shops) {
            if (area.As<IHelmetArea>()) return area->GetAvailableStation(false);
        }
        return nullptr;
    }
};

// ---- The table

template <class Kind>
std::unique_ptr<Command> Make(CustomerCommand name, OwnershipType type) {
    return std::make_unique<Kind>(name, type);
}

// The row stores a function pointer because a constexpr table cannot hold heap objects. Every
// instantiation of Make has the same signature whatever its Kind, so they all fit this member.
struct Row {
    CustomerCommand name;
    OwnershipType type;
    std::unique_ptr<Command> (*make)(CustomerCommand, OwnershipType);
};

using enum CustomerCommand;
using Type = OwnershipType;

// A new command needs a row here, or the container reports it as not found. Names must be unique,
// since Add replaces an earlier command of the same name. Types other than Null should be unique
// too, as CommandFor returns the first match: Pizza gives GoToPizzaArea. The order of the rows has
// no other effect, because the container sorts by name.
constexpr Row kCommands[] = {
    {NullCommand, Type::Null, Make<DoNothingCommand>},
    {LeaveAirport, Type::Null, Make<LeaveCommand>},
    {GoToToilet, Type::Toilet, Make<ToiletCommand>},
    {Roam, Type::Null, Make<LingerCommand>},
    {GoToPizzaArea, Type::Pizza, Make<ShopCommand>},
    {GoToChickenArea, Type::Chicken, Make<ShopCommand>},
    {GoToHamburgerArea, Type::Hamburger, Make<HamburgersCommand>},
    {GoToSportClothes, Type::SportClothes, Make<ShopCommand>},
    {GoToCasualClothes, Type::CasualClothes, Make<ShopCommand>},
    {GoToSportShoes, Type::SportShoes, Make<ShopCommand>},
    {GoToClothChange, Type::ClothChange, Make<ShopCommand>},
    {GoToCinemaRoom1, Type::CinemaRoom1, Make<ShopCommand>},
    {GoToCinemaRoom2, Type::CinemaRoom2, Make<ShopCommand>},
    {GoToCinemaRoom3, Type::CinemaRoom3, Make<ShopCommand>},
    {GoToCinemaSpecialRoom, Type::CinemaSpecialRoom, Make<ShopCommand>},
    {GoToBeautyArea, Type::BeautyArea, Make<ShopCommand>},
    {GoToMakeUpArea, Type::MakeUpArea, Make<ShopCommand>},
    {GoToLingerieArea, Type::LingerieArea, Make<ShopCommand>},
    {GoToMassageArea, Type::MassageRoom, Make<ParlourCommand>},
    {GoToWatchArea, Type::WatchArea, Make<ShopCommand>},
    {GoToBagArea, Type::BagArea, Make<ShopCommand>},
    {GoToSunglassesArea, Type::SunglassesArea, Make<ShopCommand>},
    {GoToAtmArea, Type::AtmArea, Make<MachineCommand>},
    {GoToRollerCoaster1, Type::RollerCoaster1, Make<ShopCommand>},
    {GoToRollerCoaster2, Type::RollerCoaster2, Make<ShopCommand>},
    {GoToRollerCoaster3, Type::RollerCoaster3, Make<ShopCommand>},
    {GoToToyArea, Type::ToyArea, Make<ShopCommand>},
    {GoToCoffeeArea, Type::CoffeeArea, Make<ShopCommand>},
    {GoToBubbleTeaArea, Type::BubbleTeaArea, Make<ShopCommand>},
    {GoToHealthyDrinkArea, Type::HealthyDrinkArea, Make<ShopCommand>},
    {GoToIceCreamArea, Type::IceCreamArea, Make<ShopCommand>},
    {GoToNecklaceArea, Type::NecklaceArea, Make<ShopCommand>},
    {GoToDiveArea, Type::DiveArea, Make<ShopCommand>},
    {GoToMusselArea, Type::MusselArea, Make<ShopCommand>},
    {GoToTowelArea, Type::TowelArea, Make<ShopCommand>},
    {GoToFishAndChipsArea, Type::FishAndChips, Make<ShopCommand>},
    {GoToSurfArea, Type::SurfArea, Make<ShopCommand>},
    {GoToHatArea, Type::HatArea, Make<ShopCommand>},
    {GoToSwimSuitArea, Type::SwimSuitArea, Make<ShopCommand>},
    {GoToDrinkMachineArea, Type::DrinkMachineArea, Make<MachineCommand>},
    {GoToAquaPark1, Type::AquaPark1, Make<ShopCommand>},
    {GoToAquaPark2, Type::AquaPark2, Make<ShopCommand>},
    {GoToAquaPark3, Type::AquaPark3, Make<ShopCommand>},
    {GoToFlamingoArea, Type::FlamingoArea, Make<ShopCommand>},
    {GoToHotDog, Type::HotDog, Make<ShopCommand>},
    {GoToTowel2Area, Type::Towel2Area, Make<ShopCommand>},
    {GoToTowel3Area, Type::Towel3Area, Make<ShopCommand>},
    {GoToCoatArea, Type::Coat, Make<ShopCommand>},
    {GoToBootArea, Type::Boot, Make<ShopCommand>},
    {GoToSkiArea, Type::Ski, Make<ShopCommand>},
    {GoToGiftBoxArea, Type::GiftArea, Make<ShopCommand>},
    {GoToTelpher1Area, Type::Telpher1, Make<ShopCommand>},
    {GoToTelpher2Area, Type::Telpher2, Make<ShopCommand>},
    {GoToTelpher3Area, Type::Telpher3, Make<ShopCommand>},
    {GoToSledArea, Type::Sled, Make<ShopCommand>},
    {GoToNoddleArea, Type::Noodle, Make<NoodlesCommand>},
    {GoToMochiArea, Type::Mochi, Make<ShopCommand>},
    {GoToPizza2Area, Type::Pizza2, Make<ShopCommand>},
    {GoToMassage2Area, Type::MassageRoom2, Make<ParlourCommand>},
    {GoToMassage3Area, Type::MassageRoom3, Make<ParlourCommand>},
    {GoToBag2Area, Type::Bag2Area, Make<ShopCommand>},
    {GoToBag1Area, Type::Bag1Area, Make<ShopCommand>},
    {GoToWatch1Area, Type::Watch_1, Make<ShopCommand>},
    {GoToWatch2Area, Type::Watch_2, Make<ShopCommand>},
    {GoToWatch3Area, Type::Watch_3, Make<ShopCommand>},
    {GoToPokemonSpecialArea, Type::PokemonSpecial, Make<ParlourCommand>},
    {GoToTechSpecialArea, Type::TechSpecial, Make<ParlourCommand>},
    {GoToPcStoreArea, Type::PcStore, Make<ShopCommand>},
    {GoToConsoleArea, Type::ConsoleStore, Make<ShopCommand>},
    {GoToElectronicArea, Type::ElectronicStore, Make<ShopCommand>},
    {GoToClothChange2, Type::ClothChange2, Make<ShopCommand>},
    {GoToGoKartArea, Type::Null, Make<GoKartingCommand>},
    {GoToNecklace2Area, Type::Necklace2Area, Make<ShopCommand>},
    {GoToNecklace3Area, Type::Necklace3Area, Make<ShopCommand>},
};

}  // namespace

// A type without a shop matches no layer. The layers must be equal; the allowance that
// ToiletCommand makes for the default layer does not apply here.
bool IsShopOnLayer(OwnershipType type, int layer) {
    const Ref<Area> shop = ShopManager::instance->FindShop(type);
    return shop && shop->node().layer == layer;
}

CustomerCommandsContainer::CustomerCommandsContainer() {
    for (const Row& row : kCommands) Add(row.make(row.name, row.type));
}

const CustomerCommandsContainer& CustomerCommandsContainer::Shared() {
    // Built on the first call, and the language guarantees that this happens once even if threads
    // race for it. It also avoids depending on the initialization order of other globals.
    static const CustomerCommandsContainer container;
    return container;
}

CustomerCommand CustomerCommandsContainer::CommandFor(OwnershipType type) {
    const Row* row = std::ranges::find(kCommands, type, &Row::type);
    // Null has to be ruled out separately, as several rows carry it and the search would stop at
    // NullCommand. For the same reason GoToGoKartArea is never returned. The end test must come
    // before row->name is read.
    return type == OwnershipType::Null || row == std::end(kCommands) ? CustomerCommand::None : row->name;
}

}  // namespace mall
