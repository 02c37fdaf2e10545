// A short notice over everything else. It takes no touches, runs on real time, and builds itself at its first use.
#pragma once

#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "engine/scene/node.h"
#include "engine/text/format.h"

namespace mall {

class CanvasGroup;
class Text;

class NoticeToast final : public Component {
public:
    static constexpr std::string_view RewardedNotReadyKey = "rewarded_not_ready";

    struct History {
        std::string LastShownKey;
        double LastShownTime = -std::numeric_limits<double>::infinity();  // real time
        int ShownCount = 0;
    };

    // Replaces the notice that is showing, and gives the seconds it will be seen. The fallback is for a key without a
    // translation. A long text stays for as long as it takes to read.
    static float Show(std::string_view key, std::string_view fallback, std::span<const FormatArg> args = {});
    // Whether a rewarded ad can be shown now. If not, a player who is online is told so.
    static bool CheckRewardedReady();
    static std::string Localized(std::string_view key, std::string_view fallback);

    static const History& Shown();
    static void ResetStatics();

private:
    static Ref<NoticeToast> Create();
    void Build();
    void Play(std::string text, float holdSeconds);
    Routine Animate(float holdSeconds);

    static inline Ref<NoticeToast> instance_;

    Ref<CanvasGroup> group_;
    Ref<Node> pill_;
    Ref<Text> label_;
};

}  // namespace mall
