/*
 * Shows one notice at a time on a canvas that it builds in code and then reuses. Show looks up the
 * text, fills in its arguments, creates the instance if there is none, and hands over to Play,
 * which restarts the Animate coroutine. Build has to run before Play, since it sets the group,
 * pill and label that the animation writes to; Create sees to that. The history is kept apart from
 * the instance.
 */
#include "ui/notice_toast.h"

#include "core/internet_monitor.h"
#include "core/localization.h"
#include "engine/log.h"
#include "engine/per_run.h"
#include "engine/scene/scene.h"
#include "engine/time.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "kit/zav_kit.h"

namespace mall {
namespace {

constexpr float kFadeInSeconds = 0.15f, kHoldSeconds = 1.6f, kFadeOutSeconds = 0.3f;
constexpr float kWordsReadPerSecond = 3;
constexpr float kStartScale = 0.9f;

constexpr int kSortingOrder = 32000;
constexpr Vec2 kReferenceSize{1080, 1920};
constexpr Vec2 kPillAnchor{0.5f, 0.32f};
constexpr float kPillWidth = 860, kPillRadius = 38, kFontSize = 52;
constexpr Insets kPillPadding{48, 30, 48, 30};
constexpr Color kPillColor{0.08f, 0.04f, 0.16f, 0.88f};

PerRun<NoticeToast::History> history;

Node& AddPill(Node& parent) {
    Node& pill = parent.AddChild("Pill");
    RectTransform::Of(pill).Place(Placement::Around(kPillAnchor, {}, {kPillWidth, 0}));

    const Sprite rounded = sprites::RoundedSquare();
    Image& plate = pill.Add<Image>();
    plate.sprite = rounded;
    // Scales the sprite's border to the wanted corner radius: a border of 19 would give 38 / 19 =
    // 2.
    plate.borderScale = kPillRadius / rounded.border.left;
    plate.color = kPillColor;

    ColumnLayout& layout = pill.Add<ColumnLayout>();
    layout.padding = kPillPadding;
    layout.fitHeight = true;
    return pill;
}

Text& AddLabel(Node& pill) {
    Node& node = pill.AddChild("Text");
    RectTransform::Of(node).Place(Placement::Centered({kPillWidth - kPillPadding.left - kPillPadding.right, 0}));
    Text& label = node.Add<Text>();
    label.fontSize = kFontSize;
    label.wrap = true;
    node.Add<TextFitter>();
    return label;
}

// Words are counted as spaces plus one. Nine words give 9 / 3 = 3 seconds; four give 1.33, so the
// minimum of 1.6 holds, as it does for an empty text or one without spaces.
float HoldSecondsFor(std::string_view text) {
    const auto words = std::ranges::count(text, ' ') + 1;
    return std::max(kHoldSeconds, static_cast<float>(words) / kWordsReadPerSecond);
}

}  // namespace

float NoticeToast::Show(std::string_view key, std::string_view fallback, std::span<const FormatArg> args) {
    std::string text = Localized(key, fallback);
    // Without arguments the text skips formatting, so braces in it are shown as they are.
    if (!args.empty()) {
        try {
            // If FormatList throws, the text is left as it was, and the notice appears with its
            // placeholders unfilled.
            text = FormatList(text, args);
        } catch (const FormatError& error) {
            Log::Error("[Notice] The text of '{}' is malformed: {}", key, error.what());
        }
    }
    if (!instance_) instance_ = Create();
    const float holdSeconds = HoldSecondsFor(text);
    instance_->Play(text, holdSeconds);
    *history = {std::string(key), Time::Real(), history->ShownCount + 1};
    Log::Info("[Notice] {}: {}", key, text);
    return kFadeInSeconds + holdSeconds + kFadeOutSeconds;
}

bool NoticeToast::CheckRewardedReady() {
    // A missing ads service counts as not ready.
    const auto* ads = kit::ZavServiceProvider::Find<kit::IAdsService>();
    if (ads && ads->IsRewardedReady()) return true;

    if (InternetMonitor::IsOnline()) {
        Show(RewardedNotReadyKey, "No video available right now");
    } else {
        // Offline, no notice is shown from here; the caller only gets false.
        Log::Info("[Notice] rewarded not ready: no internet connection");
    }
    return false;
}

// Falls back in three cases: an empty result, a text that reports a missing translation, and an
// exception from the lookup, which is logged and goes no further.
std::string NoticeToast::Localized(std::string_view key, std::string_view fallback) {
    try {
        std::string text = LocalizationManager::GetLocalizedString(key);
        if (!text.empty() && !text.starts_with("No translation found")) return text;
    } catch (const std::exception& error) {
        Log::Warning("[Notice] localization for '{}' failed: {}", key, error.what());
    }
    return std::string(fallback);
}

const NoticeToast::History& NoticeToast::Shown() { return *history; }

void NoticeToast::ResetStatics() {
    instance_ = nullptr;
    *history = {};
}

Ref<NoticeToast> NoticeToast::Create() {
    const Prefab build = [](Node& node) { node.Add<NoticeToast>().Build(); };
    return Scene::PersistentRoot().AddChild("NoticeToast", build).Get<NoticeToast>();
}

void NoticeToast::Build() {
    RectTransform::Of(node()).Place(Placement::Centered(kReferenceSize));
    Canvas& canvas = node().Add<Canvas>();
    canvas.sortingOrder = kSortingOrder;
    canvas.referenceSize = kReferenceSize;

    group_ = node().Add<CanvasGroup>();
    group_->alpha = 0;
    group_->interactable = group_->blocksRaycasts = false;
    pill_ = AddPill(node());
    label_ = AddLabel(*pill_);
}

void NoticeToast::Play(std::string text, float holdSeconds) {
    label_->text = std::move(text);
    // Two Animate routines would both write the alpha, so the old one is stopped first. The new
    // one begins again from alpha 0.
    StopAllRoutines();
    StartRoutine(Animate(holdSeconds));
}

Routine NoticeToast::Animate(float holdSeconds) {
    // Unscaled time keeps the notice moving while the game is paused. Halfway, at 0.075 seconds,
    // the alpha is 0.5 and the scale 0.95.
    for (float time = 0; time < kFadeInSeconds; time += Time::UnscaledDelta()) {
        group_->alpha = time / kFadeInSeconds;
        pill_->SetLocalScale(Lerp(kStartScale, 1, group_->alpha));
        co_await NextFrame();
    }
    // The last pass of the loop stops short of 1, so the end values are set outright.
    group_->alpha = 1;
    pill_->SetLocalScale(1);

    co_await WaitRealSeconds(holdSeconds);

    for (float time = 0; time < kFadeOutSeconds; time += Time::UnscaledDelta()) {
        group_->alpha = 1 - time / kFadeOutSeconds;
        co_await NextFrame();
    }
    group_->alpha = 0;
}

}  // namespace mall
