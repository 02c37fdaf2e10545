// The countdown that renews the daily quests. It starts when their panel is first opened, runs on game time, and is
// kept in a file of its own, so that time spent outside the game counts too. However long that was, it renews once;
// and it renews at once if a clock set back since by more than a day would leave more than a whole period and that day
// to go.
#pragma once

#include <filesystem>
#include <string_view>

#include "engine/clock/clock_guard.h"
#include "engine/per_run.h"
#include "engine/scene/component.h"

namespace mall {

class DailyQuests;
class Text;

// Add it after its DailyQuests, which must have had their first frame before it has its own.
class DailyQuestTimer final : public Component {
public:
    // From its first frame on.
    static inline Ref<DailyQuestTimer> Instance;
    static inline PerRun<int> questResetCount{0};

    // Also the name the clock guard knows the renewal by.
    static constexpr std::string_view kTimerFileName = "quest_timer.dat";
    static std::filesystem::path FilePath();

    Ref<DailyQuests> dailyQuests;
    Ref<Text> timerText;
    float questResetTimeInHours = 24;

    // Others only read these.
    double timeRemaining = 0;  // seconds; a float is too coarse to take a frame from a day
    bool initialized = false;  // the countdown runs

    void StartCountdown();
    // New quests and a whole new countdown, at once.
    void ResetTimer();
    // Does nothing before the countdown has started.
    void SaveTimerData() const;

    void OnValidate() override { Require(dailyQuests && timerText, "the quest timer needs its quests and its text"); }
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override { OnPresence(!paused); }
    void OnApplicationFocus(bool focused) override { OnPresence(focused); }
    void OnApplicationQuit() override { SaveTimerData(); }

private:
    void OnPresence(bool isPlayerHere);
    void LoadTimerData();
    TimeSpan Period() const { return TimeSpan::FromHours(questResetTimeInHours); }
    // The renewal as the clock guard has it: renews if it has come, else counts on to it.
    void RenewIfDue(DateTime renewal, DateTime now);
    void Renew();
    void Rewind();
    void ShowTime() const;

    // A renewal the guard moved, counted down to from now.
    void StoreRenewal(DateTime renewal);

    GuardedTime guardedRenewal_{kTimerFileName, GuardedPays::EachPeriod,
                                [this](DateTime renewal) { StoreRenewal(renewal); }};
};

}  // namespace mall
