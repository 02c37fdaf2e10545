// A short notice over everything else. It takes no touches, runs on real time, and builds itself at its first use.
#pragma once

#include <limits>
#include <string>
#include <string_view>

#include "engine/scene/node.h"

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

    // Replaces the notice that is showing. The fallback is for a key without a translation.
    static void Show(std::string_view key, std::string_view fallback);
    // Whether a rewarded ad can be shown now. If not, a player who is online is told so.
    static bool CheckRewardedReady();
    static std::string Localized(std::string_view key, std::string_view fallback);

    static const History& Shown();
    static void ResetStatics();

private:
    static Ref<NoticeToast> Create();
    void Build();
    void Play(std::string text);
    Routine Animate();

    static inline Ref<NoticeToast> instance_;

    Ref<CanvasGroup> group_;
    Ref<Node> pill_;
    Ref<Text> label_;
};

}  // namespace mall
