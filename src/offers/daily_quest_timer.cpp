#include "offers/daily_quest_timer.h"

#include <algorithm>
#include <optional>
#include <sstream>

#include "engine/app.h"
#include "engine/clock/clock_guard.h"
#include "engine/log.h"
#include "engine/storage/own_file.h"
#include "engine/storage/prefs.h"
#include "engine/text/format.h"
#include "engine/text/numbers.h"
#include "engine/text/wall_clock.h"
#include "engine/time.h"
#include "engine/widgets/text.h"
#include "offers/daily_quests.h"

namespace mall {
namespace {

constexpr const char* kResetCountKey = "questResetCount";
constexpr int kMostResets = 1'000'000;  // far beyond any play; a damaged save may hold any number

// Stored as two lines of text.
struct QuestTimerData {
    float timeRemaining = 0;
    DateTime lastLogoutTime;  // local
};
constexpr std::string_view kLogoutPattern = "yyyy-MM-ddTHH:mm:ss.fff";

std::optional<QuestTimerData> Read(const std::filesystem::path& path) {
    std::string first, second;
    std::istringstream(ReadOwnFile(path).value_or("")) >> first >> second;
    const std::optional<float> remaining = ParseFloat(first);
    const std::optional<DateTime> logout = DateTime::ParseExact(second, kLogoutPattern);
    if (!remaining || !std::isfinite(*remaining) || !logout) return {};
    return QuestTimerData{*remaining, *logout};
}

// By way of a second file, so that the record is wholly old or wholly new.
bool Write(const std::filesystem::path& path, const QuestTimerData& data) {
    return ReplaceOwnFile(path, ToText(data.timeRemaining) + '\n' + data.lastLogoutTime.ToText(kLogoutPattern) + '\n');
}

}  // namespace

std::filesystem::path DailyQuestTimer::FilePath() {
    const std::filesystem::path& folder = App::Settings().dataDir;
    return folder.empty() ? folder : folder / kTimerFileName;
}

void DailyQuestTimer::Start() {
    Instance = this;
    *questResetCount = std::clamp(Prefs::GetInt(kResetCountKey), 0, kMostResets);
    dailyQuests->currentDay = *questResetCount + 1;
    LoadTimerData();
    ShowTime();
}

void DailyQuestTimer::Update() {
    if (!initialized) return;
    timeRemaining -= Time::Delta();
    // A countdown that runs out during a play is a renewal as the clock guard has it, as at a load.
    if (timeRemaining <= 0) {
        const DateTime now = WallClock::Now();
        RenewIfDue(guardedRenewal_.WhenRunOut(now + TimeSpan::FromSeconds(timeRemaining), now, Period()), now);
    }
    if (timerText->IsActiveAndEnabled()) ShowTime();
}

void DailyQuestTimer::RenewIfDue(DateTime renewal, DateTime now) {
    if (renewal <= now) Renew();
}

void DailyQuestTimer::StoreRenewal(DateTime renewal) {
    timeRemaining = std::max((renewal - WallClock::Now()).TotalSeconds(), 0.0);
    SaveTimerData();
}

void DailyQuestTimer::Renew() {
    Prefs::SetInt(kResetCountKey, ++*questResetCount);
    dailyQuests->currentDay = *questResetCount + 1;
    ResetTimer();
}

void DailyQuestTimer::ResetTimer() {
    dailyQuests->NewQuests();
    Rewind();
}

void DailyQuestTimer::StartCountdown() {
    if (!std::exchange(initialized, true)) Rewind();
}

void DailyQuestTimer::Rewind() {
    timeRemaining = Period().TotalSeconds();
    SaveTimerData();
    ShowTime();
}

void DailyQuestTimer::OnPresence(bool isPlayerHere) {
    if (Instance != Ref(this)) return;
    isPlayerHere ? LoadTimerData() : SaveTimerData();
}

void DailyQuestTimer::SaveTimerData() const {
    if (!initialized || FilePath().empty()) return;
    if (!Write(FilePath(), {static_cast<float>(timeRemaining), WallClock::Now()})) {
        Log::Error("[DailyQuestTimer] Could not write {}", FilePath().string());
    }
}

void DailyQuestTimer::LoadTimerData() {
    std::error_code error;
    if (const std::optional<QuestTimerData> saved = Read(FilePath())) {
        // A countdown saved under a clock since set back may run past a whole period.
        const DateTime now = WallClock::Now();
        const DateTime due = saved->lastLogoutTime + TimeSpan::FromSeconds(saved->timeRemaining);
        initialized = true;
        timeRemaining = std::max((due - now).TotalSeconds(), 0.0);
        RenewIfDue(guardedRenewal_.Read(due, now, Period()), now);
    } else if (std::filesystem::exists(FilePath(), error)) {
        // New quests here would wipe today's progress, and offer today's prizes again.
        Log::Warning("[DailyQuestTimer] The timer file is unreadable; today's quests go on");
        StartCountdown();
    } else if (!initialized) {
        ResetTimer();
    }
}

void DailyQuestTimer::ShowTime() const {
    const int seconds = FloorToInt(timeRemaining);
    timerText->text = Format("{0}h {1}m {2}s", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

}  // namespace mall
