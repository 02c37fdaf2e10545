// The lessons. A lesson's name is the key of its saved flag.
#pragma once

namespace mall {

enum class Tutorial {
    None,
    ArrivalTutorial,
    MoneyCollectTutorial,
    ToiletTutorial,
    BuyingTutorial,
    CleanTutorial,
    BurgerTutorial,
    PizzaJobTutorial,
    SecondShopTutorial,
    FirstHelperTutorial,
    ChickenJobTutorial,
    FundTutorial,
    MapTutorial,
    ShopOpenTutorial = None,  // saved and reported as "None"
};

}  // namespace mall
