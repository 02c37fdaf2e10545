// The prizes of the level pass. The names of both enumerations are part of tables, saved keys and events.
#pragma once

#include <map>
#include <string>

#include "engine/widgets/picture.h"
#include "player/skins/skin_config.h"

namespace mall {

enum class FundPrizeType { Empty, Money, Gem, Token, Skin };

// The three columns of the pass. All are open to every player.
enum class FundPassType { Pro, Elite, Free };

constexpr bool IsCurrency(FundPrizeType type) {
    return type == FundPrizeType::Money || type == FundPrizeType::Gem || type == FundPrizeType::Token;
}

struct FundConfig {
    struct FundPrize {
        FundPrizeType prizeType = FundPrizeType::Empty;
        std::string prizeValue;  // a whole amount, or the id of a skin
    };
    struct FundPrizeProperties {
        FundPrize freePrize, proPrize, elitePrize;
    };

    std::map<FundPrizeType, Picture> spriteDictionary;  // of the currencies
    SkinPanelConfig skinConfig;
    // What a skin prize of these two tiers gives, whichever skin the table names.
    std::string freeSkinPrize, eliteSkinPrize;

    // Blank for an empty prize and for an unknown skin.
    Picture GetPrizeSprite(FundPrizeType prizeType, const std::string& prizeValue) const;
};

}  // namespace mall
