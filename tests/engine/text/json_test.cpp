#include "engine/text/json.h"

#include <limits>

#include <gtest/gtest.h>

namespace mall {
namespace {

TEST(Json, KeepsOrderAndNumberKinds) {
    const std::string text = R"({"z":[1,2.5,true,null],"a":{"é":"\n"},"big":9007199254740993})";
    const Json json = Json::Parse(text).value();
    EXPECT_EQ(json.Dump(), text);
    EXPECT_TRUE(json["z"].Items()[0].IsInteger());
    EXPECT_FALSE(json["z"].Items()[1].IsInteger());
    EXPECT_EQ(json["big"].AsLong(), 9007199254740993);
    EXPECT_EQ(json["big"].AsInt(), std::numeric_limits<int>::max());
}

TEST(Json, MissingOrMistypedValuesGiveTheFallback) {
    const Json json = Json().Set("name", "old").Set("count", 3).Set("name", "new");
    EXPECT_EQ(json.Dump(), R"({"name":"new","count":3})");
    EXPECT_EQ(json["name"].AsInt(7), 7);
    EXPECT_EQ(json["count"]["deeper"]["still"].AsString("none"), "none");
    EXPECT_TRUE(json["name"].Items().empty());
}

TEST(Json, SaysWhyATextIsRefused) {
    for (const std::string& text : {std::string("{\"a\":"), std::string(), std::string(100'000, '[')}) {
        std::string error;
        EXPECT_FALSE(Json::Parse(text, &error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace mall
