// The colours and icons that all panels share. Lengths in the kit are pixels of a 540x960 screen.
#pragma once

#include "engine/color.h"
#include "engine/widgets/picture.h"

namespace mall::panels {

// The three shades of anything fat and glossy.
struct Tone {
    Color face;
    Color edge;     // below the face
    Color outline;  // around it, and around its lettering
};

// One meaning to a colour. A button is green if it buys or takes, blue if it plays an ad, purple if it spends gems,
// and plain otherwise; the other tones are for frames, tiles and signs, and for closing or warning.
namespace tones {
inline constexpr Tone kBuy{Color::Hex(0x6FDF3A), Color::Hex(0x36A321), Color::Hex(0x1D5F18)};
inline constexpr Tone kAd{Color::Hex(0x42BEFF), Color::Hex(0x1C7FDB), Color::Hex(0x14478C)};
inline constexpr Tone kGem{Color::Hex(0xC675FF), Color::Hex(0x8B3FDD), Color::Hex(0x4F2090)};
inline constexpr Tone kReward{Color::Hex(0xFFCE35), Color::Hex(0xEE8F12), Color::Hex(0x8A4608)};
inline constexpr Tone kAlert{Color::Hex(0xFF6565), Color::Hex(0xD12F45), Color::Hex(0x7D1730)};
inline constexpr Tone kDisabled{Color::Hex(0xC3C9D6), Color::Hex(0x9199AD), Color::Hex(0x596179)};
inline constexpr Tone kPlain{Color::Hex(0xFFFFFF), Color::Hex(0xBFCBE8), Color::Hex(0x2B2F5C)};
// A price the player cannot pay yet, under a pink price: a bright blush face on a rose edge, so that it still reads as
// a button to press, for a way to what is missing, and never as a locked one's cool grey.
inline constexpr Tone kShort{Color::Hex(0xFFF3F0), Color::Hex(0xF28B9B), Color::Hex(0x8C2F4A)};
// For the frame and ribbon of a panel that is about nothing in particular. Never for a button: it reads as an ad's
// blue.
inline constexpr Tone kFrame{Color::Hex(0x7186FF), Color::Hex(0x4A55D6), Color::Hex(0x272A78)};
}  // namespace tones

namespace colors {
inline constexpr Color kInk = Color::Hex(0x2B2F5C);
inline constexpr Color kSoftInk = Color::Hex(0x6D6A8E);
inline constexpr Color kPaper = Color::Hex(0xFFF7E8);
inline constexpr Color kWell = Color::Hex(0xF1E1C4);  // a hollow in the paper
inline constexpr Color kTileEdge = Color::Hex(0xDCC7A1);
inline constexpr Color kTrack = Color::Hex(0x3B4076);
inline constexpr Color kGlass = Color::Hex(0x1F2460, 0.9f);  // behind numbers that float over the world
inline constexpr Color kBackdrop = Color::Hex(0x0E1140, 0.76f);
}  // namespace colors

// White shapes to tint.
namespace shapes {
inline constexpr float kCornerPixels = 63;  // the border of Round and Blur
Sprite Round();
Sprite Blur();
Sprite Sunburst();
Sprite RibbonTail();  // notched on the left
Sprite Tick();
Sprite Cross();

// Round samples of the three finishes a shop can be given: warm checks, cool stripes, gold diamonds.
Sprite ClassicSwatch();
Sprite ModernSwatch();
Sprite DeluxeSwatch();
}  // namespace shapes

namespace icons {

Sprite DrawVideoSign();
inline const Picture kAd = DrawVideoSign;

// Currencies and rewards
inline const Picture kMoney = Picture::Emoji("💵");
inline const Picture kMoneyBag = Picture::Emoji("💰");
inline const Picture kGem = Picture::Emoji("💎");
inline const Picture kCoin = Picture::Emoji("🪙");
inline const Picture kStar = Picture::Emoji("⭐");
inline const Picture kGift = Picture::Emoji("🎁");
inline const Picture kTrophy = Picture::Emoji("🏆");
inline const Picture kCrown = Picture::Emoji("👑");
inline const Picture kTicket = Picture::Emoji("🎟️");
inline const Picture kParty = Picture::Emoji("🎉");

// Menus and signs
inline const Picture kLock = Picture::Emoji("🔒");
inline const Picture kKey = Picture::Emoji("🔑");
inline const Picture kDone = Picture::Emoji("✅");
inline const Picture kWarning = Picture::Emoji("⚠️");
inline const Picture kForbidden = Picture::Emoji("🚫");
inline const Picture kSettings = Picture::Emoji("⚙️");
inline const Picture kShop = Picture::Emoji("🏪");
inline const Picture kMap = Picture::Emoji("🗺️");
inline const Picture kIsland = Picture::Emoji("🏝️");
Sprite DrawCalendar();
inline const Picture kCalendar = DrawCalendar;
inline const Picture kQuests = Picture::Emoji("📋");
inline const Picture kClock = Picture::Emoji("⏰");
inline const Picture kHourglass = Picture::Emoji("⏳");
inline const Picture kSound = Picture::Emoji("🔊");
inline const Picture kMusic = Picture::Emoji("🎵");
inline const Picture kVibration = Picture::Emoji("📳");
inline const Picture kGlobe = Picture::Emoji("🌍");
inline const Picture kSignal = Picture::Emoji("📶");
inline const Picture kFinger = Picture::Emoji("👆");
inline const Picture kUpgrade = Picture::Emoji("⏫");
inline const Picture kHeart = Picture::Emoji("❤️");
inline const Picture kTrash = Picture::Emoji("🗑️");
inline const Picture kWrench = Picture::Emoji("🔧");
inline const Picture kBroom = Picture::Emoji("🧹");
inline const Picture kDoor = Picture::Emoji("🚪");
inline const Picture kChair = Picture::Emoji("🪑");

// Boosts
inline const Picture kSpeed = Picture::Emoji("⚡");
inline const Picture kMagnet = Picture::Emoji("🧲");
inline const Picture kRocket = Picture::Emoji("🚀");
inline const Picture kCarry = Picture::Emoji("📦");
inline const Picture kSkateboard = Picture::Emoji("🛹");
inline const Picture kScooter = Picture::Emoji("🛴");
inline const Picture kWing = Picture::Emoji("🪽");
inline const Picture kFire = Picture::Emoji("🔥");

// People
inline const Picture kStaff = Picture::Emoji("🧑‍🍳");
inline const Picture kCustomer = Picture::Emoji("🙂");
inline const Picture kHappy = Picture::Emoji("😍");
inline const Picture kAngry = Picture::Emoji("😠");
inline const Picture kAsleep = Picture::Emoji("💤");

// Food
inline const Picture kBurger = Picture::Emoji("🍔");
inline const Picture kPizza = Picture::Emoji("🍕");
inline const Picture kFries = Picture::Emoji("🍟");
inline const Picture kHotDog = Picture::Emoji("🌭");
inline const Picture kSushi = Picture::Emoji("🍣");
inline const Picture kDonut = Picture::Emoji("🍩");
inline const Picture kCake = Picture::Emoji("🍰");
inline const Picture kIceCream = Picture::Emoji("🍦");
inline const Picture kPopcorn = Picture::Emoji("🍿");
inline const Picture kCoffee = Picture::Emoji("☕");
inline const Picture kSoda = Picture::Emoji("🥤");
inline const Picture kCocktail = Picture::Emoji("🍹");

// Goods
inline const Picture kShirt = Picture::Emoji("👕");
inline const Picture kDress = Picture::Emoji("👗");
inline const Picture kShoe = Picture::Emoji("👟");
inline const Picture kHat = Picture::Emoji("🎩");
inline const Picture kHandbag = Picture::Emoji("👜");
inline const Picture kBags = Picture::Emoji("🛍️");
inline const Picture kRing = Picture::Emoji("💍");
inline const Picture kLipstick = Picture::Emoji("💄");
inline const Picture kSwimsuit = Picture::Emoji("🩱");
inline const Picture kHelmet = Picture::Emoji("⛑️");
inline const Picture kFlowers = Picture::Emoji("💐");
inline const Picture kToy = Picture::Emoji("🧸");
inline const Picture kPhone = Picture::Emoji("📱");
inline const Picture kBook = Picture::Emoji("📚");

// Attractions
inline const Picture kCinema = Picture::Emoji("🎥");
inline const Picture kArcade = Picture::Emoji("🕹️");
inline const Picture kCar = Picture::Emoji("🚗");
inline const Picture kKart = Picture::Emoji("🏎️");
inline const Picture kBoat = Picture::Emoji("🚤");
inline const Picture kPool = Picture::Emoji("🏊");
inline const Picture kCoaster = Picture::Emoji("🎢");
inline const Picture kCableCar = Picture::Emoji("🚡");
inline const Picture kSki = Picture::Emoji("🎿");
inline const Picture kMassage = Picture::Emoji("💆");
inline const Picture kBarber = Picture::Emoji("💈");
inline const Picture kGym = Picture::Emoji("🏋️");
inline const Picture kToilet = Picture::Emoji("🚽");
inline const Picture kAtm = Picture::Emoji("🏧");

}  // namespace icons

}  // namespace mall::panels
