// Everything that can be bought: shops, their staff, doors and stages. Areas, customer commands, ownerships and the
// compass all meet on this key. The order is historical, so no arithmetic leads from a shop to its helper.
#pragma once

namespace mall {

// clang-format off
enum class OwnershipType {
    // Lies outside the run that starts at 0, so it can't serve as an array index. A
    // value-initialised OwnershipType is Conveyor, not Null.
    Null = -1,
    // The first name of each row from here on fixes its number and the rest count up, so Pizza is
    // 4. A name inserted in mid-row would push the last one onto the next row's number: Pizza
    // would become 5, the same as Chicken, and C++ accepts equal enumerators without complaint.
    Conveyor = 0, Toilet, CleanHelper, Stage, Pizza,
    // A shop and its helper can be any distance apart: PizzaHelper is 7, three after Pizza, while
    // ChickenHelper is 8, also three after Chicken, but CinemaHelper1 is 12, two after its room.
    Chicken = 5, Hamburger, PizzaHelper, ChickenHelper, HamburgerHelper,
    CinemaRoom1 = 10, CinemaSpecialRoom, CinemaHelper1, CinemaSpecialRoomHelper, SportClothes,
    CasualClothes = 15, SportShoes, ClothChange, CinemaRoom2, CinemaHelper2,
    CinemaRoom3 = 20, CinemaHelper3, SportClothesHelper, CasualClothesHelper, SportShoesHelper,
    ClothChangeHelper = 25, HamburgerCleaner, PizzaCleaner, ChickenCleaner, BeautyArea,
    MakeUpArea = 30, LingerieArea, BeautyHelper, MakeUpHelper, LingerieHelper,
    MassageRoom = 35, MassageRoomHelper, RollerCoaster1, RollerCoaster2, RollerCoaster3,
    RollerCoasterHelper1 = 40, RollerCoasterHelper2, RollerCoasterHelper3, ToyArea, ToyAreaHelper,
    AtmArea = 45, WatchArea, BagArea, SunglassesArea, IceCreamArea,
    BubbleTeaArea = 50, CoffeeArea, HealthyDrinkArea, AtmAreaHelper, WatchAreaHelper,
    BagAreaHelper = 55, SunglassesAreaHelper, IceCreamAreaHelper, BubbleTeaAreaHelper, CoffeeAreaHelper,
    HealthyDrinkAreaHelper = 60, NecklaceArea, DiveArea, MusselArea, MusselAreaHelper,
    SunbedArea = 65, HammockArea, LoungeArea, SunbedHelper, HammockHelper,
    LoungeHelper = 70, TowelHelper, FishAndChips, FishAndChipsHelper, TowelArea,
    MarinaDriveThrough = 75, SurfArea, SurfAreaHelper, HatArea, HatAreaHelper,
    SwimSuitArea = 80, SwimSuitAreaHelper, DrinkMachineArea, DrinkMachineAreaHelper, MarinaDriveThroughHelper,
    AquaPark1 = 85, AquaPark2, AquaPark3, AquaParkHelper1, AquaParkHelper2,
    AquaParkHelper3 = 90, FlamingoArea, FlamingoAreaHelper, HotDog, HotDogHelper,
    Towel2Area = 95, Towel3Area, Coat, CoatHelper, Boot,
    BootHelper = 100, Ski, SkiHelper, GiftArea, GiftHelper,
    Telpher1 = 105, Telpher2, Telpher3, TelpherHelper1, TelpherHelper2,
    TelpherHelper3 = 110, Sled, SledHelper, Noodle, Mochi,
    Pizza2 = 115, NoodleHelper, MochiHelper, NoodleCleaner, MochiCleaner,
    // The digits in names don't follow the values: Bag2Area is 122 and Bag1Area 123, while BagArea
    // is 47.
    MassageRoom2 = 120, MassageRoom3, Bag2Area, Bag1Area, PokemonSpecial,
    Watch_1 = 125, Watch_2, Watch_3, PcStore, ElectronicStore,
    ConsoleStore = 130, TechSpecial, ClothChange2, HelmetArea, GoKartArea,
    // The values run without a gap to Necklace3Area, 136, so a new name appended here takes 137
    // and moves nothing.
    Necklace2Area = 135, Necklace3Area,
};
// clang-format on

}  // namespace mall
