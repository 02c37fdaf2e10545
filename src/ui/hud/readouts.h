// The HUD's numbers: currencies, the level bar, the version and a countdown.
#pragma once

#include <functional>
#include <string>

#include "core/kinds/economy_types.h"
#include "engine/scene/component.h"

namespace mall {

class Image;
class ProgressManager;
class Text;
struct ProgressData;

// Shows what the player holds of one currency.
class UICurrencyText final : public Component {
public:
    Ref<Text> currencyText;
    CurrencyType currencyType = CurrencyType::Money;

    void UpdateCurrencyText(CurrencyType updatedType, int value);

    void OnValidate() override { Require(currencyText, "a counter needs its currencyText"); }
    void OnEnable() override;
    void OnDisable() override;
};

// The level bar. A pale leading bar moves first; the solid one and the texts follow.
class UIProgress final : public Component {
public:
    ProgressType progressType = ProgressType::Level;
    Ref<Text> progressValueText, progressLevelText;
    Ref<Image> progressFillImage, progressFillActionImage;
    // The scene's, unless set. Without one the bar stays as it was built.
    Ref<ProgressManager> progressManager;

    void ChangeProgressVisuals(const ProgressData& progressData);
    void ProgressFillAnimation(float progressFillValue, std::string progressString, std::string levelString);

    void OnValidate() override;
    void OnEnable() override;
    void OnDisable() override;
};

class UIVersionText final : public Component {
public:
    Ref<Text> versionText;  // the one beside it, unless set
    std::string prefix = "v";

    void OnCreate() override;
};

// Minutes and seconds over a shrinking fill. Its owner calls Tick in every frame.
class CountdownTimerUI final : public Component {
public:
    Ref<Image> fill;
    Ref<Text> text;

    // The time stands still while `canTick` answers false.
    void StartTimer(float duration, std::function<bool()> canTick = {});
    void StopTimer();
    void AddTime(float time, float maxTime);
    void Tick();

    bool IsExpired() const { return isActive_ && currentTimer_ <= 0; }
    float CurrentTime() const { return currentTimer_; }

    void Show();
    // Both also stop the timer.
    void Hide();
    void Kill();

    void OnValidate() override { Require(fill && text, "a countdown needs its fill and its text"); }

private:
    static constexpr int kNothingShown = -1;

    void ShowTime();

    float duration_ = 0;
    float currentTimer_ = 0;
    bool isActive_ = false;
    int shownSeconds_ = kNothingShown;
    std::function<bool()> canTick_;
};

}  // namespace mall
