// Everything that can come from the Pool, goods included. A pooled object carries its kind's name, letter for letter:
// that is how the pool and the storages recognise it. Any stands for no kind in particular.
#pragma once

namespace mall {

// clang-format off
enum class PoolObjectType {
    // Must be asked for by name: a value-initialised PoolObjectType is Money, not Any.
    Any = -1,
    // Rows are numbered as in OwnershipType, five to a row with the first value written out, so a
    // name added in mid-row would make its last name share a number with the next row's first.
    Money = 0, MoneyUI, Customer, Arrow, StarUI,
    // The same word has another number in another enum: Pizza is 7 here and 4 in OwnershipType, so
    // a cast between the two gives an unrelated thing.
    GemUI = 5, Tray, Pizza, Coke, Receipt,
    RedTray = 10, Hamburger, Fries, ChickenBucket, IceCream,
    TripleHamburger = 15, IceCreamDouble, PizzaTray, Cinnamon, ChickenTray,
    HamburgerTray = 20, TrayDish, Coleslaw, ClothBag, Tshirt,
    Trousers = 25, ClothNikeBag, Sweatshirt, TrousersLvl2, SportBag,
    ClothAdidasBag = 30, ClothLulemonBag, TrousersLvl3, FoldedSweat, SportBagLvl3,
    TrousersHH = 35, ClothBagHH, TshirtHH, TshirtHHLvl2, SocksHH,
    TrousersHHLvl2 = 40, ClothBagMassimo, ClothBagZara, TshirtHHLvl3, Glasses3D,
    Popcorn = 45, FootLockerClothBag, NBClothBag, JordanClothBag, ShoesLvl1,
    ShoesLvl2 = 50, HatLvl1, HatLvl2, ShoesLvl3, HatLvl3,
    ShoesBox = 55, ShoesSurpriseBox, Hanger, ToiletPaper, BlueTshirt,
    GreenTshirt = 60, YellowTshirt, RedPerfume, GreenPerfume, RedPerfume2,
    CocoChanelBag = 65, YvesRocherBag, DiorBag, LorealBag, MaybellineBag,
    BasketBeauty = 70, BasketLingerie, BasketMakeup, Palette, Lipstick,
    Eyesshadow = 75, Battery, Bikini, BikiniBottom, NightDress,
    // Variants ending in R, L and 3 often stand in a row, here BagR 83, BagL 84 and Bag3 85, but
    // not reliably: MarioL2 is 179, far from MarioL at 142.
    WatchBlue = 80, WatchTurquoise, SwatchWatch, BagR, BagL,
    Bag3 = 85, SunglassesR, SunglassesL, Sunglasses3, MoneyBag,
    // As names are matched letter for letter, the small t of tshirtParent counts; changing its
    // case here means renaming the pooled object too.
    TeddyBear = 90, tshirtParent, CoffeeCup, TokenUI, HealthyCup,
    BobaCup = 95, Donut, IceCreamArea, NecklaceR, NecklaceL,
    Necklace3 = 100, DiveAssetR, DiveAssetL, DiveAsset3, Mussel,
    Towel = 105, Fish, MarinaDriveThroughPackage, DrinkMachinePackage, SurfAssetR,
    SurfAssetL = 110, SurfAsset3, HatR, HatL, Hat3,
    SwimSuitAssetR = 115, SwimSuitAssetL, SwimSuitAsset3, WaterCamera, Flamingo,
    HotDog = 120, Ski, CoatStoreShoe, BootLv1, BootLv2,
    Footprints = 125, GiftBox, Sled, Sushi, SushiSauceOrange,
    SushiSauceGreen = 130, Sushi2, SushiSauceOrange2, SushiSauceGreen2, Ramen,
    ColeslawOriginal = 135, WasabiMetal, WasabiMetal2, Sushi3, Noodle,
    Mochi = 140, MarioR, MarioL, Mario3, CultureR,
    CultureL = 145, Culture3, Stage7AccR, Stage7AccL, Stage7Acc3,
    LegoR = 150, LegoL, Lego3, SunglassesR_1, SunglassesL_1,
    Sunglasses3_1 = 155, Keyboard, Mouse, Display, Keyboard2,
    Mouse2 = 160, Display3, Keyboard3, Mouse3, Phone,
    Tablet = 165, Laptop, Phone3, Laptop3, Tablet3,
    PSP = 170, VR, PSP2, PSP3, VR2,
    SteeringWheel = 175, BagR_2, BagL_2, Bag3_2, MarioL2,
    // Perfume3_R, 184, and Perfume3__R, 188, differ by one underscore and are separate kinds.
    Pokemon = 180, LevelupCylinderPurple, Perfume2_R, Perfume2_L, Perfume3_R,
    Perfume3_L = 185, Perfume2_2_R, Perfume2_2_L, Perfume3__R, Perfume3_2_L,
    WatchBlueR = 190, WatchBlueL, NecklaceR_2, NecklaceL_2, Ring_R,
    Ring_L = 195, Ring_3, Ring_R_2, Ring_L_2, Ring_R_2_2,
    // Helmet is 201 and ends the run; a new kind appended after it takes 202 and leaves the
    // earlier numbers as they are.
    Ring_R_3 = 200, Helmet,
};
// clang-format on

}  // namespace mall
