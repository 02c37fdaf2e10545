/*
 * Builds the pieces of a map's HUD as nodes and gives the game's components the labels, fills and
 * places they work with. AddHeader keeps the places of the star and of the three currency icons in
 * the UIHeader, while its helpers bind the level bar and the counters to their own components.
 * AddDimmer and AddIconMover stand apart from the header: one makes the darkness over a popup
 * host, the other stocks the pool with icons and makes their mover. The order in which children
 * are added matters, since later ones are painted over earlier ones.
 */
#include "content/panels/hud.h"

#include "core/pool.h"
#include "engine/animation/animator.h"
#include "engine/text/enum_names.h"
#include "engine/widgets/layout.h"
#include "ui/hud/currency_ui.h"
#include "ui/hud/readouts.h"
#include "ui/hud/ui_element_mover.h"
#include "ui/hud/ui_manager.h"

namespace mall::panels {
namespace {

constexpr float kMargin = 12;
constexpr float kRowMiddle = -42;  // of the counters, from the top edge
constexpr float kCounterHeight = 38;
constexpr float kHeaderHeight = 104;

// A burst's hops are measured for a screen twice as fine as the kit's.
constexpr float kBurstScale = 0.5f;
constexpr float kFlyingIconSide = 64;

// Returns the star.
RectTransform& AddLevelBar(Node& header) {
    // Short enough to leave a clear gap before the money's icon, which stands out past its counter's end.
    Node& level = AddBox(header, "Level", Placement::Around(anchor::kTopLeft, {100, kRowMiddle}, {176, 64}));
    const ProgressBar bar = AddProgressBar(level, "Bar", Placement::At(anchor::kRight, {}, {142, 32}), tones::kReward);
    Image& lead = AddPlate(bar.root, "Lead", colors::kPaper, kFullyRound, Placement::Fill(Insets::All(3)));
    // The lead was added after the fill, so it takes the fill's index and pushes the fill one up.
    // Left where it was, it would be painted over the fill.
    lead.node().SetSiblingIndex(bar.fill.node().SiblingIndex());
    lead.fillAmount = 0;
    // The star reaches to 64 in the box and the bar begins at 176 - 142 = 34, so the star covers
    // the bar's first 30. The left inset moves the text out from under it.
    bar.label.rect().Place(Placement::Fill({28, 1, 10, 0}));
    Image& star = AddIcon(level, "Star", icons::kStar, Placement::At(anchor::kLeft, {-2, 2}, {66, 66}));

    auto& progress = level.Add<UIProgress>();
    progress.progressFillImage = bar.fill;
    progress.progressFillActionImage = lead;
    progress.progressValueText = bar.label;
    progress.progressLevelText = AddLabel(star.node(), "Number", "", Placement::Centered({38, 32}, {0, -3}),
                                          {.size = 27, .ink = tones::kReward.outline});
    return star.rect();
}

// On a wide screen the world reaches up beside the level bar; the name sits on glass, as the counters do, so that
// the signs and tags behind it never read through.
Text& AddMapName(Node& header) {
    constexpr float kPadding = 9;
    // The padding is taken off the position, so that the text and not the glass starts at 72. The
    // width of 0 is a placeholder that the row's fitWidth replaces.
    const Placement at{anchor::kTopLeft, anchor::kTopLeft, anchor::kTopLeft, {72 - kPadding, -60}, {0, 26}};
    Image& glass = AddPlate(header, "MapTag", colors::kGlass, kFullyRound, at);
    auto& row = glass.node().Add<RowLayout>();
    row.padding = {kPadding, 0, kPadding, 0};
    row.alignment = anchor::kLeft;
    row.fitWidth = true;
    Text& name = AddLabel(glass.node(), "MapName", "", Sized(0, 26), {.size = 19, .alignment = anchor::kLeft});
    name.node().Add<TextFitter>();
    name.outlineWidth = 0.14f;
    return name;
}

// Returns its icon.
RectTransform& AddCounter(Node& bar, CurrencyType currency, float width) {
    const Amount pill = AddPill(bar, EnumName(currency), CurrencyIcon(currency), "0", Sized(width, kCounterHeight));
    auto& counter = pill.root.Add<UICurrencyText>();
    counter.currencyText = pill.label;
    counter.currencyType = currency;
    return pill.icon.rect();
}

void AddCurrencyBar(UIHeader& header) {
    const Placement at =
        Placement::At(anchor::kTopRight, {-kMargin, kRowMiddle + kCounterHeight / 2}, {320, kCounterHeight});
    // The counters fill the row exactly: 122 + 94 + 86 and two gaps of 9 make 320. A wider counter
    // needs a wider row.
    Node& row = AddRow(header.node(), "Currencies", 9, at);
    header.moneyTargetPosition = AddCounter(row, CurrencyType::Money, 122);
    header.gemTargetPosition = AddCounter(row, CurrencyType::Gem, 94);
    header.tokenDestination = AddCounter(row, CurrencyType::Token, 86);

    auto& bar = row.Add<CurrencyUI>();
    // These indices follow the order of the AddCounter calls above, so the two must change
    // together.
    bar.moneyUI = row.Child(0);
    bar.gemUI = row.Child(1);
    bar.ticketUI = row.Child(2);
}

void ShowDarkness(Node& dimmer, float share) { dimmer.Get<Image>()->color.a = colors::kBackdrop.a * share; }

AnimatorGraphPtr DimmerGraph() {
    return CachedGraph("dimmer", [](AnimatorGraph& graph) {
        constexpr float kFadeSeconds = 0.35f;
        graph.Triggers({"FadeOut", "FadeIn"});
        auto& layer = graph.AddLayer();
        // Each clip holds a single value. The gradual change comes from the fade between the two
        // states, not from the clips.
        layer.Add("Clear", Clip::Loop(1).Drive("", ShowDarkness, {0.0f}));
        layer.Add("Dark", Clip::Loop(1).Drive("", ShowDarkness, {1.0f}));
        // FadeOut leads to Dark and FadeIn back to Clear: the triggers speak of the view behind
        // the dimmer, not of the dimmer's own alpha.
        layer.Go("Clear", "Dark").If("FadeOut").Fade(kFadeSeconds);
        layer.Go("Dark", "Clear").If("FadeIn").Fade(kFadeSeconds);
    });
}

Prefab FlyingIcon(Picture picture) {
    return [picture](Node& node) {
        RectTransform::Of(node).Place(Sized(kFlyingIconSide, kFlyingIconSide));
        AddIcon(node, "Image", picture, Placement::Fill());
    };
}

}  // namespace

Picture CurrencyIcon(CurrencyType currency) {
    switch (currency) {
        case CurrencyType::Money: return icons::kMoney;
        case CurrencyType::Gem: return icons::kGem;
        case CurrencyType::Token: return icons::kCoin;
        default: return {};
    }
}

UIHeader& AddHeader(Node& canvas) {
    const Placement alongTop{anchor::kTopLeft, anchor::kTopRight, anchor::kTop, {}, {0, kHeaderHeight}};
    auto& header = AddBox(canvas, "Header", alongTop).Add<UIHeader>();
    // The name goes first, so that the star is painted over its end.
    header.mapText = AddMapName(header.node());
    header.starTargetPosition = AddLevelBar(header.node());
    AddCurrencyBar(header);
    return header;
}

Node& AddSideColumn(Node& canvas, std::string name, Vec2 corner) {
    // The offset always points inwards: a left corner, with x = 0, gives 12 and a right one, with
    // x = 1, gives -12.
    const Vec2 offset{Lerp(kMargin, -kMargin, corner.x), -kHeaderHeight};
    Node& column = AddColumn(canvas, std::move(name), 20, Placement::At(corner, offset, {76, 0}));
    column.Get<ColumnLayout>()->fitHeight = true;
    return column;
}

Animator& AddDimmer(Node& popupHost) {
    Node& dimmer = AddBox(popupHost, "Dimmer");
    // ShowDarkness reads this image off the node, so it has to be there before the graph drives
    // it. It starts at alpha 0, as the Clear state has it.
    dimmer.Add<Image>().color = colors::kBackdrop.WithAlpha(0);
    dimmer.SetActive(false);

    auto& animator = dimmer.Add<Animator>(DimmerGraph());
    animator.alwaysPosed = animator.useRealTime = true;
    return animator;
}

UIElementMover& AddIconMover(Node& canvas, Pool& pool) {
    pool.AddTemplate(PoolObjectType::MoneyUI, FlyingIcon(icons::kMoney));
    pool.AddTemplate(PoolObjectType::GemUI, FlyingIcon(icons::kGem));
    pool.AddTemplate(PoolObjectType::TokenUI, FlyingIcon(icons::kCoin));
    pool.AddTemplate(PoolObjectType::StarUI, FlyingIcon(icons::kStar));

    // The holder has no size and serves as an origin. Under its half scale an icon of 64 covers 32
    // of the canvas.
    Node& holder = AddBox(canvas, "FlyingIcons", Sized(0, 0)).SetLocalScale(kBurstScale);
    auto& mover = holder.Add<UIElementMover>();
    mover.rectTransform = RectTransform::Of(holder);
    mover.uiElementMoverParent = holder;
    return mover;
}

}  // namespace mall::panels
