// What a failed test shows of a colour or of a notice about the save: something to read, not the bytes of it.
#include <limits>

#include "engine/color.h"
#include "engine/storage/prefs.h"

namespace mall {
namespace {

TEST(Printers, AColourReadsAsHexGivesItAndShowsWhatHexCannot) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        Color color;
        std::string_view shown;
    } kCases[] = {
        {Color::Hex(0xEBDDC8), "#EBDDC8"},
        {Color::Hex(0x1F2460, 0.2f), "#1F246033"},
        {Color::Hex(0x1F2460, 0.5f), "#1F246080 (0.12156863, 0.14117648, 0.3764706, 0.5)"},
        {Color::Hex(0x6FDF3A).WithAlpha(0), "#6FDF3A00"},
        {Color::Hex(0xFFF3F0).Darker(0.001f), "#FFF3F0 (0.999, 0.9519882, 0.9402353, 1)"},
        {{2, -1, nan, 1}, "#FF0000 (2, -1, nan, 1)"},
    };
    for (const auto& [color, shown] : kCases) EXPECT_EQ(testing::PrintToString(color), shown);
}

TEST(Printers, ASaveNoticeReadsAsItsKindAndDetail) {
    EXPECT_EQ(testing::PrintToString(SaveNotice{SaveNotice::Kind::SetAside, "save.damaged-1.db"}),
              R"(SetAside "save.damaged-1.db")");
    EXPECT_EQ(testing::PrintToString(SaveNotice{SaveNotice::Kind::CannotWrite, "disk I/O error\n"}),
              R"(CannotWrite "disk I/O error\n")");
    EXPECT_EQ(testing::PrintToString(SaveNotice::Kind::Rewritten), "Rewritten");
}

}  // namespace
}  // namespace mall
