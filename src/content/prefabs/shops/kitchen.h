// The machines of the food and drink shops. Each builds its model and its fix object, and gives the pool what it makes.
#pragma once

#include "content/prefabs/shop_kind.h"

namespace mall {
class CashRegisterTaskFix;
class Task;
}  // namespace mall

namespace mall::prefabs::kitchen {

// Pale, then the shop's own colour, then that with gold.
Color FrontAt(int level, Color color);
Color TrimAt(int level);

// Gives the till that the fix is on its drawer and its paper. The customer waits for the tray at `pickUp`.
void FitRegister(const ShopSite& site, CashRegisterTaskFix& fix, Node& trayPlace, Node& pickUp);

struct Worktop {
    const ShopSite& site;
    Task& task;
    // In the middle of the surface.
    Node& top;
    // The product's place, below the tray's.
    Node& landing;
    int level = 1;
    Color color;
};

using Machine = void (*)(const Worktop&);

void BurgerGrill(const Worktop& at);
void FriesFryer(const Worktop& at);
void PizzaOven(const Worktop& at);
void SodaFountain(const Worktop& at);
void ColeslawBoard(const Worktop& at);
void NoodleWok(const Worktop& at);

// Each of these serves the tray of one type of shop: Chicken, FishAndChips (two), Pizza, Mochi and Pizza2.
void ChickenFryer(const Worktop& at);
void FishFryer(const Worktop& at);
void ChipsFryer(const Worktop& at);
void SushiBoard(const Worktop& at);
void MochiMortar(const Worktop& at);
void RamenPot(const Worktop& at);

// What fills a kitchen's spare place, and shows passers-by what is made there. It dresses `stand`, a node on the floor
// as large as a worktop whose renderer is empty, and moves by itself.
using Showcase = void (*)(Node& stand, Color color);
void Larder(Node& stand, Color color);
void SushiConveyor(Node& stand, Color color);
void MochiCabinet(Node& stand, Color color);
void NoodleRange(Node& stand, Color color);

// These serve the tray of a drink shop.
void EspressoMachine(const Worktop& at);
void TeaUrns(const Worktop& at);
void Juicer(const Worktop& at);
void DonutCase(const Worktop& at);

}  // namespace mall::prefabs::kitchen
