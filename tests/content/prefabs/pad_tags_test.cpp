// The name tags of the shipped maps' pads, against the HUD that floats over the world.
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include <gmock/gmock.h>

#include "economy/money/currency_manager.h"
#include "economy/ownership/late_upgrade.h"
#include "economy/ownership/ownership_base.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/virtual_camera.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/bodies.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic.h"
#include "offers/daily_login/daily_login_controller.h"
#include "player/player_movement.h"
#include "playtest/autoplay/walker.h"
#include "playtest/playtest.h"
#include "support/engine/shot.h"
#include "support/game/screens.h"
#include "ui/camera/camera_manager.h"

namespace mall {
namespace {

// Of a pad, the least that a player takes for a pad in view: a tenth of one is a strip a quarter of a metre wide, less
// than half the player's width, which at the screen's side or beside the HUD reads as an edge of colour, not as a pad
// to walk to. A strip of a sixth, or a corner of a ninth, already shows its rim and fill, and counts. On the points
// sampled it takes 4 of the 36.
constexpr float kShownShare = 0.1f;
constexpr int kSamples = 6;    // across and along a pad, to tell how much of it shows
constexpr float kSlack = 1;    // pixels
constexpr float kSliver = 24;  // in the HUD's units: a strip of a pad this narrow beside the HUD is not seen
constexpr Vec2 kHome{0, 12};   // of a tag, across the far edge of its pad
constexpr int kMostFramesToSettle = 40;

// Of the places to put the player, in metres: across the screen, then ahead of it and behind it.
constexpr Vec2 kStep{0.5f, 1};
constexpr float kAhead = 14, kBehind = 2;
constexpr float kOnTheFloor = 0.3f;

// Screen points are in pixels from the bottom left corner.
Vec3 OnScreen(const Node& node, Vec2 point) {
    return Camera::Main()->WorldToScreenPoint(node.TransformPoint({point, 0}));
}

Rect Around(std::initializer_list<Vec2> points) {
    Rect box{*points.begin(), *points.begin()};
    for (const Vec2& point : points) box = {glm::min(box.min, point), glm::max(box.max, point)};
    return box;
}

Rect OnScreen(const Node& node, const Rect& rect) {
    return Around({Vec2(OnScreen(node, rect.min)), Vec2(OnScreen(node, rect.max)),
                   Vec2(OnScreen(node, {rect.min.x, rect.max.y})), Vec2(OnScreen(node, {rect.max.x, rect.min.y}))});
}

// The HUD over the world: each graphic drawn in the side columns and the header, for telling whether a tag lies under
// one; and the stretches of the screen that they take, each column or header as a whole out to its screen edge and a
// sliver beyond, for telling how much of a pad a player sees. A pad that peeks out between two buttons, or in the
// narrow gap between the header and a column, is not one that a player reads.
struct Hud {
    std::vector<Rect> pieces;
    std::vector<Rect> stretches;
};

Hud MeasureHud() {
    const Vec2 screen(App::Settings().screenWidth, App::Settings().screenHeight);
    Hud hud;
    for (const Ref<Canvas> canvas : Scene::FindAll<Canvas>()) {
        if (canvas->node().name != "Hud") continue;
        for (const char* path : {"Controls/LeftColumn", "Controls/RightColumn", "Counters"}) {
            const Ref<Node> part = canvas->node().Find(path);
            if (!part || !part->IsActiveInHierarchy()) continue;
            std::optional<Rect> whole;
            for (const Ref<Graphic> graphic : part->GetAllInChildren<Graphic>()) {
                if (!graphic->IsEnabled() || graphic->color.a <= 0) continue;
                // On a screen canvas a world unit is a pixel.
                const Rect own = graphic->rect().LocalRect();
                const Node& node = graphic->node();
                const Rect piece =
                    Around({Vec2(node.TransformPoint({own.min, 0})), Vec2(node.TransformPoint({own.max, 0}))});
                hud.pieces.push_back(piece);
                whole = whole ? Around({whole->min, whole->max, piece.min, piece.max}) : piece;
            }
            if (!whole) continue;
            if (std::string_view(path) == "Counters") {
                *whole = {{0, whole->min.y}, screen};
            } else if (whole->Center().x < screen.x / 2) {
                whole->min.x = 0;
            } else {
                whole->max.x = screen.x;
            }
            hud.stretches.push_back(
                {whole->min - kSliver * canvas->ScaleFactor(), whole->max + kSliver * canvas->ScaleFactor()});
        }
    }
    return hud;
}

// The share of the pad that is on the screen and outside the HUD.
float ShownShare(Node& face, const Hud& hud) {
    const Rect pad = RectTransform::Of(face).LocalRect();
    const Rect screen{{0, 0}, {App::Settings().screenWidth, App::Settings().screenHeight}};
    int shown = 0;
    for (int across = 0; across < kSamples; ++across) {
        for (int along = 0; along < kSamples; ++along) {
            const Vec3 point = OnScreen(face, pad.At((Vec2(across, along) + 0.5f) / float(kSamples)));
            const Vec2 pixel(point);
            bool free = point.z > 0 && screen.Contains(pixel);
            for (const Rect& stretch : hud.stretches) free &= !stretch.Contains(pixel);
            shown += free;
        }
    }
    return float(shown) / (kSamples * kSamples);
}

struct Look {
    int seen = 0;                               // tags of pads that show
    int movedAside = 0;                         // of them, those that would be under the HUD at home
    std::map<std::string, std::string> faults;  // by pad
};

class PadTagsTest : public MapOnScreenTest {
protected:
    void Launch() {
        ASSERT_TRUE(OpenMap());
        // Through the comic and the first lessons, to a player who walks and a HUD with every side button.
        DailyLoginRewardsController::instance->UnlockFeature();
        ASSERT_TRUE(game->PlayUntil(Free, 120));
        for (const char* column : {"LeftColumn", "RightColumn"}) {
            for (const Ref<Node> button : Scene::FindNode(column)->Children()) button->SetActive(true);
        }
        // Nobody pays: a purchase would bring on a show, and take the camera away.
        CurrencyManager::instance->ChangeCurrencyValue(CurrencyType::Money, -1e9f);
        PutEveryPadOnSale();
        game->Wait(1);
        ASSERT_TRUE(game->PlayUntil(Free, 30));
        for (const Ref<RectTransform> rect : Scene::FindAll<RectTransform>()) {
            if (rect->node().name == "Tag" && !PadOf(*rect).empty()) tags.push_back(rect);
        }
        // The player stands wherever it is put, neither walking nor pushed out of the furniture, nor falling where
        // the floor of a wing not yet built is missing: the camera must not move on with it.
        PlayerMovement::instance->SetEnabled(false);
        PlayerMovement::instance->node().Get<CharacterController>()->SetEnabled(false);
        PlayerMovement::instance->rb->isKinematic = true;
    }

    // The id of what the tag's pad sells; empty for a tag on no pad.
    static std::string PadOf(const RectTransform& tag) {
        if (const Ref<OwnershipBase> ownership = tag.node().GetInParent<OwnershipBase>())
            return ownership->GetOwnershipID();
        if (const Ref<OwnershipLateUpgrade> late = tag.node().GetInParent<OwnershipLateUpgrade>())
            return late->node().name;
        return {};
    }

    static bool Free() { return Walker::CanSteer() && !CameraManager::instance->IsCameraBusy(); }

    // Where a tag goes depends on nothing but its own pad, the camera and the HUD, so every pad that the map will sell
    // may as well be on sale at once.
    static void PutEveryPadOnSale() {
        for (const Ref<OwnershipBase> ownership : Scene::FindAll<OwnershipBase>(Search::IncludeInactive)) {
            if (ownership->Owned || ownership->OwnedProp()) continue;
            ownership->EnableChild();
            Tweens::Kill(ownership->node());
            ownership->node().SetLocalScale(1);
        }
        for (const Ref<OwnershipLateUpgrade> late : Scene::FindAll<OwnershipLateUpgrade>(Search::IncludeInactive)) {
            if (!late->IsCompleted()) late->paymentFill->node().SetActive(true);
        }
    }

    // The places to put the player, each once, from which some pad shows near the top or a side of the screen.
    std::vector<Vec3> PlacesAroundPads() const {
        const auto [map, screen] = GetParam();
        // A screen wider than a phone sees further to the sides, and as far up and down.
        const float halfWidth = 8.3f * std::max(9.0f / 16, static_cast<float>(screen.width) / screen.height);
        const float reach = halfWidth + 2;
        std::set<std::tuple<int, int, int>> places;
        for (const Ref<RectTransform> tag : tags) {
            const Vec3 pad = tag->node().Parent()->Position();
            const int storey = static_cast<int>(std::round(pad.y));
            for (float x = pad.x - reach; x <= pad.x + reach; x += kStep.x) {
                for (float z = pad.z - kAhead; z <= pad.z + kBehind; z += kStep.y) {
                    places.emplace(std::lround(x / kStep.x), std::lround(z / kStep.y), storey);
                }
            }
        }
        // Only where the player can walk, once the wing around it is built.
        std::vector<Vec3> spots;
        for (const auto [x, z, storey] : places) {
            if (const auto floor = NavMesh::SamplePosition({x * kStep.x, storey, z * kStep.y}, kOnTheFloor))
                spots.push_back(*floor);
        }
        return spots;
    }

    // Puts the camera over the player at once.
    void StandAt(Vec3 place) {
        PlayerMovement::instance->node().SetPosition(place);
        for (const Ref<VirtualCamera> camera : Scene::FindAll<VirtualCamera>()) camera->Snap();
        game->Wait(1.0 / 60);
    }

    // Until no tag moves any more: one that changes edges takes a moment to cross its pad.
    void LetTheTagsSettle() {
        const auto where = [this] {
            std::vector<Vec2> positions;
            for (const Ref<RectTransform> tag : tags) positions.push_back(tag->AnchoredPosition());
            return positions;
        };
        for (int frame = 0; frame < kMostFramesToSettle; ++frame) {
            const std::vector<Vec2> before = where();
            game->Wait(1.0 / 60);
            const std::vector<Vec2> after = where();
            bool still = true;
            for (size_t i = 0; i < before.size(); ++i) still &= glm::distance(before[i], after[i]) < 0.5f;
            if (still) return;
        }
    }

    // Every tag whose pad shows outside the HUD, as much as a player sees.
    Look LookAtTheTags() const {
        const Hud hud = MeasureHud();
        const float width = static_cast<float>(App::Settings().screenWidth);
        Look look;
        for (const Ref<RectTransform> tag : tags) {
            if (!tag->node().IsActiveInHierarchy()) continue;
            Node& face = *tag->node().Parent();
            if (ShownShare(face, hud) < kShownShare) continue;
            ++look.seen;
            const Rect own = tag->LocalRect();
            const Vec2 toHome = kHome - tag->AnchoredPosition();
            const Rect home = OnScreen(tag->node(), Rect{own.min + toHome, own.max + toHome});
            if (std::ranges::any_of(hud.pieces, [&](const Rect& piece) { return Overlap(home, piece, kSlack); }))
                ++look.movedAside;

            const Rect shown = OnScreen(tag->node(), own);
            const auto under =
                std::ranges::find_if(hud.pieces, [&](const Rect& piece) { return Overlap(shown, piece, kSlack); });
            const bool inside = shown.min.x >= -kSlack && shown.max.x <= width + kSlack;
            if (under != hud.pieces.end() || !inside) {
                look.faults[PadOf(*tag)] =
                    fmt::format("{} at {}, with {:.0f}% of its pad shown",
                                under != hud.pieces.end() ? "lies under " + Print(*under) : "is off the screen",
                                Print(shown), 100 * ShownShare(face, hud));
            }
        }
        return look;
    }

    std::vector<Ref<RectTransform>> tags;
};

INSTANTIATE_TEST_SUITE_P(OnEveryMap, PadTagsTest, testing::Combine(testing::Range(0, 5), PhoneAndWideScreens()),
                         MapAndScreenName);

// The camera goes over every pad of the map. While as much of a pad as a player sees shows outside the HUD, its tag is
// wholly on the screen and under no side button or counter.
TEST_P(PadTagsTest, NoTagOfAPadOnSaleLiesUnderTheHud) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    int seen = 0, movedAside = 0;
    std::map<std::string, int> faults;
    for (const Vec3& place : PlacesAroundPads()) {
        StandAt(place);
        ASSERT_FALSE(MeasureHud().pieces.empty()) << "The HUD is gone";
        Look look = LookAtTheTags();
        if (!look.faults.empty()) {
            LetTheTagsSettle();
            look = LookAtTheTags();
        }
        seen += look.seen;
        movedAside += look.movedAside;
        for (const auto& [pad, fault] : look.faults) {
            if (faults[pad]++ > 0) continue;
            ADD_FAILURE() << pad << "'s tag " << fault << " with the player at " << place.x << ", " << place.z;
            Shot("pad_tag_" + pad);
        }
    }
    int total = 0;
    for (const auto& [pad, count] : faults) total += count;
    EXPECT_EQ(total, 0) << "times, of " << seen << " tags seen";
    EXPECT_GT(movedAside, 0) << "No tag ever had to move";
}

}  // namespace
}  // namespace mall
