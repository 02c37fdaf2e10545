// Everywhere a customer can be told to go. Spawners, routes and shops name a command by these values; what each does
// is in the table of customers/commands/customer_commands_container.cpp.
#pragma once

namespace mall {

// clang-format off
enum class CustomerCommand {
    None = -1,  // an empty reference, which no customer accepts
    NullCommand, LeaveAirport, GoToToilet, Roam, GoToPizzaArea, GoToChickenArea, GoToHamburgerArea,
    GoToSportClothes, GoToCasualClothes, GoToSportShoes, GoToClothChange, GoToCinemaRoom1, GoToCinemaRoom2,
    GoToCinemaRoom3, GoToCinemaSpecialRoom, GoToBeautyArea, GoToMakeUpArea, GoToLingerieArea, GoToMassageArea,
    GoToWatchArea, GoToBagArea, GoToSunglassesArea, GoToAtmArea, GoToRollerCoaster1, GoToRollerCoaster2,
    GoToRollerCoaster3, GoToToyArea, GoToCoffeeArea, GoToBubbleTeaArea, GoToHealthyDrinkArea, GoToIceCreamArea,
    GoToNecklaceArea, GoToDiveArea, GoToMusselArea, GoToTowelArea, GoToFishAndChipsArea, GoToSurfArea, GoToHatArea,
    GoToSwimSuitArea, GoToDrinkMachineArea, GoToAquaPark1, GoToAquaPark2, GoToAquaPark3, GoToFlamingoArea,
    GoToHotDog, GoToTowel2Area, GoToTowel3Area, GoToCoatArea, GoToBootArea, GoToSkiArea, GoToGiftBoxArea,
    GoToTelpher1Area, GoToTelpher2Area, GoToTelpher3Area, GoToSledArea, GoToNoddleArea, GoToMochiArea,
    GoToPizza2Area, GoToMassage2Area, GoToMassage3Area, GoToBag2Area, GoToBag1Area, GoToWatch1Area, GoToWatch2Area,
    GoToWatch3Area, GoToPokemonSpecialArea, GoToTechSpecialArea, GoToPcStoreArea, GoToConsoleArea,
    GoToElectronicArea, GoToClothChange2, GoToGoKartArea, GoToNecklace2Area, GoToNecklace3Area,
};
// clang-format on

}  // namespace mall
