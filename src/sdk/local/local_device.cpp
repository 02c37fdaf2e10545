// Stand-ins for the phone. Nothing buzzes, opens or pops up: each request becomes a journal entry.
#include <utility>

#include "engine/text/enum_names.h"
#include "engine/text/numbers.h"
#include "sdk/device.h"
#include "sdk/journal.h"
#include "sdk/local/answers.h"
#include "sdk/local/memory.h"
#include "sdk/notifications.h"
#include "sdk/profile.h"

namespace mall::sdk {
namespace {

class LocalDevice final : public IDevice {
public:
    DeviceFacts Facts() const override {
        const Profile& profile = CurrentProfile();
        // A key that is absent or holds another type gives the fallback written beside it:
        // "device.memoryMb" set to the text "8192" is no number, so 4096 is reported.
        return {.operatingSystem = profile.Text("device.operatingSystem", "Android OS 14 / API-34"),
                .model = profile.Text("device.model", "Desktop"),
                .memoryMb = SaturateToInt(profile.Number("device.memoryMb", 4096)),
                .processorCount = SaturateToInt(profile.Number("device.processorCount", 8)),
                .graphicsDeviceName = profile.Text("device.graphicsDeviceName", "Desktop")};
    }

    // The first call draws the id and stores it under this key; later calls read it back. Without
    // a data folder nothing reaches the disk, and the id then lasts for the run alone.
    std::string UniqueId() const override { return StableId("device.id"); }
};

// Nothing is kept between calls: a level that was set does not scale the presets or constants
// recorded after it.
class LocalHaptics final : public IHaptics {
public:
    void SetOutputLevel(float level) override { Record(kName, "level", {}, {{"value", level}}); }
    void PlayPreset(HapticPreset preset) override { Record(kName, "preset", EnumName(preset)); }

    void PlayConstant(float amplitude, float frequency, float seconds) override {
        Record(kName, "constant", {}, {{"amplitude", amplitude}, {"frequency", frequency}, {"seconds", seconds}});
    }

private:
    static constexpr auto kName = "haptics";
};

// The text lives in this object, not in the system clipboard, so it is empty until the first
// SetText and gone with the run.
class LocalClipboard final : public IClipboard {
public:
    std::string Text() const override { return text_; }

    void SetText(const std::string& text) override {
        text_ = text;
        Record("clipboard", "copy");  // without the text, which may be anything
    }

private:
    std::string text_;
};

class LocalBrowser final : public IBrowser {
public:
    void Open(const std::string& url) override { Record("browser", "open", url); }
};

class LocalShareSheet final : public IShareSheet {
public:
    void ShareFile(const std::filesystem::path& file) override {
        // Just the last part of the path is recorded, so "shots/a/map.png" gives "map.png" and the
        // entry does not depend on the folder. An empty path leaves no entry.
        if (!file.empty()) Record("share", "file", file.filename().string());
    }
};

// Neither step checks the other: LaunchFlow is recorded and answered even when RequestFlow was
// never called. Each is answered under its own name, so the two can be told to behave differently.
class LocalStoreReview final : public IStoreReview {
public:
    void RequestFlow(Completion done) override {
        Record("review", "request");
        Answer("review.request", std::move(done));
    }

    void LaunchFlow(Completion done) override {
        Record("review", "launch");
        Answer("review.launch", std::move(done));
    }
};

// The permission moves from NotRequested to Pending when asked for, and from there to whatever the
// profile answers. The other calls do not look at it: a notification is journalled even when
// permission was denied.
class LocalNotifications final : public INotifications {
public:
    void RequestPermission() override {
        // One prompt at most is open at a time, and an answer remembered from an earlier launch
        // means that none is put up.
        if (permission_ != PermissionStatus::NotRequested) return;
        // Set before the answer is arranged, so that a caller who polls at once sees Pending and a
        // second request stops at the check above.
        permission_ = PermissionStatus::Pending;
        Record(kName, "prompt");
        // The failure is ignored, since the status is taken from the profile whichever way the
        // call ended.
        Answer("notifications.prompt", [this](const Failure&) {
            // Read when the answer arrives, not when the prompt goes up, so a test can still
            // change it in between. A value that names no status counts as Allowed.
            permission_ = ParseEnum<PermissionStatus>(CurrentProfile().Text("notifications.answer"))
                              .value_or(PermissionStatus::Allowed);
            // "Denied" is stored and holds at the next launch. "Pending" stands for a prompt left
            // open: it is not stored, so the next launch starts from NotRequested again.
            if (IsAnswer(permission_)) Remember(kPermissionKey, EnumName(permission_));
        });
    }

    PermissionStatus Permission() const override { return permission_; }
    void InitializeCenter() override { Record(kName, "initialize"); }

    void RegisterChannel(const NotificationChannel& channel) override {
        Record(kName, "channel", channel.id,
               {{"name", channel.name},
                {"importance", EnumName(channel.importance)},
                {"description", channel.description}});
    }

    // The entry leaves out the icons and showInForeground. Nothing is replaced here: scheduling id
    // 7 twice records two entries.
    void Schedule(const Notification& notification) override {
        Record(kName, "schedule", std::to_string(notification.id),
               {{"channel", notification.channelId},
                {"title", notification.title},
                {"text", notification.text},
                {"fireTime", notification.fireTime.ToText("yyyy-MM-dd HH:mm:ss")},
                {"intentData", notification.intentData}});
    }

    void Cancel(int id) override { Record(kName, "cancel", std::to_string(id)); }

    std::optional<Notification> LastOpened() const override {
        const Profile& profile = CurrentProfile();
        // The id alone decides whether there was such a notification; intentData without it is
        // ignored. An id that is present but no number is read as 0. Fields other than these two
        // keep their defaults.
        if (!profile.Find("notifications.opened.id")) return std::nullopt;
        return Notification{.id = SaturateToInt(profile.Number("notifications.opened.id")),
                            .intentData = profile.Text("notifications.opened.intentData")};
    }

private:
    static constexpr auto kName = "notifications";
    static constexpr auto kPermissionKey = "notifications.permission";

    // A prompt that the player never answered is put up again at the next launch.
    static bool IsAnswer(PermissionStatus status) {
        return status != PermissionStatus::NotRequested && status != PermissionStatus::Pending;
    }

    static PermissionStatus Remembered() {
        // Text that names no status, and a stored status that is no answer, both count as never
        // asked.
        const auto stored = ParseEnum<PermissionStatus>(Recall(kPermissionKey).value_or(""));
        return stored && IsAnswer(*stored) ? *stored : PermissionStatus::NotRequested;
    }

    // Read once, when the service is made; later changes to the memory do not reach it.
    PermissionStatus permission_ = Remembered();
};

}  // namespace

// Each call makes a new object with its own state, such as the clipboard's text or the permission.
// Go through Get, which keeps one per run.
std::unique_ptr<IDevice> IDevice::CreateLocal() { return std::make_unique<LocalDevice>(); }
std::unique_ptr<IHaptics> IHaptics::CreateLocal() { return std::make_unique<LocalHaptics>(); }
std::unique_ptr<IClipboard> IClipboard::CreateLocal() { return std::make_unique<LocalClipboard>(); }
std::unique_ptr<IBrowser> IBrowser::CreateLocal() { return std::make_unique<LocalBrowser>(); }
std::unique_ptr<IShareSheet> IShareSheet::CreateLocal() { return std::make_unique<LocalShareSheet>(); }
std::unique_ptr<IStoreReview> IStoreReview::CreateLocal() { return std::make_unique<LocalStoreReview>(); }
std::unique_ptr<INotifications> INotifications::CreateLocal() { return std::make_unique<LocalNotifications>(); }

}  // namespace mall::sdk
