/*
 * Shows the claims of a thirty-day month as a filling bar with milestones, and plays the step from
 * one claim to the next. UpdateBarAnimation sets the whole picture at once for the day - 1 claims
 * already made. BarAnimOnClaim takes the same counter before it is raised, so there `day` is the
 * number of the claim being made, and its routine flies the spark before it counts and fills.
 */
#include "offers/daily_login/daily_login_bar.h"

#include "engine/text/format.h"
#include "engine/tween/tweens.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"

namespace mall {
namespace {

constexpr float kFlightSeconds = 0.5f;
constexpr float kCountSeconds = 0.3f;
constexpr float kBurstSeconds = 0.4f;

void Burst(Ref<Node> pof) {
    pof->SetLocalScale(0).SetActive(true);
    // Two yoyo loops grow it from 0 to 1 and back to 0, and only then is it hidden.
    Tweens::Scale(pof, 1, kBurstSeconds).SetLoops(2, LoopType::Yoyo).OnComplete(pof, [pof] { pof->SetActive(false); });
}

}  // namespace

void DailyLoginBarUpdater::OnValidate() {
    Require(barImage && calendarParent && dayTextCalendar, "the month's bar needs its fill and its calendar");
    Require(nova && novaStart && novaFinal, "the month's bar needs its spark, and the way that flies");
    for (const Milestone& stone : milestones) {
        Require(stone.circle && stone.closedImage && stone.openImage && stone.label && stone.pof,
                "a milestone needs all its parts");
    }
}

void DailyLoginBarUpdater::UpdateBarAnimation(int day) const {
    // At day 31 there are 30 claims: the remainder is 0, so the bar is empty, and the month offset
    // is 30, so the first milestone reads 38.
    const int claims = day - 1;
    dayTextCalendar->text = ToText(claims);
    barImage->fillAmount = FillAt(claims % kDaysInMonth);
    UpdateMilestoneLabels(GetMonthOffset(day));
    // UpdateImages only opens milestones, so those of an earlier month must be closed first.
    ResetBarVisuals();
    UpdateImages(claims % kDaysInMonth, true);
    nova->SetPosition(novaStart->Position()).SetActive(false);
}

void DailyLoginBarUpdater::BarAnimOnClaim(int day) {
    // Claim 31 starts a new month, so the old month's milestones are closed and relabelled before
    // the spark flies. Day 1 has no month before it.
    if (day > 1 && GetDayInMonth(day) == 1) {
        ResetBarVisuals();
        UpdateMilestoneLabels(GetMonthOffset(day));
    }
    StartRoutine(CountClaim(day));
}

Routine DailyLoginBarUpdater::CountClaim(int day) {
    const int dayInMonth = GetDayInMonth(day);
    nova->SetPosition(novaStart->Position()).SetActive(true);
    co_await Tweens::Move(nova, novaFinal->Position(), kFlightSeconds);
    nova->SetActive(false);

    dayTextCalendar->text = ToText(day);
    Tweens::Scale(calendarParent, calendarParent->LocalScale(), kCountSeconds).From(Vec3(0)).SetEase(Ease::OutBack);
    DOCircleTween(dayInMonth, kCountSeconds);
    co_await Tweens::Field(barImage, barImage->fillAmount, FillAt(dayInMonth), kCountSeconds).SetEase(Ease::Linear);
    // The circles are left out because DOCircleTween is already colouring the one reached today.
    UpdateImages(dayInMonth, false);
}

void DailyLoginBarUpdater::UpdateMilestoneLabels(int monthOffset) const {
    for (const Milestone& stone : milestones) stone.label->text = ToText(monthOffset + stone.day);
}

void DailyLoginBarUpdater::ResetBarVisuals() const {
    for (const Milestone& stone : milestones) {
        stone.closedImage->SetActive(true);
        stone.openImage->SetActive(false);
        if (defaultCircleColor.a > 0) stone.circle->color = defaultCircleColor;
    }
}

void DailyLoginBarUpdater::UpdateImages(int dayInMonth, bool setSetCircles) const {
    for (const Milestone& stone : milestones) {
        // Opens each milestone reached so far: day 15 opens those of days 8 and 15.
        if (dayInMonth < stone.day) continue;
        stone.closedImage->SetActive(false);
        stone.openImage->SetActive(true);
        if (setSetCircles) stone.circle->color = greenCircleColor;
    }
}

void DailyLoginBarUpdater::DOCircleTween(int dayInMonth, float duration) const {
    for (const Milestone& stone : milestones) {
        // Only the milestone of exactly this day is coloured and bursts; earlier ones had their
        // turn.
        if (stone.day != dayInMonth) continue;
        Tweens::Field(stone.circle, stone.circle->color, greenCircleColor, duration)
            .OnComplete(stone.pof, [pof = stone.pof] { Burst(pof); });
    }
}

}  // namespace mall
