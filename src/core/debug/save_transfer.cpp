/*
 * Exports the stored prefs to a file for sharing, and replaces them with those of an imported
 * text. LogPrefs writes the prefs as a <map>, which TransformAndSaveAsPlist parses and saves as a
 * plist or as it came. For import, PlayerPrefLoader downloads a text and PPELoader also takes
 * built-in ones; both end in Import. Import collects the usable entries before it touches the
 * store, so a text that does not parse leaves the prefs alone. After a successful import the prefs
 * are frozen and the app quits.
 */
#include "core/debug/save_transfer.h"

#include <sstream>
#include <stdexcept>

#include <pugixml.hpp>

#include "core/debug/game_options.h"
#include "core/static_routines.h"
#include "engine/app.h"
#include "engine/log.h"
#include "engine/net/http.h"
#include "engine/storage/own_file.h"
#include "engine/storage/prefs.h"
#include "engine/storage/text_assets.h"
#include "engine/text/format.h"
#include "engine/text/numbers.h"
#include "engine/text/strings.h"
#include "engine/widgets/controls.h"
#include "sdk/device.h"

namespace mall {

namespace {

constexpr std::string_view kExportFileName = "PlayerPrefsExported.txt";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr int kDownloadTimeoutSeconds = 60;

// A type of its own, so that Import can tell a text that does not parse from other failures.
struct XmlError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The whitespace flag keeps spaces only where they are all that an element holds. Indentation
// between elements is still dropped, which lets ValueAfter take a key's next sibling as its value.
pugi::xml_document ParseXml(std::string_view text) {
    pugi::xml_document document;
    // A stored text may be nothing but spaces.
    const auto result =
        document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!result) throw XmlError(result.description());
    return document;
}

// ---- Export

std::string EncodedTwice(std::string_view text) { return PercentEncode(PercentEncode(text)); }

// The ampersand must go first: after the others it would turn "&lt;" into "&amp;lt;". A carriage
// return is written as an entity because a parser turns a bare one into a line feed.
std::string Escaped(std::string text) {
    constexpr std::pair<const char*, const char*> kEscapes[] = {
        {"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}, {"\r", "&#13;"}};
    for (const auto& [character, entity] : kEscapes) text = ReplaceAll(text, character, entity);
    return text;
}

std::string PlistEntry(pugi::xml_node entry) {
    // Takes off the second layer of encoding; TransformAndSaveAsPlist has already taken the first
    // off the whole text.
    const std::string name = PercentDecode(entry.attribute("name").value());
    const std::string value = PercentDecode(entry.attribute("value").value());
    // An entry whose name or value is empty is left out of the plist.
    if (name.empty() || value.empty()) return {};

    const std::string keyLine = "    <key>" + Escaped(name) + "</key>\n";
    const std::string_view type = entry.name();
    if (type != "int" && type != "float" && type != "string") {
        Log::Warning("Unhandled type '{}' for name '{}'.", type, name);
        return keyLine;
    }
    // The plist name for a whole number is "integer", which is also the one that ValueOfType
    // accepts.
    return keyLine + Format("    <{0}>{1}</{0}>\n", type == "int" ? "integer" : type, Escaped(value));
}

std::string Plist(pugi::xml_node map) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (const pugi::xml_node entry : map) text += PlistEntry(entry);
    return text + "</dict>\n</plist>\n";
}

void WriteFile(const std::filesystem::path& path, std::string_view text) {
    // A failed write becomes an exception, which TransformAndSaveAsPlist logs and answers with no
    // path.
    if (!ReplaceOwnFile(path, std::string(kByteOrderMark) + std::string(text))) {
        throw std::runtime_error("Cannot write " + path.string());
    }
}

// ---- Import

template <class Number>
Number Required(std::optional<Number> parsed) {
    // Throws, so that ValueAfter logs the key together with the reason and Import goes on with the
    // next key.
    if (!parsed) throw std::invalid_argument("The value is not a number of its type.");
    return *parsed;
}

// An unsupported type gives nothing, while a number that does not parse throws; in both cases just
// this key is skipped.
std::optional<PrefValue> ValueOfType(std::string_view type, std::string_view value) {
    Log::Info("value: {}", value);
    if (EqualsIgnoreCase(type, "string")) return std::string(value);
    if (EqualsIgnoreCase(type, "integer")) return Required(ParseInt(value));
    if (EqualsIgnoreCase(type, "float")) return Required(ParseFloat(value));
    Log::Warning("Unsupported type: {}", type);
    return std::nullopt;
}

// Nothing, after a message, if the node that follows the key is no value.
std::optional<PrefValue> ValueAfter(pugi::xml_node key) try {
    const pugi::xml_node value = key.next_sibling();
    return ValueOfType(value.name(), value.text().get());
} catch (const std::exception& error) {
    std::ostringstream keyXml;
    key.print(keyXml, "", pugi::format_raw);
    Log::Error("Error processing key node: {}\n{}", keyXml.str(), error.what());
    return std::nullopt;
}

}  // namespace

void PlayerPrefsToXML::LogPrefs() {
    if (App::Settings().platform != "android") return;
    const std::string xml = GetAllPlayerPrefsFromAndroid();
    const auto path = TransformAndSaveAsPlist(xml);
    Log::Info("json prefs: " + xml);
    sdk::Get<sdk::IShareSheet>().ShareFile(path.value_or(""));
}

std::string PlayerPrefsToXML::GetAllPlayerPrefsFromAndroid() {
    constexpr std::string_view kTypeNames[] = {"int", "float", "string"};  // as PrefValue lists them
    std::string xml = "<map>";
    for (const std::string& key : Prefs::Keys()) {
        const PrefValue value = *Prefs::Get(key);
        const std::string text = std::visit([](const auto& held) { return ToText(held); }, value);
        // Encoded twice because the whole text is decoded once before it is parsed. A quote
        // becomes %22 and then %2522; the first decoding leaves %22, which cannot end the
        // attribute early.
        xml += Format(R"(<{0} name="{1}" value="{2}"/>)", kTypeNames[value.index()], EncodedTwice(key),
                      EncodedTwice(text));
    }
    return xml + "</map>";
}

std::optional<std::filesystem::path> PlayerPrefsToXML::TransformAndSaveAsPlist(std::string_view xmlContent) try {
    if (xmlContent.empty()) {
        Log::Error("XML content is empty!");
        return std::nullopt;
    }
    const std::string decoded = PercentDecode(Trim(xmlContent));
    Log::Info("Decoded XML Content: " + decoded);
    const pugi::xml_document document = ParseXml(decoded);
    const pugi::xml_node map = document.child("map");
    if (!map) {
        Log::Error("Invalid XML format: <map> element not found.");
        return std::nullopt;
    }

    const std::filesystem::path path = App::Settings().dataDir / kExportFileName;
    // The pure form is the text as it came in, still encoded twice, and is written only once it
    // has parsed and shown a <map>.
    if (GameOptions::Current().ExportPureXml) {
        WriteFile(path, xmlContent);
        return path;
    }
    WriteFile(path, Plist(map));
    Log::Info("Transformed XML content saved as plist at: " + path.string());
    return path;
} catch (const std::exception& error) {
    Log::Error("Error transforming and saving XML content: {}", error.what());
    return std::nullopt;
}

void PlayerPrefLoader::PasteTextButtonClicked() { input->text = sdk::Get<sdk::IClipboard>().Text(); }

void PlayerPrefLoader::DownloadButtonClick() {
    panelObject->SetActive(false);
    slider->node().SetActive(true);
    DownloadFileFromDrive(TransformGoogleDriveLink(input->text, downloadHost));
}

std::string PlayerPrefLoader::TransformGoogleDriveLink(const std::string& originalLink, std::string_view host) {
    constexpr std::string_view kBeforeId = "file/d/";
    const std::size_t marker = originalLink.find(kBeforeId);
    if (marker == std::string::npos) {
        Log::Warning("The provided link does not match the expected Google Drive link format.");
        return originalLink;
    }
    // The id runs up to the next slash, or to the end if there is none: "file/d/AB12/view" gives
    // AB12, and the result ends in "uc?id=AB12&export=download".
    const std::string fileId = Split(originalLink.substr(marker + kBeforeId.size()), '/').front();
    return Format("{0}/u/0/uc?id={1}&export=download", host, fileId);
}

void PlayerPrefLoader::DownloadFileFromDrive(const std::string& url) {
    slider->SetValue(0);
    const auto showProgress = [bar = slider](float share) {
        if (bar) bar->SetValue(share);
    };
    const HttpRequest request{.url = url, .timeoutSeconds = kDownloadTimeoutSeconds, .onProgress = showProgress};
    // The slider may be gone when the response comes, so the callback holds its own reference and
    // tests it. Without the slider the response is dropped and nothing is imported.
    Http::Get(request, [bar = slider](const HttpResponse& response) {
        if (!bar) return;
        bar->SetValue(1);
        if (!response.Succeeded()) return Log::Error("Error downloading file: " + response.error);
        PPELoader::Instance->ParsePlayerPrefs(response.body);
        Log::Info("File Contents: " + response.body);
    });
}

void PPELoader::LoadPref() { Instance->playerPrefLoader->node().SetActive(true); }

void PPELoader::LoadPlayerPrefs(const std::string& key) {
    const auto file = playerPrefsFiles.find(key);
    // Looked up before the flag is set, so an unknown key does not use up the single load that
    // startLoadPlayerPref allows.
    if (file == playerPrefsFiles.end()) return Log::Error("PlayerPrefs file with key '{}' not found.", key);
    if (std::exchange(startLoadPlayerPref, true)) return;
    // An asset that does not load becomes an empty text, which fails to parse and is logged by
    // Import.
    Import(TextAssets::Load(file->second).value_or(""), Source::BuiltIn);
}

void PPELoader::ParsePlayerPrefs(std::string_view playerPrefsData) {
    Log::Info("downloaded content: {}", playerPrefsData);
    Import(playerPrefsData, Source::Download);
}

void PPELoader::Import(std::string_view text, Source source) try {
    const pugi::xml_document document = ParseXml(text);
    pugi::xpath_node_set keys = document.select_nodes("//key");
    if (keys.empty()) return Log::Error("No <key> nodes found in the XML data.");
    // XPath results have no promised order. In document order, the last of two keys with the same
    // name is the one that stays stored.
    keys.sort();

    // The names point into document, which therefore has to live until the last Prefs::Set.
    std::vector<std::pair<std::string_view, PrefValue>> entries;
    for (const pugi::xpath_node& found : keys) {
        const pugi::xml_node key = found.node();
        if (!key.next_sibling()) {
            if (source == Source::Download) Log::Warning("No value node found for key: {}", key.text().get());
        } else if (const auto value = ValueAfter(key)) {
            entries.emplace_back(key.text().get(), *value);
        }
    }
    // Must stay ahead of DeleteAll, or a text without one usable value would wipe the save.
    if (entries.empty()) return Log::Error("None of the <key> nodes has a value that can be stored.");

    // With the switch off, prefs that the text does not name keep their values.
    if (GameOptions::Current().ShouldDeleteAllPrefsWhenLoad) Prefs::DeleteAll();
    for (const auto& [name, value] : entries) Prefs::Set(name, value);
    Prefs::Flush();
    Prefs::Freeze();  // on its way out the game would save its own state over this one
    StartRoutine(QuitAfterDelay());
} catch (const XmlError& error) {
    Log::Error("Invalid XML format: {}", error.what());
} catch (const std::exception& error) {
    Log::Error("Unexpected error while parsing PlayerPrefs: {}", error.what());
}

Routine PPELoader::QuitAfterDelay() {
    co_await StaticRoutines::wait_1;
    Log::Info("Quitting the application.");
    App::RequestQuit();
}

}  // namespace mall
