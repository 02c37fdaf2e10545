// The player's language, and texts that follow it. The texts themselves are in data/strings.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event.h"
#include "engine/scene/component.h"
#include "engine/text/format.h"
#include "engine/widgets/text.h"

namespace mall {

// A position in the list of locales, so values without a name occur.
enum class Language { English };

enum class TextCase { Default, Upper, Lower, Title };

// Restores the language chosen earlier, and stores and announces every change.
// It outlasts its scene, so add it once for each run.
class LocalizationManager final : public Component {
public:
    static inline Ref<LocalizationManager> Instance;

    static Language CurrentLanguage();
    static Event<Language>& OnLanguageChange();

    // An empty table name means the user interface's. A language that does not exist gives "".
    static std::string GetString(std::string_view key, Language language, std::string_view table = {});
    static std::string GetLocalizedString(std::string_view key, std::string_view table = {}) {
        return GetString(key, CurrentLanguage(), table);
    }

    // With its {0} places filled. A text whose places do not fit the arguments is logged, and given as it stands.
    static std::string GetFormatted(std::string_view key, const std::vector<FormatArg>& args);

    // Dropped while another change is under way, and for a language that does not exist.
    Routine ChangeLanguageCoroutine(Language language);

    // Stops the launch when the texts that the others fall back to cannot be read.
    void OnValidate() override;
    void OnCreate() override;

private:
    Routine AutoSelectLocale();
    void OnSelectedLocaleChanged();

    bool isChangingLanguage_ = false;
};

// Keeps the Text on its node translated, formatted, sized and cased.
class LocalizedText final : public Component {
public:
    std::string localizationKey;
    // For the {0} places, unless SetFormatted gave others. Without any, braces are shown as they stand.
    std::vector<FormatArg> formatArgs;
    TextCase textCase = TextCase::Default;
    bool autoSizeEnabled = true;
    float autoSizeMin = 12;

    explicit LocalizedText(std::string key = {}) : localizationKey(std::move(key)) {}

    void SetKey(std::string key);
    void SetFormatted(std::string key, std::vector<FormatArg> args);

    // Leaves rich-text tags as they are.
    static std::string ApplyTextCase(std::string_view text, TextCase textCase);

    void OnCreate() override;
    void OnEnable() override { UpdateText(); }

private:
    void UpdateText();

    std::optional<std::vector<FormatArg>> runtimeArgs_;
};

// For texts that code fills in. A label that is gone is ignored.
struct LocalizationExtensions {
    static void ApplyLocalized(Ref<Text> label, std::string text) {
        if (label) label->text = std::move(text);
    }
    static void SetLocalized(Ref<Text> label, std::string_view key) {
        ApplyLocalized(label, LocalizationManager::GetLocalizedString(key));
    }
    static void SetLocalizedFormatted(Ref<Text> label, std::string_view key, const auto&... args) {
        ApplyLocalized(label, LocalizationManager::GetFormatted(key, {args...}));
    }
};

}  // namespace mall
