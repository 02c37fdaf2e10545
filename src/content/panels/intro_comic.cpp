/*
 * Builds the intro comic as two pages of three pictures, drawn from plain rounded shapes and
 * emoji. AddIntroComic lists the beats of each page; AddPage turns each beat into a picture
 * through AddPicture, which calls the beat's draw function with a Frame. That function paints from
 * back to front and hands the images that should move to Frame::Animate, which records them as
 * actions of the picture's IntroPanel. Pages, pictures, the prompt and the skip button all start
 * inactive, and IntroUI holds the references to the pages and controls.
 */
#include "content/panels/intro_comic.h"

#include "content/panels/kit/panel.h"
#include "ui/intro/intro_ui.h"

namespace mall::panels {
namespace {

using enum IntroAction::ActionType;
using Side = IntroPanel::PanelMoveDirection;

constexpr Vec2 kPictureSize{484, 232};
// A picture with its white border is 232 + 12 = 244 high, so this pitch leaves a gap of 12 between
// neighbours.
constexpr float kPicturePitch = 256;
constexpr float kHorizon = -58;

constexpr Color kSky = Color::Hex(0x8FDCFF), kRainySky = Color::Hex(0x9AA6C4), kDusk = Color::Hex(0xC7B3E6);
constexpr Color kSunrise = Color::Hex(0xFFE29A), kSea = Color::Hex(0x2FA8E8), kSand = Color::Hex(0xF7DC9B);
constexpr Color kPavement = Color::Hex(0x68719A), kSkin = Color::Hex(0xFFCFA3), kHair = Color::Hex(0x6B3F24);

// ---- Drawing. Places are from the middle of a picture.

struct Cue {
    // The defaults make a picture's shortest cue, {}, a scale-in that starts at once. Cues without
    // field names are read in this order: type, delay, distance, seconds.
    IntroAction::ActionType type = ScaleIn;
    float delay = 0;
    float distance = 0;
    float seconds = 0.35f;
};

// One picture of the comic, while it is being drawn.
struct Frame {
    // Both are references, so a frame must not outlive the picture. It is made for the one call of
    // a draw function and not kept.
    IntroPanel& panel;
    Node& art;

    // Keeps the image out of sight until its cue, unless it only moves away from where it stands.
    void Animate(Image& image, const Cue& cue) const {
        auto& action = image.node().Add<IntroAction>();
        action.imgObject = image;
        action.actionType = cue.type;
        action.argument = cue.distance;
        action.duration = cue.seconds;
        action.delay = cue.delay;
        // The sailing boat uses MoveHorizontal and is therefore seen from the start, while ScaleIn
        // and the From kinds begin hidden. Turning the node off hides its children too, which is
        // what lets a whole group appear as one.
        image.node().SetActive(cue.type == MoveHorizontal || cue.type == MoveVertical);
        panel.actions.push_back(action);
    }
};

Image& Block(Node& on, Vec2 at, Vec2 size, Color color, float radius = 4) {
    return AddPlate(on, "Shape", color, radius, Placement::Centered(size, at));
}

Image& Emoji(Node& on, Vec2 at, float side, std::string emoji) {
    return AddIcon(on, "Emoji", Picture::Emoji(std::move(emoji)), Placement::Centered(Vec2(side), at));
}

// An empty image to draw on, so that all of the drawing can be animated as one.
Image& Group(Node& on, Vec2 at) { return Block(on, at, {}, kClear); }

void ShowLowerHalf(Image& shape) {
    shape.fillMethod = FillMethod::BottomToTop;
    shape.fillAmount = 0.5f;
}

// The block is 120 high and hangs from `top`: at -58 it spans -58 to -178, past the picture's
// lower edge at -116. It is also wider than the picture, so the clip mask cuts off its rounded
// corners and only a straight horizon shows.
void Ground(Node& art, Color color, float top = kHorizon) { Block(art, {0, top - 60}, {520, 120}, color); }

void Rays(Node& art, Vec2 at) {
    AddIcon(art, "Rays", shapes::Sunburst, Placement::Centered({620, 620}, at), kWhite.WithAlpha(0.75f));
}

// The one the player wears in the mall.
void Cap(Node& on, Vec2 at) {
    // The fill can only keep the lower half, so the shape is turned upside down to make that half
    // the dome of the cap. `at` is the middle of the full shape, which puts the dome's flat side
    // there and its top 30 higher.
    Node& crown = Block(on, at, {68, 60}, tones::kAlert.face, 30).node().SetLocalScale({1, -1, 1});
    ShowLowerHalf(*crown.Get<Image>());
    Block(on, at + Vec2(0, 17), {12, 12}, tones::kReward.face, 6);
    Block(on, at + Vec2(0, 2), {74, 10}, kWhite, 5);
}

enum class Mood { Glum, Glad };

// Stands with the feet at the place.
Image& Hero(Node& on, Vec2 feet, Mood mood) {
    // Everything below is placed from the feet, so moving or hiding the group takes the whole
    // figure along. It stands about 140 high; with the feet at -102 the cap ends near 38.
    Image& hero = Group(on, feet);
    Node& body = hero.node();
    const bool glad = mood == Mood::Glad;
    // One pass for each side: `side` mirrors the x positions and also the arm's angle. A glad hero
    // has the arms higher, further out and turned by 40 degrees instead of 10.
    for (const float side : {-1.0f, 1.0f}) {
        Block(body, {side * 11, 14}, {17, 30}, colors::kTrack, 7);
        Node& arm = Block(body, {side * (glad ? 35 : 28), glad ? 68 : 44}, {14, 38}, kSkin, 7).node();
        arm.SetLocalEulerAngles({0, 0, side * (glad ? -40 : 10)});
    }
    Block(body, {0, 46}, {48, 48}, tones::kAlert.face, 15);
    Block(body, {0, 46}, {14, 44}, kWhite);
    // The hair is a little larger and higher than the face painted over it, so only a rim of it
    // shows. The cap comes after both, or the face would cover it.
    Block(body, {0, 101}, {70, 58}, kHair, 29);
    Block(body, {0, 93}, {62, 54}, kSkin, 27);
    Cap(body, {0, 110});
    for (const float side : {-1.0f, 1.0f}) {
        Block(body, {side * 13, 96}, glad ? Vec2(8, 11) : Vec2(11, 4), colors::kInk);
        Block(body, {side * 21, 85}, {11, 7}, tones::kAlert.face.WithAlpha(0.45f));
    }
    // Glad, the mouth is a full circle of 20 by 20, of which only the lower half is kept as a
    // smile. Glum, it is a flat line and must stay whole.
    Image& mouth = Block(body, {0, glad ? 83 : 79}, glad ? Vec2(20, 20) : Vec2(12, 3), tones::kAlert.outline, 10);
    if (glad) ShowLowerHalf(mouth);
    return hero;
}

// Seen from the chest up, at the lower edge of the picture.
Image& Shopper(Node& on, float x, std::string face, const Tone& shirt) {
    // The group sits right on the lower edge. The shirt reaches from 30 above it to 22 below, and
    // the clip mask removes the part below.
    Image& shopper = Group(on, {x, -kPictureSize.y / 2});
    Block(shopper.node(), {0, 4}, {52, 52}, shirt.edge, 18);
    Emoji(shopper.node(), {0, 46}, 50, std::move(face));
    return shopper;
}

// Stands on the place.
Node& Mall(Node& on, Vec2 base, const Tone& paint, Color windows) {
    constexpr int kStripes = 8;
    constexpr float kStripeWidth = 28;
    Node& mall = Group(on, base).node();
    Block(mall, {0, 52}, {208, 104}, paint.face.Lighter(0.8f));
    Block(mall, {0, 30}, {46, 60}, paint.outline);
    for (const float side : {-1.0f, 1.0f}) {
        Block(mall, {side * 64, 38}, {58, 46}, paint.edge);
        Block(mall, {side * 64, 38}, {50, 38}, windows);
        Block(mall, {side * 10.5f, 28}, {17, 52}, windows);
    }
    for (int stripe = 0; stripe < kStripes; ++stripe) {
        // Centres the awning on the mall: with 8 stripes x runs from -3.5 * 28 = -98 to 98. Each
        // stripe is drawn 1 wider than its step, so that neighbours overlap and no seam shows.
        const float x = (static_cast<float>(stripe) - (kStripes - 1) / 2.0f) * kStripeWidth;
        Block(mall, {x, 84}, {kStripeWidth + 1, 36}, stripe % 2 ? kWhite : paint.face, 13);
    }
    Block(mall, {0, 102}, {230, 16}, paint.edge, 7);
    Node& sign = Block(mall, {0, 120}, {112, 38}, paint.outline, 12).node();
    AddLabel(sign, "Name", "MALL", Placement::Fill(Insets::All(3)), {.size = 27, .ink = paint.outline});
    return mall;
}

// ---- The pictures

void GreyMonday(const Frame& frame) {
    Node& art = frame.art;
    for (const Vec2& tower : {Vec2(-200, 90), Vec2(-120, 120), Vec2(60, 84), Vec2(135, 150), Vec2(210, 110)}) {
        // `tower.y` is a height, not a position. The -4 sinks the tower's foot below the horizon,
        // where the ground painted later hides its rounded corners.
        Block(art, {tower.x, kHorizon + tower.y / 2 - 4}, {68, tower.y}, kPavement.Lighter(0.22f));
        // Rows of windows start 22 above the horizon and stop 16 short of the tower's height. A
        // height of 120 gives rows at -36, -10, 16 and 42.
        for (float y = kHorizon + 22; y < kHorizon + tower.y - 16; y += 26) {
            for (const float side : {-14.0f, 14.0f}) Block(art, {tower.x + side, y}, {14, 14}, kRainySky.Lighter(0.4f));
        }
    }
    Ground(art, kPavement);
    Hero(art, {-30, -102}, Mood::Glum);
    Emoji(art, {14, -80}, 44, "💼");
    frame.Animate(Emoji(art, {44, 42}, 88, "🌧️"), {MoveHorizontalFrom, 0, 300, 0.6f});
}

void GrandmasLetter(const Frame& frame) {
    Node& art = frame.art;
    Rays(art, {-150, -30});
    Hero(art, {-170, -102}, Mood::Glad);
    frame.Animate(Emoji(art, {-90, 14}, 62, "💌"), {MoveVerticalFrom, 0, 200});

    Image& letter = Block(art, {92, -16}, {250, 160}, kWhite, 10);
    letter.node().SetLocalEulerAngles({0, 0, -3});
    // The words are children of the letter, so they take on its tilt and appear together with it.
    AddCaption(letter.node(), "Words", "My little island mall is yours now, dear!", Placement::Fill({16, 56, 16, 10}),
               {.size = 24});
    AddCaption(letter.node(), "Signature", "Grandma 👵", Placement::At(anchor::kBottomRight, {-14, 12}, {150, 38}),
               {.size = 24, .ink = tones::kAlert.edge});
    frame.Animate(letter, {.delay = 0.3f});
    frame.Animate(Emoji(art, {-20, -74}, 66, "🔑"), {.delay = 0.8f});
}

void SettingSail(const Frame& frame) {
    Node& art = frame.art;
    Emoji(art, {196, 74}, 64, "☀️");
    Emoji(art, {40, 52}, 60, "☁️");
    Block(art, {160, -52}, {230, 70}, kSand, 35);
    Mall(art, {142, -22}, tones::kAlert, kSky).SetLocalScale(0.46f);
    Emoji(art, {214, 6}, 70, "🌴");
    // The sea is painted after the island and before the boat: it covers the sand below -42, which
    // makes a shoreline, and the boat and the dolphin stay in front of it.
    Ground(art, kSea, -42);
    for (const Vec2& wave : {Vec2(-190, -70), Vec2(-110, -98), Vec2(90, -66), Vec2(190, -94)}) {
        Block(art, wave, {46, 6}, kWhite.WithAlpha(0.55f));
    }
    frame.Animate(Emoji(art, {-190, -20}, 130, "⛵"), {MoveHorizontal, 0, 130, 1.2f});
    frame.Animate(Emoji(art, {60, -74}, 56, "🐬"), {MoveVerticalFrom, 0, -90, 0.8f});
}

void BetterDays(const Frame& frame) {
    Node& art = frame.art;
    Ground(art, kSand.Darker(0.18f));
    // The same mall as in the last picture, in the disabled tone and with dark windows; only the
    // paint tells the neglected one from the reopened one.
    Mall(art, {84, -78}, tones::kDisabled, colors::kTrack);
    Emoji(art, {164, -28}, 50, "🕸️");
    Hero(art, {-140, -102}, Mood::Glum);
    Emoji(art, {-196, -76}, 54, "🧳");
    frame.Animate(Emoji(art, {-40, -90}, 40, "🍂"), {MoveHorizontalFrom, 0, 320, 0.9f});
    frame.Animate(Emoji(art, {-96, 20}, 32, "💧"), {.delay = 0.4f});
}

void ElbowGrease(const Frame& frame) {
    Node& art = frame.art;
    Rays(art, {0, -40});
    Hero(art, {0, -102}, Mood::Glad);
    frame.Animate(Emoji(art, {-150, -46}, 100, "🧹"), {MoveHorizontalFrom, 0, -200});
    frame.Animate(Emoji(art, {-84, 12}, 52, "✨"), {.delay = 0.2f});
    frame.Animate(Emoji(art, {112, 4}, 96, "🍔"), {.delay = 0.45f});
    frame.Animate(Emoji(art, {186, -62}, 68, "🥤"), {.delay = 0.65f});
}

void GrandOpening(const Frame& frame) {
    Node& art = frame.art;
    Rays(art, {50, -40});
    Ground(art, kSand);
    Emoji(art, {206, -14}, 116, "🌴");
    Mall(art, {50, -74}, tones::kAlert, kSky);
    Hero(art, {-160, -102}, Mood::Glad);
    frame.Animate(Emoji(art, {-76, 20}, 60, "🎈"), {MoveVerticalFrom, 0, -160, 0.8f});
    frame.Animate(Emoji(art, {160, 72}, 58, "🎉"), {});
    // The shoppers are added after the hero and the mall and so stand in front of them. Their
    // delays bring them in one by one, 0.15 apart.
    frame.Animate(Shopper(art, -40, "😋", tones::kAd), {.delay = 0.2f});
    frame.Animate(Shopper(art, 122, "😍", tones::kGem), {.delay = 0.35f});
    frame.Animate(Shopper(art, 184, "🤩", tones::kBuy), {.delay = 0.5f});
}

// ---- The book

struct Beat {
    std::string caption;
    Color sky;
    void (*draw)(const Frame&);
};

void AddNarration(Node& picture, std::string words) {
    // The box stands out past the picture's top left corner by 8 each way. Its width of 0 is only
    // a start: the row fits itself to the text, which is kept on one line for that reason.
    Node& box = AddRow(picture, "Narration", 0, Placement::At(anchor::kTopLeft, {-8, 8}, {0, 42}));
    PaintRound(box, colors::kInk, 10);
    // The paper lies 3 inside the ink, which leaves an even border; its radius is smaller by the
    // same 3, so that the corners run parallel.
    PaintRound(AddDecoration(box, "Paper", Placement::Fill(Insets::All(3))), colors::kPaper, 7);
    RowLayout& row = *box.Get<RowLayout>();
    row.fitWidth = true;
    row.padding = {14, 0, 14, 0};

    Text& text = AddCaption(box, "Words", std::move(words), Sized(0, 32));
    text.bold = true;
    text.wrap = false;
    text.node().Add<TextFitter>();
}

// Pictures lean to the left and to the right by turns, and come in from that side.
IntroPanel& AddPicture(Node& page, int row, const Beat& beat) {
    const bool left = row % 2 == 0;
    // Rows 0, 1 and 2 land at 256, 0 and -256, which centres a page of three. Another number of
    // beats would sit off centre.
    const Vec2 place{left ? -6 : 6, static_cast<float>(1 - row) * kPicturePitch};
    Node& picture = Block(page, place, kPictureSize + 12.0f, kWhite, 10).node();
    picture.name = "Picture";
    picture.SetActive(false);

    Image& sky = AddBox(picture, "Art", Placement::Centered(kPictureSize)).Add<Image>();
    sky.color = beat.sky;
    sky.node().Add<ClipMask>();

    auto& panel = picture.Add<IntroPanel>();
    panel.direction = left ? Side::FromLeft : Side::FromRight;
    // The panel must exist by now, because Animate adds to its actions. The narration goes on the
    // picture and not on the art, where the clip mask would cut off the part that stands out.
    beat.draw({panel, sky.node()});
    AddNarration(picture, beat.caption);
    return panel;
}

IntroPage& AddPage(Node& comic, const std::vector<Beat>& beats) {
    auto& page = AddBox(comic, "Page").Add<IntroPage>();
    page.canvasGroup = page.node().Add<CanvasGroup>();
    page.delayAfter = 0.35f;
    page.node().SetActive(false);
    for (int row = 0; row < std::ssize(beats); ++row) page.panels.push_back(AddPicture(page.node(), row, beats[row]));
    return page;
}

}  // namespace

Node& AddIntroComic(Node& canvas) {
    Node& comic = AddBox(canvas, "Comic");
    auto& intro = comic.Add<IntroUI>();
    intro.imgBackground = AddBackdrop(comic);
    intro.imgBackground->color = tones::kFrame.edge;
    intro.imgBackground->bottomTint = tones::kFrame.face.Lighter(0.2f);

    // The items of a braced list are evaluated from left to right, so the pages are also added to
    // the comic in reading order.
    intro.pages = {
        AddPage(comic, {{"Another grey Monday...", kRainySky, GreyMonday},
                        {"Then, a letter!", kSunrise, GrandmasLetter},
                        {"All aboard!", kSky, SettingSail}}),
        AddPage(comic, {{"It has seen better days.", kDusk, BetterDays},
                        {"A good sweep, a first burger...", kSunrise, ElbowGrease},
                        {"Open the doors!", kSky, GrandOpening}}),
    };

    // This clear area lies over the pages and takes taps anywhere on the comic. The skip button is
    // added later and so lies above it; the other way round, the area would cover the button.
    intro.btnTapToContinue = MakePressable(AddBox(comic, "Continue"));
    intro.txtTapToContinue =
        AddLabel(comic, "Prompt", "Tap to continue", Placement::Centered({400, 44}, {0, -428}), {.size = 30});
    intro.txtTapToContinue->node().SetActive(false);

    const Placement corner = Placement::At(anchor::kTopRight, {-18, -18}, {112, 54});
    intro.btnSkip = AddButton(comic, "Skip", {.text = "Skip", .tone = tones::kPlain, .at = corner});
    intro.btnSkip->onClick.Add(intro, &IntroUI::SkipIntro);
    intro.btnSkip->node().SetActive(false);
    return comic;
}

}  // namespace mall::panels
