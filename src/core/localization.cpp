/*
 * Carries a language choice from the preferences to the labels. A choice reaches
 * StringTables::Select, the tables announce the change, and OnSelectedLocaleChanged stores the
 * index and raises OnLanguageChange. LocalizedText components have joined that event and rebuild
 * their text in UpdateText, which looks up, formats and cases it. The event is static, so labels
 * can join it whether or not a manager exists.
 */
#include "core/localization.h"

#include "engine/log.h"
#include "engine/per_run.h"
#include "engine/scene/scene.h"
#include "engine/storage/prefs.h"
#include "engine/storage/text_assets.h"
#include "engine/text/string_tables.h"
#include "engine/text/strings.h"

namespace mall {

namespace {

constexpr std::string_view kLanguagePref = "languageId";
constexpr int kAutoSelectFrames = 3;

PerRun<Event<Language>> onLanguageChange;

bool Exists(Language language) {
    const int index = static_cast<int>(language);
    return index >= 0 && index < std::ssize(StringTables::Locales());
}

// Lowers everything first, then raises the first letter of each word. An apostrophe inside a word
// does not end it: "DON'T STOP" becomes "Don't Stop", not "Don'T Stop".
std::string ToTitle(std::string_view text) {
    std::string title;
    bool isInWord = false;
    for (const char32_t character : DecodeUtf8(ToLower(text))) {
        const std::string letter = EncodeUtf8({&character, 1});
        title += isInWord ? letter : ToUpper(letter);
        isInWord = IsLetterOrDigit(character) || (isInWord && character == U'\'');
    }
    return title;
}

std::string ChangeCase(std::string_view text, TextCase textCase) {
    switch (textCase) {
        case TextCase::Upper: return ToUpper(text);
        case TextCase::Lower: return ToLower(text);
        case TextCase::Title: return ToTitle(text);
        default: return std::string(text);
    }
}

}  // namespace

Language LocalizationManager::CurrentLanguage() { return static_cast<Language>(StringTables::SelectedIndex()); }

Event<Language>& LocalizationManager::OnLanguageChange() { return *onLanguageChange; }

std::string LocalizationManager::GetString(std::string_view key, Language language, std::string_view table) {
    if (!Exists(language)) return "";
    return StringTables::Get(table.empty() ? kUiStringTable : table, key, static_cast<int>(language));
}

std::string LocalizationManager::GetFormatted(std::string_view key, const std::vector<FormatArg>& args) {
    // Stands outside the try block because the handler returns it.
    std::string pattern = GetLocalizedString(key);
    try {
        return FormatList(pattern, args);
    } catch (const FormatError& error) {
        Log::Error("[LocalizationManager] The text of '{}' is malformed: {}", key, error.what());
        return pattern;
    }
}

// Without the texts that every language falls back to the game has nothing to show, as without a table it needs.
void LocalizationManager::OnValidate() {
    try {
        StringTables::Locales();
    } catch (const UnreadableFile& unreadable) {
        Require(false, std::string("the game cannot use its texts: ") + unreadable.what());
    }
}

// A stored language that no longer exists counts as none.
void LocalizationManager::OnCreate() {
    Instance = this;
    Scene::KeepAcrossLoads(node());
    // Joined before the routine starts, or the change it makes could go unstored and unannounced.
    StringTables::OnLocaleChanged().Add(this, &LocalizationManager::OnSelectedLocaleChanged);
    // With nothing stored the index is -1, which Exists refuses, so a first run takes
    // AutoSelectLocale. 0 would not do, being a real position.
    const auto stored = static_cast<Language>(Prefs::GetInt(kLanguagePref, -1));
    StartRoutine(Exists(stored) ? ChangeLanguageCoroutine(stored) : AutoSelectLocale());
}

Routine LocalizationManager::AutoSelectLocale() {
    co_await WaitFrames(kAutoSelectFrames);
    // Selects nothing: it stores and announces the locale that the tables have by now. The next
    // run then finds a stored language.
    OnSelectedLocaleChanged();
}

Routine LocalizationManager::ChangeLanguageCoroutine(Language language) {
    if (isChangingLanguage_ || !Exists(language)) co_return;
    isChangingLanguage_ = true;
    const Finally done([this] { isChangingLanguage_ = false; });
    if (language == CurrentLanguage()) OnSelectedLocaleChanged();  // the tables announce only a real change
    StringTables::Select(static_cast<int>(language));
    // Holds the flag until the next frame, so a second request within this one is dropped.
    co_await NextFrame();
}

void LocalizationManager::OnSelectedLocaleChanged() {
    // Stored before it is announced, so a listener that fails cannot lose the choice.
    Prefs::SetInt(kLanguagePref, StringTables::SelectedIndex());
    Prefs::Flush();
    OnLanguageChange().Raise(CurrentLanguage());
}

void LocalizedText::OnCreate() {
    if (node().Get<Text>()) {
        LocalizationManager::OnLanguageChange().Add(this, &LocalizedText::UpdateText);
    } else {
        Log::Error("[LocalizedText] {} has no text, so the component disables itself.", node().Path());
        SetEnabled(false);
    }
}

void LocalizedText::SetKey(std::string key) {
    localizationKey = std::move(key);
    runtimeArgs_.reset();
    UpdateText();
}

void LocalizedText::SetFormatted(std::string key, std::vector<FormatArg> args) {
    localizationKey = std::move(key);
    // An empty list still counts as given: it hides formatArgs, and the text is then shown without
    // formatting.
    runtimeArgs_ = std::move(args);
    UpdateText();
}

void LocalizedText::UpdateText() {
    const Ref<Text> label = node().Get<Text>();
    if (localizationKey.empty() || !label) return;
    label->autoSize = autoSizeEnabled;
    // Keeps the minimum from exceeding the label's own size: 12 with a font size of 10 gives 10.
    label->fontSizeMin = std::min(autoSizeMin, label->fontSize);

    const std::vector<FormatArg>& args = runtimeArgs_ ? *runtimeArgs_ : formatArgs;
    const std::string text = args.empty() ? LocalizationManager::GetLocalizedString(localizationKey)
                                          : LocalizationManager::GetFormatted(localizationKey, args);
    label->text = ApplyTextCase(text, textCase);
}

std::string LocalizedText::ApplyTextCase(std::string_view text, TextCase textCase) {
    std::string result;
    for (;;) {
        const std::size_t tagBegin = text.find('<');
        // Without a '<' the search starts at npos and finds nothing, so the one test below covers
        // both a text without tags and a '<' that is never closed. Upper turns "<b>new</b> item"
        // into "<b>NEW</b> ITEM" in three rounds.
        const std::size_t tagLast = text.find('>', tagBegin);
        if (tagLast == text.npos) return result + ChangeCase(text, textCase);
        result += ChangeCase(text.substr(0, tagBegin), textCase);
        result += text.substr(tagBegin, tagLast + 1 - tagBegin);
        text.remove_prefix(tagLast + 1);
    }
}

}  // namespace mall
