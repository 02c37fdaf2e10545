/*
 * Builds a full-screen ad card from plain widgets and runs it on a clock of its own. Open adds the
 * node and has Build lay it out; from then on Update advances the shown time, which decides when
 * the close button appears and when a reward is earned. Clicks, the reward and the closing go out
 * as events, so a caller subscribes on the card that Open returns.
 */
#include "sdk/local/ad_card.h"

#include <algorithm>
#include <utility>

#include "engine/scene/scene.h"
#include "engine/text/format.h"
#include "engine/text/numbers.h"
#include "engine/time.h"
#include "sdk/local/plain_widgets.h"

namespace mall::sdk {

using namespace plain;

AdCard& AdCard::Open(const Content& content) {
    Node& node = Scene::PersistentRoot().AddChild("AdCard", [content](Node& root) {
        root.Add<Canvas>().sortingOrder = kAboveEverything;
        root.Add<AdCard>().Build(content);
    });
    current_ = node.Get<AdCard>();
    return *current_;
}

void AdCard::Build(const Content& content) {
    Image& backdrop = AddShape(node(), "Backdrop", Placement::Fill(), {}, kBackdrop);
    backdrop.bottomTint = kWhite.Darker(0.4f);
    // Catches touches beside the poster, which would otherwise reach what lies beneath.
    backdrop.raycastTarget = true;

    Image& poster =
        AddShape(node(), "AdPoster", Placement::Centered({440, 500}, {0, 30}), sprites::RoundedSquare, kPaper);
    MakePressable(poster).onClick.Add(this, [this] { OnClicked.Raise(); });
    AddShape(poster.node(), "Icon", Placement::Centered({170, 170}, {0, 110}), Picture::Emoji("📺"), kWhite);
    AddLabel(poster.node(), Placement::Centered({390, 60}, {0, -30}), content.title, 44, kInk);
    AddLabel(poster.node(), Placement::Centered({380, 140}, {0, -140}), content.body, 24, kInk.Lighter(0.3f));

    Image& close = AddShape(node(), "CloseAd", Placement::At(anchor::kTopRight, {-20, -20}, {130, 60}),
                            sprites::RoundedSquare, kPaper);
    MakePressable(close).onClick.Add(this, &AdCard::Close);
    AddLabel(close.node(), Placement::Fill(), "Close", 28, kInk);
    closeButton_ = close.node();
    closeButton_->SetActive(false);

    rewardPending_ = content.rewards;
    if (rewardPending_) BuildRewardBar();
}

void AdCard::BuildRewardBar() {
    Node& track =
        AddShape(node(), "Reward", Placement::Centered({440, 60}, {0, -280}), sprites::RoundedSquare, kShade).node();
    rewardBar_ = AddShape(track, "Progress", Placement::Fill(), sprites::RoundedSquare, kProgress);
    rewardLabel_ = AddLabel(track, Placement::Fill(), "", 28, kWhite);
    CountTowardsReward();
}

void AdCard::Update() {
    // Unscaled time keeps the count going while the game is paused, and the cap stops one long
    // stall from using up the wait.
    shownSeconds_ += std::min(Time::UnscaledDelta(), Time::kLongestFrame);
    closeButton_->SetActive(shownSeconds_ >= kClosableAfterSeconds);
    // False from the start for an ad without a reward, whose bar and label are never built.
    if (rewardPending_) CountTowardsReward();
}

// Rounds up, so 2.1 seconds left reads as 3 and the reward never comes early. Clearing
// rewardPending_ stops further calls from Update, so the event is raised once.
void AdCard::CountTowardsReward() {
    const int secondsLeft = CeilToInt(kRewardAfterSeconds - shownSeconds_);
    rewardPending_ = secondsLeft > 0;
    rewardBar_->fillAmount = Clamp01(shownSeconds_ / kRewardAfterSeconds);
    rewardLabel_->text = rewardPending_ ? Format("Reward in {0} s", secondsLeft) : "Reward earned!";
    if (!rewardPending_) OnRewardEarned.Raise();
}

// The card goes first, so that whoever hears of it may open the next.
void AdCard::Close() {
    // The copy keeps the listeners callable after the card and its own event are destroyed.
    const Event<> closed = OnClosed;
    Destroy(node());
    closed.Raise();
}

}  // namespace mall::sdk
