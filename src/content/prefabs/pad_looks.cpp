/*
 * Builds one shared table that gives each listed ownership type the icon, label and layout of its
 * payment pad, and answers icon lookups from it. A private list of trades is expanded into
 * entries, one for each shop type and one for each staff type, and the cleaners are added after
 * them. PadLooks makes the table on its first call and hands it out as const from then on. A map
 * that wants a shop's own sign therefore passes a table of its own to ShowSignOnPads, which
 * overwrites the entries of that shop and its trade's staff.
 */
#include "content/prefabs/pad_looks.h"

#include <algorithm>
#include <vector>

#include "content/prefabs/shop_kind.h"

namespace mall::prefabs {
namespace {

using enum OwnershipType;

// A line of business. Its staff are shown with its icon.
struct Trade {
    const char* emoji;
    const char* label;
    // Several types may share a row: {ClothChange, ClothChange2} becomes two table entries with
    // the same icon and label.
    std::vector<OwnershipType> shops;
    // Left out of the row when the trade has no staff pads, as for pad_toilets. It is then empty,
    // and AddLooks adds nothing for it.
    std::vector<OwnershipType> staff;
};

// Built afresh on each call. Keep a type in one row: AddLooks assigns by type, so a second row
// would silently replace the look from the first.
std::vector<Trade> Trades() {
    return {
        {"🚪", "pad_new_area", {Stage}},
        {"📦", "pad_conveyor", {Conveyor}},
        {"🚽", "pad_toilets", {Toilet}},
        {"🍔", "pad_burgers", {Hamburger}, {HamburgerHelper}},
        {"🍕", "pad_pizza", {Pizza}, {PizzaHelper}},
        {"🍜", "pad_ramen", {Pizza2}},
        {"🍗", "pad_chicken", {Chicken}, {ChickenHelper}},
        {"🌭", "pad_hot_dogs", {HotDog}, {HotDogHelper}},
        {"🍟", "pad_fish", {FishAndChips}, {FishAndChipsHelper}},
        {"🦪", "pad_mussels", {MusselArea}, {MusselAreaHelper}},
        {"🥡", "pad_noodles", {Noodle}, {NoodleHelper}},
        {"🍡", "pad_mochi", {Mochi}, {MochiHelper}},
        {"🍦", "pad_ice_cream", {IceCreamArea}, {IceCreamAreaHelper}},
        {"🧋", "pad_bubble_tea", {BubbleTeaArea}, {BubbleTeaAreaHelper}},
        {"☕", "pad_coffee", {CoffeeArea}, {CoffeeAreaHelper}},
        {"🍹", "pad_juice", {HealthyDrinkArea}, {HealthyDrinkAreaHelper}},
        {"🥤", "pad_drinks", {DrinkMachineArea}, {DrinkMachineAreaHelper}},
        {"🎽", "pad_sportswear", {SportClothes}, {SportClothesHelper}},
        {"👕", "pad_fashion", {CasualClothes}, {CasualClothesHelper}},
        {"👟", "pad_sneakers", {SportShoes}, {SportShoesHelper}},
        {"👗", "pad_fitting", {ClothChange, ClothChange2}, {ClothChangeHelper}},
        {"🧴", "pad_beauty", {BeautyArea}, {BeautyHelper}},
        {"💄", "pad_make_up", {MakeUpArea}, {MakeUpHelper}},
        {"👘", "pad_lingerie", {LingerieArea}, {LingerieHelper}},
        {"⌚", "pad_watches", {WatchArea, Watch_1, Watch_2, Watch_3}, {WatchAreaHelper}},
        {"👜", "pad_bags", {BagArea, Bag1Area, Bag2Area}, {BagAreaHelper}},
        {"🕶️", "pad_sunglasses", {SunglassesArea}, {SunglassesAreaHelper}},
        {"💍", "pad_jewels", {NecklaceArea, Necklace2Area, Necklace3Area}},
        {"👒", "pad_hats", {HatArea}, {HatAreaHelper}},
        {"🩱", "pad_swimwear", {SwimSuitArea}, {SwimSuitAreaHelper}},
        {"🧥", "pad_coats", {Coat}, {CoatHelper}},
        {"🥾", "pad_boots", {Boot}, {BootHelper}},
        {"🧸", "pad_toys", {ToyArea}, {ToyAreaHelper}},
        {"🎁", "pad_gifts", {GiftArea}, {GiftHelper}},
        {"👾", "pad_collectibles", {PokemonSpecial}},
        {"💻", "pad_computers", {PcStore}},
        {"📱", "pad_phones", {ElectronicStore}},
        {"🎮", "pad_games", {ConsoleStore}},
        {"🤖", "pad_gadgets", {TechSpecial}},
        {"🏧", "pad_atm", {AtmArea}, {AtmAreaHelper}},
        {"🎟️", "pad_cinema", {CinemaRoom1, CinemaRoom2, CinemaRoom3}, {CinemaHelper1, CinemaHelper2, CinemaHelper3}},
        {"🍿", "pad_snack_bar", {CinemaSpecialRoom}, {CinemaSpecialRoomHelper}},
        {"💆", "pad_massage", {MassageRoom, MassageRoom2, MassageRoom3}, {MassageRoomHelper}},
        {"🎢",
         "pad_coaster",
         {RollerCoaster1, RollerCoaster2, RollerCoaster3},
         {RollerCoasterHelper1, RollerCoasterHelper2, RollerCoasterHelper3}},
        {"🤿", "pad_diving", {DiveArea}},
        {"🏄", "pad_surf", {SurfArea}, {SurfAreaHelper}},
        {"🏖️", "pad_sunbeds", {SunbedArea}, {SunbedHelper}},
        {"🌴", "pad_hammocks", {HammockArea}, {HammockHelper}},
        {"🛋️", "pad_lounge", {LoungeArea}, {LoungeHelper}},
        {"🧺", "pad_towels", {TowelArea, Towel2Area, Towel3Area}, {TowelHelper}},
        {"🚤", "pad_marina", {MarinaDriveThrough}, {MarinaDriveThroughHelper}},
        {"🌊", "pad_aqua_park", {AquaPark1, AquaPark2, AquaPark3}, {AquaParkHelper1, AquaParkHelper2, AquaParkHelper3}},
        {"🦩", "pad_floats", {FlamingoArea}, {FlamingoAreaHelper}},
        {"🎿", "pad_skis", {Ski}, {SkiHelper}},
        {"🛷", "pad_sleds", {Sled}, {SledHelper}},
        {"🚡", "pad_cable_car", {Telpher1, Telpher2, Telpher3}, {TelpherHelper1, TelpherHelper2, TelpherHelper3}},
        {"⛑️", "pad_helmets", {HelmetArea}},
        {"🏎️", "pad_karts", {GoKartArea}},
    };
}

// These are kept out of the staff lists above because their pads show a broom rather than the
// trade's icon. ShowSignOnPads works from those lists, so a shop's own sign leaves its cleaner's
// pad as it is.
constexpr OwnershipType kCleaners[] = {CleanHelper,    HamburgerCleaner, PizzaCleaner,
                                       ChickenCleaner, NoodleCleaner,    MochiCleaner};

// In the pad's own units, from its centre.
constexpr ObjectData kIconAlone{.position = {0, 20, 0}};
// Shrunk and moved left of the centre to make room for the plus or the arrow, which kBesideIcon
// puts on the right at the same height.
constexpr ObjectData kIconLeft{.scale = Vec3(0.9f), .position = {-22, 20, 0}};
constexpr ObjectData kBesideIcon{.position = {27, 20, 0}};

// Fills in both states of a pad. The flag changes the default state alone: a shop's icon stands in
// the middle without a plus, a hired hand's moves left with a plus beside it. The upgrade state
// has the icon on the left and an arrow on the right in either case.
PaymentPointDataHolder LookOf(const char* emoji, const char* label, bool hires) {
    const Picture icon = Picture::Emoji(emoji);
    return {DefaultData{.key = label,
                        .iconSprite = icon,
                        .hasPlusObject = hires,
                        .iconObjectData = hires ? kIconLeft : kIconAlone,
                        .plusObjectData = kBesideIcon},
            UpgradeData{.iconSprite = icon, .arrowObjectData = kBesideIcon, .iconObjectData = kIconLeft}};
}

// Assigns, so it can fill an empty table or replace looks already there. For the pizza row, Pizza
// gets "pad_pizza" without a plus and PizzaHelper gets "pad_hire_staff" with one, both under the
// same icon.
void AddLooks(PaymentPointData& looks, const Trade& trade) {
    for (const OwnershipType type : trade.shops) looks[type] = LookOf(trade.emoji, trade.label, false);
    for (const OwnershipType type : trade.staff) looks[type] = LookOf(trade.emoji, "pad_hire_staff", true);
}

PaymentPointData MakeLooks() {
    PaymentPointData looks;
    for (const Trade& trade : Trades()) AddLooks(looks, trade);
    for (const OwnershipType type : kCleaners) looks[type] = LookOf("🧹", "pad_hire_cleaner", true);
    return looks;
}

}  // namespace

const PaymentPointData& PadLooks() {
    // A local static is made on the first call, so the table does not depend on the order in which
    // globals are initialised, and the returned reference holds until the program ends.
    static const PaymentPointData looks = MakeLooks();
    return looks;
}

// The type must have an entry. LookOf puts the same picture in the default and the upgrade state,
// so reading the default one is enough.
Picture IconOf(OwnershipType type) { return PadLooks().at(type).defaultData->iconSprite; }

// The shop's own emoji wins; a null one falls back to the icon of its type.
Picture IconOf(const ShopKind& kind) { return kind.sign.emoji ? Picture::Emoji(kind.sign.emoji) : IconOf(kind.type); }

void ShowSignOnPads(PaymentPointData& looks, const ShopKind& kind) {
    if (!kind.sign.emoji) return;
    for (const Trade& trade : Trades()) {
        // The trade's whole staff list goes along, even though one shop type is changed. For
        // Watch_1 that replaces the looks of Watch_1 and WatchAreaHelper but not of WatchArea. If
        // two shops of one trade have signs, the later call decides the staff's icon.
        if (std::ranges::count(trade.shops, kind.type) > 0)
            AddLooks(looks, {kind.sign.emoji, kind.sign.label, {kind.type}, trade.staff});
    }
}

}  // namespace mall::prefabs
