// The bar of the daily login's window, which counts claims in months of thirty. Its milestones pay nothing.
// It keeps no state: `day` is always the controller's DayPassed, one more than the claims made.
#pragma once

#include <array>

#include "engine/color.h"
#include "engine/scene/node.h"

namespace mall {

class Image;
class Text;

class DailyLoginBarUpdater final : public Component {
public:
    static constexpr int kDaysInMonth = 30;

    struct Milestone {
        int day = 0;
        Ref<Image> circle;
        Ref<Node> closedImage, openImage;
        Ref<Text> label;
        Ref<Node> pof;  // bursts when the day is claimed
    };

    static constexpr int GetMonthOffset(int dayPassed) { return (dayPassed - 1) / kDaysInMonth * kDaysInMonth; }
    static constexpr int GetDayInMonth(int dayPassed) { return (dayPassed - 1) % kDaysInMonth + 1; }

    std::array<Milestone, 4> milestones{{{8}, {15}, {22}, {kDaysInMonth}}};
    Color greenCircleColor;
    Color defaultCircleColor = kClear;  // clear leaves the circles as they are

    Ref<Image> barImage;
    float startValue = 0;
    float offsetPerDay = 1.0f / kDaysInMonth;

    Ref<Node> calendarParent;
    Ref<Text> dayTextCalendar;
    // The spark that carries a claim to the calendar.
    Ref<Node> nova, novaStart, novaFinal;

    // As the window opens.
    void UpdateBarAnimation(int day) const;
    // With the counter as it was before the claim.
    void BarAnimOnClaim(int day);

    void UpdateMilestoneLabels(int monthOffset) const;
    void ResetBarVisuals() const;
    void UpdateImages(int dayInMonth, bool setSetCircles) const;
    void DOCircleTween(int dayInMonth, float duration) const;

    void OnValidate() override;

private:
    float FillAt(int dayInMonth) const { return startValue + offsetPerDay * static_cast<float>(dayInMonth); }
    Routine CountClaim(int day);
};

}  // namespace mall
