/*
 * Describes shops as constant rows of data and turns each row into a ShopKind at the bottom of the
 * file. A row is a template argument of KindOf, so the build callback captures nothing and still
 * knows its row. When the callback runs, it adds the area to the shop node first, then hands
 * BuildBoutique the row, the area and a function that adds one station to a level. Rows carry only
 * types, names, colours and models; the area and station classes are chosen separately, where a
 * row meets KindOf.
 */
#include "content/prefabs/shops/boutiques.h"

#include "content/models/palettes.h"
#include "content/prefabs/shops/boutique_builder.h"
#include "shops/clothes/cloth_shops.h"
#include "shops/sequential/sequential_shops.h"

namespace mall::prefabs {
namespace {

using namespace paint;
using namespace models::wares;
using enum models::Display;
using Item = PoolObjectType;
using Type = OwnershipType;

// ---- Clothes, some of which are tried on in the fitting rooms

constexpr Boutique kSport{
    Type::SportClothes,
    Type::SportClothesHelper,
    "sport",
    kOrange,
    Item::ClothNikeBag,
    {{{Item::Tshirt, Jersey, kRed, Rail}, {Item::Trousers, Shorts, kBlue, Rail}, {Item::SportBag, Ball, kOrange}}}};
// The fields are positional, in the order of Boutique: type, staff, id, colour, bag, articles. Of
// the three braces before an item, the innermost opens an Article and the others open the
// std::array and the plain array inside it. Each article here names Rail because leaving it out
// would give the default, Steps.
constexpr Boutique kCasual{Type::CasualClothes,
                           Type::CasualClothesHelper,
                           "casual",
                           kTeal,
                           Item::ClothBagHH,
                           {{{Item::TshirtHH, Tshirt, kPink, Rail},
                             {Item::TrousersHH, Trousers, kBlue, Rail},
                             {Item::Sweatshirt, Hoodie, kGreen, Rail}}}};
// The first two articles share the Sneaker model, so colour is what tells them apart, and the red
// one doubles as the emblem.
constexpr Boutique kShoe{
    Type::SportShoes,
    Type::SportShoesHelper,
    "shoes",
    kBlue,
    Item::FootLockerClothBag,
    {{{Item::ShoesLvl1, Sneaker, kRed}, {Item::ShoesLvl2, Sneaker, kTeal}, {Item::HatLvl1, Cap, kOrange}}}};
// A bare Coat is the ware from models::wares, while Type::Coat is the ownership. The two share a
// name and nothing else, so the qualifier has to stay.
constexpr Boutique kCoat{Type::Coat,
                         Type::CoatHelper,
                         "coats",
                         kSky,
                         Item::ClothBagMassimo,
                         {{{Item::TshirtHHLvl2, Coat, kRed, Rail},
                           {Item::TshirtHHLvl3, Coat, kGreen, Rail},
                           {Item::FoldedSweat, Hoodie, kBlue, Rail}}}};
// Three pool types are drawn with one model here, so the colours must stay different if the
// displays are to look different.
constexpr Boutique kBoot{
    Type::Boot,
    Type::BootHelper,
    "boots",
    kGreen,
    Item::NBClothBag,
    {{{Item::BootLv1, Boot, kDarkWood}, {Item::BootLv2, Boot, kRed}, {Item::CoatStoreShoe, Boot, kBlue}}}};

// ---- Cosmetics and sleepwear

constexpr Boutique kBeauty{Type::BeautyArea,
                           Type::BeautyHelper,
                           "beauty",
                           kLime,
                           Item::YvesRocherBag,
                           {{{Item::RedPerfume, Perfume, kPurple},
                             {Item::GreenPerfume, Lotion, kTeal},
                             {Item::BasketBeauty, CreamJar, kPink}}}};
// Pool type and model are picked separately and need not agree in name: Item::Palette is drawn as
// EyeShadow, and Item::Eyesshadow as NailPolish.
constexpr Boutique kMakeUp{
    Type::MakeUpArea,
    Type::MakeUpHelper,
    "makeUp",
    kPink,
    Item::LorealBag,
    {{{Item::Lipstick, Lipstick, kRed}, {Item::Palette, EyeShadow, kPurple}, {Item::Eyesshadow, NailPolish, kPink}}}};
constexpr Boutique kLingerie{Type::LingerieArea,
                             Type::LingerieHelper,
                             "lingerie",
                             kPurple,
                             Item::MaybellineBag,
                             {{{Item::NightDress, Dress, kPink, Rail},
                               {Item::Bikini, Pyjamas, kSky, Rail},
                               {Item::BasketLingerie, Robe, kPurple, Rail}}}};

// ---- Luxuries

constexpr Boutique kWatch{
    Type::WatchArea,
    Type::WatchAreaHelper,
    "watches",
    kBlue,
    Item::DiorBag,
    {{{Item::WatchBlue, Watch, kBlue}, {Item::WatchTurquoise, Watch, kTeal}, {Item::SwatchWatch, Watch, kRed}}}};
// The two handbags differ in colour alone. kHat names the same bag type, so a change to that pool
// item reaches both shops.
constexpr Boutique kBag{Type::BagArea,
                        Type::BagAreaHelper,
                        "bags",
                        kOrange,
                        Item::CocoChanelBag,
                        {{{Item::BagR, Handbag, kRed}, {Item::BagL, Backpack, kTeal}, {Item::Bag3, Handbag, kPurple}}}};
constexpr Boutique kSunglasses{Type::SunglassesArea,
                               Type::SunglassesAreaHelper,
                               "sunglasses",
                               kYellow,
                               Item::ClothBagZara,
                               {{{Item::SunglassesR, Sunglasses, kRed},
                                 {Item::SunglassesL, Sunglasses, kBlue},
                                 {Item::Sunglasses3, Sunglasses, kGreen}}}};
// Type::Null marks a shop without an assistant's ownership. It has to be written out because staff
// comes before id in a positional list; without it the string would land where an OwnershipType
// belongs and the row would not compile.
constexpr Boutique kNecklace{
    Type::NecklaceArea,
    Type::Null,
    "necklaces",
    kPurple,
    Item::MaybellineBag,
    {{{Item::NecklaceR, Necklace, kRed}, {Item::NecklaceL, Ring, kSky}, {Item::Necklace3, Necklace, kGreen}}}};

// ---- For the seaside

constexpr Boutique kDive{
    Type::DiveArea,
    Type::Null,
    "dive",
    kBlue,
    Item::DiorBag,
    {{{Item::DiveAssetR, DivingMask, kTeal}, {Item::DiveAssetL, Fins, kOrange}, {Item::DiveAsset3, AirTank, kYellow}}}};
// Displays can be mixed within a row: the boards ask for Upright, and the swim ring falls back to
// Steps.
constexpr Boutique kSurf{Type::SurfArea,
                         Type::SurfAreaHelper,
                         "surf",
                         kTeal,
                         Item::ClothBagHH,
                         {{{Item::SurfAssetR, Surfboard, kRed, Upright},
                           {Item::SurfAssetL, Surfboard, kBlue, Upright},
                           {Item::SurfAsset3, SwimRing, kRed}}}};
constexpr Boutique kHat{Type::HatArea,
                        Type::HatAreaHelper,
                        "hats",
                        kOrange,
                        Item::CocoChanelBag,
                        {{{Item::HatR, SunHat, kRed}, {Item::HatL, TopHat, kPurple}, {Item::Hat3, Cap, kBlue}}}};
// The ring uses the same model as the one in kSurf, but has its own pool type and is pink instead
// of red.
constexpr Boutique kSwimsuit{Type::SwimSuitArea,
                             Type::SwimSuitAreaHelper,
                             "swimsuits",
                             kPink,
                             Item::LorealBag,
                             {{{Item::SwimSuitAssetR, Swimsuit, kRed, Rail},
                               {Item::SwimSuitAssetL, Shorts, kTeal, Rail},
                               {Item::SwimSuitAsset3, SwimRing, kPink}}}};

// ---- Electronics

constexpr Boutique kComputer{
    Type::PcStore, Type::Null,
    "computers",   kBlue,
    Item::DiorBag, {{{Item::Display, Monitor, kBlue}, {Item::Mouse, Tower, kPink}, {Item::Keyboard, Keyboard, kTeal}}}};
// Phone and Laptop appear twice in their articles: the qualified name is the pool type and the
// bare one is the ware.
constexpr Boutique kElectronics{
    Type::ElectronicStore,
    Type::Null,
    "electronics",
    kTeal,
    Item::ClothBagHH,
    {{{Item::Phone, Phone, kPurple}, {Item::Laptop, Laptop, kOrange}, {Item::Tablet, Headphones, kRed}}}};
constexpr Boutique kConsole{
    Type::ConsoleStore,
    Type::Null,
    "consoles",
    kPurple,
    Item::MaybellineBag,
    {{{Item::VR, Gamepad, kSky}, {Item::PSP, Handheld, kRed}, {Item::SteeringWheel, ArcadeStick, kBlue}}}};

}  // namespace

// The header declares these extern, which gives them external linkage; a const at namespace scope
// would otherwise be private to this file. The area class has to convert to Area& and the station
// class to TwoStageStation&, or the instantiation fails to compile.
const ShopKind kSportShop = KindOf<SportClothArea, SportClothStation, kSport>();
const ShopKind kCasualShop = KindOf<CasualClothArea, CasualClothStation, kCasual>();
const ShopKind kShoeShop = KindOf<ShoesClothArea, ShoesClothStation, kShoe>();
// Coats borrow the area and station classes of the casual shop but keep their own ownership types,
// which come from the row. The row is part of the instantiation, so the two shops still get
// separate build callbacks.
const ShopKind kCoatShop = KindOf<CasualClothArea, CasualClothStation, kCoat>();
// Boots borrow the shoe shop's classes in the same way, so a change to those classes affects both
// shops.
const ShopKind kBootShop = KindOf<ShoesClothArea, ShoesClothStation, kBoot>();
const ShopKind kBeautyShop = KindOf<BeautyArea, BeautyStation, kBeauty>();
const ShopKind kMakeUpShop = KindOf<MakeUpArea, MakeUpStation, kMakeUp>();
const ShopKind kLingerieShop = KindOf<LingerieArea, LingerieStation, kLingerie>();
const ShopKind kWatchShop = KindOf<WatchArea, WatchStation, kWatch>();
const ShopKind kBagShop = KindOf<BagArea, BagStation, kBag>();
const ShopKind kSunglassesShop = KindOf<SunglassesArea, SunglassesStation, kSunglasses>();
const ShopKind kNecklaceShop = KindOf<NecklaceArea, NecklaceStation, kNecklace>();
const ShopKind kDiveShop = KindOf<DiveArea, DiveStation, kDive>();
const ShopKind kSurfShop = KindOf<SurfArea, SurfStation, kSurf>();
const ShopKind kHatShop = KindOf<HatArea, HatStation, kHat>();
const ShopKind kSwimsuitShop = KindOf<SwimSuitArea, SwimSuitStation, kSwimsuit>();
// The three electronics shops use one pair of classes and differ by their rows alone.
const ShopKind kComputerShop = KindOf<PeriodicSpawnerArea, SequentialTaskStation, kComputer>();
const ShopKind kElectronicsShop = KindOf<PeriodicSpawnerArea, SequentialTaskStation, kElectronics>();
const ShopKind kConsoleShop = KindOf<PeriodicSpawnerArea, SequentialTaskStation, kConsole>();

}  // namespace mall::prefabs
