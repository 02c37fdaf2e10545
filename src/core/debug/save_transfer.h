// Moves a save from one tester's device to another, as a property list:
//
//     <plist version="1.0"><dict> <key>Money</key> <integer>120</integer> ... </dict></plist>
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/node.h"

namespace mall {

class Slider;
class TextInput;

struct PlayerPrefsToXML {
    // Writes the save to a file and offers that to the share sheet. Android only.
    static void LogPrefs();

    // The save as a "map" document, with names and values percent-encoded twice.
    static std::string GetAllPlayerPrefsFromAndroid();
    // Nothing after a failure, which is logged. An entry with an empty name or value is left out.
    static std::optional<std::filesystem::path> TransformAndSaveAsPlist(std::string_view xmlContent);
};

// The panel that downloads a save from a link.
class PlayerPrefLoader final : public Component {
public:
    Ref<TextInput> input;
    Ref<Slider> slider;
    Ref<Node> panelObject;
    // Of the shared drive that testers use.
    std::string downloadHost = "https://drive.example.org";

    void PasteTextButtonClicked();
    void DownloadButtonClick();
    // From the page that shows a file to the file itself. Any other link is returned as it is.
    static std::string TransformGoogleDriveLink(const std::string& originalLink, std::string_view host);

private:
    void DownloadFileFromDrive(const std::string& url);
};

// A good import locks the save and quits the game a second later: it takes effect at the next launch.
// A document that cannot be read, or that has not one usable entry, changes nothing.
class PPELoader final : public Component {
public:
    // From its first frame on.
    static inline Ref<PPELoader> Instance;

    Ref<PlayerPrefLoader> playerPrefLoader;
    // Saves that ship with the game: the names of text assets, by key.
    std::map<std::string, std::string> playerPrefsFiles;
    bool startLoadPlayerPref = false;

    // Shows the download panel.
    static void LoadPref();
    // One of playerPrefsFiles, once in a run.
    void LoadPlayerPrefs(const std::string& key);
    // Downloaded text.
    void ParsePlayerPrefs(std::string_view playerPrefsData);

    void Start() override { Instance = this; }

private:
    enum class Source { Download, BuiltIn };

    void Import(std::string_view text, Source source);
    Routine QuitAfterDelay();
};

}  // namespace mall
