// The machines of the food shops. Each builds its model and its fix object, and gives the pool what it makes.
#pragma once

#include "content/prefabs/shop_kind.h"

namespace mall {
class Task;
}

namespace mall::prefabs::kitchen {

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

}  // namespace mall::prefabs::kitchen
