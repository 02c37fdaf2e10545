/*
 * Builds the scene that the game loads from: its services, a popup for a lost connection and the
 * loading screen with its progress bar. BuildLoadingScene adds the services under the given root,
 * mostly through AddService, which gives each a child node. The popup and the loading screen are
 * put together from panel parts, which are then handed to the fields of the service that drives
 * them. Nothing here runs the loading itself.
 */
#include "content/scenes/loading.h"

#include "content/panels/debug_tools.h"
#include "content/panels/kit/panel.h"
#include "content/panels/settings_panel.h"
#include "content/prefabs/economy.h"
#include "content/prefabs/event_manager.h"
#include "core/core_services.h"
#include "core/loading_manager.h"
#include "economy/ownership/ownership_price_config.h"
#include "services/ad_manager.h"
#include "services/privacy/gdpr_script.h"
#include "services/remote_config_connection_check.h"
#include "services/zav_kit_initializer.h"

namespace mall {

namespace {

using namespace panels;

constexpr int kNoConnectionOrder = 150;

// Each has a node of its own, since a later copy takes its whole node with it.
template <class Service>
Service& AddService(Node& root) {
    // The child is named after the service's type. The reference lets the caller fill in the
    // service's fields.
    return root.AddChild(TypeName(typeid(Service))).Add<Service>();
}

// The canvas hangs below the check's own node. Only the card and the backdrop are switched off at
// the end, so the check stays active while its popup is hidden.
void AddNoConnectionPopup(Node& root) {
    auto& check = AddService<RemoteConfigConnectionCheck>(root);
    Node& canvas = AddCanvas(check.node(), "Canvas", kNoConnectionOrder).node();
    const Panel panel =
        AddPanel(canvas, "NoConnection", {.title = "No connection", .tone = tones::kAlert, .closable = false});
    AddShowcase(panel.body, "Picture", icons::kSignal, Sized(kBodyWidth, 170), tones::kAd.face);
    AddCaption(panel.body, "Advice", "Check your internet connection and try again.", Sized(kBodyWidth, 64));

    FatButton& timer =
        AddButton(panel.body, "Wait", {.text = "00:05", .icon = icons::kHourglass, .tone = tones::kPlain});
    // This button only displays the wait: it takes no clicks, and its label goes to the check as
    // timerText.
    timer.interactable = false;
    FatButton& retry = AddButton(panel.body, "Retry", {.text = "Retry", .tone = tones::kPlain});
    retry.onClick.Add(check, &RemoteConfigConnectionCheck::RetryFetch);

    check.popUpObject = panel.card;
    check.popUpBg = panel.backdrop.node();
    check.timerButton = timer.node();
    check.timerText = timer.label;
    check.RetryButton = retry.node();
    // Card and backdrop are separate nodes, so both have to be hidden, or one would show from the
    // start.
    panel.card.SetActive(false);
    panel.backdrop.node().SetActive(false);
}

// The same picture as the cover of a map that is restoring itself, so that one runs into the other.
void AddLoadingScreen(Node& root) {
    auto& loading = AddService<LoadingManager>(root);
    loading.gdprHandling = AddService<GDPRScript>(root);

    Node& cover = AddLoadingCover(AddCanvas(root, "LoadingCanvas").node());
    // The bar is twice kBarEndX wide and so reaches from -kBarEndX to +kBarEndX about its middle.
    // The marker starts at the left end, in step with a fill of 0; change the width and the two
    // drift apart.
    const ProgressBar bar =
        AddProgressBar(cover, "Bar", Placement::Centered({2 * LoadingManager::kBarEndX, 34}, {0, -220}));
    bar.fill.fillAmount = 0;
    const Placement atStart = Placement::Centered({60, 60}, {-LoadingManager::kBarEndX, 4});
    loading.LoadingCanvas = cover;
    loading.LoadingProgressImage = bar.fill;
    loading.loadingBarObjectTransform = AddIcon(bar.root, "Marker", icons::kBurger, atStart).rect();
}

}  // namespace

void BuildLoadingScene(Node& root) {
    AddPersistentServices(root);
    AddService<ZavKitInitializer>(root);
    AddService<AdManager>(root);
    AddService<OwnershipPriceConfig>(root);
    prefabs::AddEventManager(root);
    prefabs::AddCurrencies(root);
    AddNoConnectionPopup(root);
    AddDebugTools();
    AddLoadingScreen(root);
}

}  // namespace mall
