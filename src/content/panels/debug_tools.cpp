/*
 * Builds the testers' overlay once and keeps it under the persistent root, so it outlives changes
 * of scene. A hidden "Tools" node holds three tabs, for the options, the cheats and the mediation
 * debugger, as well as a panel that downloads a save. The components that drive them sit mostly on
 * the root, outside the hidden part. The rows of options are made only when the overlay starts,
 * from the list it points to then, with one AddOption overload for each kind of control.
 */
#include "content/panels/debug_tools.h"

#include "content/panels/kit/panel.h"
#include "core/debug/debug_console.h"
#include "core/debug/debug_overlay.h"
#include "core/debug/save_transfer.h"
#include "engine/scene/scene.h"
#include "engine/text/format.h"
#include "engine/text/numbers.h"

namespace mall::panels {

namespace {

constexpr int kDebugOrder = 200;
constexpr float kRowWidth = kBodyWidth - 24;
constexpr float kRowHeight = 54;

// Keeps a text showing a value that may change behind it.
class Readout final : public Component {
public:
    Readout(Ref<Text> label, std::function<std::string()> read) : label_(label), read_(std::move(read)) {}

    // Calls the reader every frame, so the reader should be cheap and must own or outlive whatever
    // it uses.
    void LateUpdate() override { label_->text = read_(); }

private:
    Ref<Text> label_;
    std::function<std::string()> read_;
};

void Switches(Button& button, Node& target, bool active) {
    // The handler keeps a bare reference to the target, which is why the target is also passed as
    // the handler's owner.
    button.onClick.Add(target, [&target, active] { target.SetActive(active); });
}

// ---- One row for each kind of option

Node& AddNamedRow(Node& page, const std::string& name) {
    // The suffix keeps the row's name apart from the control inside it, which takes the plain
    // name.
    Node& row = AddTile(page, name + " row", Sized(kRowWidth, kRowHeight));
    // The 140 leaves room for the control on the right. The caption ends 128 from the row's right
    // edge and the widest control, the text input, starts at 120, so 8 remain between them.
    AddCaption(row, "Name", name, Placement::At(anchor::kLeft, {12, 2}, {kRowWidth - 140, 40}), {18, anchor::kLeft});
    return row;
}

void AddOption(Node& page, const std::string& name, const DebugOption::Action& action) {
    AddButton(page, name, {.text = name, .tone = tones::kPlain, .at = Sized(kRowWidth, kRowHeight)})
        .onClick.Add(page, action);
}

void AddOption(Node& page, const std::string& name, const DebugOption::Property<bool>& property) {
    Toggle& toggle = AddToggle(AddNamedRow(page, name), name, Placement::At(anchor::kRight, {-10, 2}, {76, 38}));
    // Set before the handler is added, so that showing the present value cannot write it back. The
    // value is read this once; a later change from elsewhere does not move the toggle.
    toggle.isOn = property.get();
    toggle.onValueChanged.Add(page, property.set);
}

void AddOption(Node& page, const std::string& name, const DebugOption::Property<float>& property) {
    TextInput& input =
        AddTextInput(AddNamedRow(page, name), name, "", Placement::At(anchor::kRight, {-10, 2}, {110, 40}));
    input.text = ToText(property.get());
    // The text is rewritten from the property whether or not the typing could be parsed. After
    // "abc" the old number returns, and if the setter adjusts a value, the adjusted one is shown.
    // The property is captured by copy because the handler outlives this call.
    input.onEndEdit.Add(input, [&input, property](const std::string& typed) {
        if (const auto value = ParseFloat(typed)) property.set(*value);
        input.text = ToText(property.get());
    });
}

void AddOption(Node& page, const std::string& name, const DebugOption::Property<std::string>& property) {
    Text& label = AddCaption(page, name, "", Sized(kRowWidth, kRowHeight), {18, anchor::kLeft});
    // Both parameters are references, but [=] copies the objects themselves, so the reader stays
    // valid after this call. Text options are only displayed here and cannot be edited.
    label.node().Add<Readout>(label, [=] { return name + ": " + property.get(); });
}

void ListOptions(Node& page) {
    SceneBuild building;
    std::string category;
    // The pointer to the options must be set by the time the overlay starts.
    for (const DebugOption& option : *DebugOverlay::options) {
        // A heading is added whenever the category differs from that of the option before, so
        // options of one category must stand together. The order A, A, B, A would give the
        // headings A, B, A.
        if (std::exchange(category, option.category) != option.category) {
            AddLabel(page, category, category, Sized(kRowWidth, 34), {24, anchor::kLeft});
        }
        // The type held by the variant picks the overload. A new kind of control needs its own
        // AddOption above, or this does not compile.
        std::visit([&](const auto& control) { AddOption(page, option.displayName, control); }, option.control);
    }
    building.Finish();
}

// ---- The tools

FatButton& AddTab(Node& parent, const std::string& name, float x) {
    // Callers place the tabs 122 apart and each is 116 wide, which leaves a gap of 6.
    return AddButton(parent, name,
                     {.text = name, .tone = tones::kAlert, .at = Placement::At(anchor::kBottom, {x, 6}, {116, 44})});
}

void AddConsole(DebugOverlay& overlay) {
    FatButton& open = AddTab(*overlay.tools, "Console", 0);
    const Panel panel = AddPanel(*overlay.tools, "Options", {.title = "Options"});
    Node& page = AddScrollList(panel.body, "List", Sized(kBodyWidth, 640)).content;
    // Listing waits for the start, so options may still be supplied after the overlay is built.
    overlay.OnStarted.Add(page, [&page] { ListOptions(page); });
    overlay.panel = panel.root;
    panel.root.SetActive(false);
    Switches(open, panel.root, true);
    Switches(*panel.close, panel.root, false);
}

void AddCheats(Node& tools) {
    constexpr Vec2 kDrawerSize{250, 320};
    auto& cheats = tools.Add<PanelCheats>();
    const auto place = [&](float y) { return Placement::At(anchor::kBottom, {-120, y}, kDrawerSize); };
    // These two empty boxes only mark places: where the drawer rests when open and when shut.
    cheats.onPos = AddBox(tools, "Open", place(58));
    cheats.offPos = AddBox(tools, "Shut", place(-2 * kDrawerSize.y));

    // Starts exactly at the shut place, 2 * 320 = 640 below the foot of the screen and so out of
    // sight.
    Node& drawer = AddColumn(tools, "Drawer", 8, place(-2 * kDrawerSize.y));
    cheats.panelTransform = drawer;
    // Returns the button's node, so that a tick can be hung on the cheats that switch something
    // on.
    const auto addCheat = [&](const std::string& title, void (PanelCheats::*cheat)()) -> Node& {
        FatButton& button =
            AddButton(drawer, title, {.text = title, .tone = tones::kReward, .at = Sized(230, kRowHeight)});
        button.onClick.Add(cheats, cheat);
        return button.node();
    };
    const auto addTick = [](Node& button) -> Node& {
        Node& tick = AddCheckMark(button, "Tick", Placement::Around(anchor::kTopRight, {-6, -6}, {30, 30}));
        tick.SetActive(false);
        return tick;
    };
    addCheat("+100K money", &PanelCheats::Give100K);
    addCheat("+10 gems", &PanelCheats::Give10Gem);
    addCheat("Booster", &PanelCheats::GiveBooster);
    cheats.fastPaymentTick = addTick(addCheat("Fast payment", &PanelCheats::EnableFastPayment));
    cheats.cameraMovementTick = addTick(addCheat("Still camera", &PanelCheats::BlockCameraMovement));
    AddTab(tools, "Cheats", -122).onClick.Add(cheats, &PanelCheats::PanelActivation);
}

void AddMediationButton(Node& tools) {
    FatButton& button = AddTab(tools, "Mediation", 122);
    button.node().Add<MediationDebuggerButton>();
    button.onClick.Add(button, MediationDebuggerButton::ShowMediationDebugger);
}

PlayerPrefLoader& AddDownloadPanel(Node& tools) {
    const Panel panel = AddPanel(tools, "Download", {.title = "Load a save"});
    auto& loader = panel.root.Add<PlayerPrefLoader>();

    Node& form = AddColumn(panel.body, "Form");
    // The slider below is a sibling of this form and not part of it, so the form can be hidden
    // while the progress stays visible.
    loader.panelObject = form;
    loader.input = AddTextInput(form, "Link", "Link to the file", Sized(kBodyWidth, kRowHeight));
    Node& buttons = AddRow(form, "Buttons");
    AddButton(buttons, "Paste", {.text = "Paste", .tone = tones::kPlain, .at = Sized(190, 64)})
        .onClick.Add(loader, &PlayerPrefLoader::PasteTextButtonClicked);
    AddButton(buttons, "Fetch", {.text = "Download", .tone = tones::kPlain, .at = Sized(190, 64)})
        .onClick.Add(loader, &PlayerPrefLoader::DownloadButtonClick);

    loader.slider = AddSlider(panel.body, "Progress", Sized(kBodyWidth - 40, 30));
    // Serves as a progress bar, so it takes no input.
    loader.slider->interactable = false;
    loader.slider->node().SetActive(false);

    panel.root.SetActive(false);
    Switches(*panel.close, panel.root, false);
    return loader;
}

void BuildDebugTools(Node& root) {
    Node& canvas = AddCanvas(root, "Canvas", kDebugOrder).node();
    Node& tools = AddBox(canvas, "Tools");
    tools.SetActive(false);

    auto& overlay = root.Add<DebugOverlay>();
    // The overlay sits on the root and not on the tools, so it stays active while they are hidden.
    overlay.tools = tools;
    root.Add<DebugConsole>();
    AddCheats(tools);
    AddMediationButton(tools);
    AddConsole(overlay);
    root.Add<PPELoader>().playerPrefLoader = AddDownloadPanel(tools);
}

}  // namespace

void AddDebugTools() {
    // May be called from any scene: the search finds the overlay left by an earlier call, and
    // nothing is built twice.
    if (!Scene::Find<DebugOverlay>()) Scene::PersistentRoot().AddChild("DebugTools", BuildDebugTools);
}

}  // namespace mall::panels
