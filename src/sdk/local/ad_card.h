// What the player sees in place of an ad: a plain card over the whole game, which takes every press.
// It runs on real time, survives scene loads, and destroys itself when closed.
#pragma once

#include <string>

#include "engine/event.h"
#include "engine/scene/component.h"

namespace mall {
class Image;
class Text;
}  // namespace mall

namespace mall::sdk {

class AdCard final : public Component {
public:
    static constexpr float kClosableAfterSeconds = 1;
    static constexpr float kRewardAfterSeconds = 3;

    struct Content {
        std::string title;
        std::string body;
        bool rewards = false;
    };

    // The card on the screen, if there is one.
    static Ref<AdCard> Current() { return current_; }
    static AdCard& Open(const Content& content);

    Event<> OnClicked;
    Event<> OnRewardEarned;
    Event<> OnClosed;

    // Before the reward, this is skipping the ad.
    void Close();

    void Update() override;

private:
    void Build(const Content& content);
    void BuildRewardBar();
    void CountTowardsReward();

    static inline Ref<AdCard> current_;

    Ref<Node> closeButton_;
    Ref<Image> rewardBar_;
    Ref<Text> rewardLabel_;
    float shownSeconds_ = 0;
    bool rewardPending_ = false;
};

}  // namespace mall::sdk
