// What an editor would show at a glance. All mistakes are gathered, so that one run tells of every one.
#include <algorithm>

#include <fmt/ranges.h>

#include "content/scenes/builder/map_builder.h"
#include "core/localization.h"
#include "economy/ownership/ownership_payment.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/text/string_tables.h"
#include "world/areas/waiting_line.h"
#include "world/tasks/task.h"

namespace mall {
namespace {

// Neighbours may share an edge.
constexpr float kSlack = 0.01f;
// From the middle of someone standing to the edge of their shoulders.
constexpr float kShoulders = 0.3f;

// Counts an overlap only when the two share more than kSlack on both axes. A shop from x = 0 to 4
// beside one from 4 to 8 fails the second test, as 4 + 0.01 is not below 4, so walls may touch.
bool Overlap(const Rect& a, const Rect& b) {
    return glm::all(glm::lessThan(a.min + kSlack, b.max)) && glm::all(glm::lessThan(b.min + kSlack, a.max));
}

// Shrinks the inner area by kSlack on all sides before testing its two corners. An edge may thus
// lie up to 0.01 outside, which absorbs rounding where a shop ends exactly at the storey's wall.
bool IsWithin(const Rect& inner, const Rect& outer) {
    return outer.Contains(inner.min + kSlack) && outer.Contains(inner.max - kSlack);
}

std::string Describe(const Rect& area) {
    return fmt::format("({}, {}) to ({}, {})", area.min.x, area.min.y, area.max.x, area.max.y);
}

}  // namespace

// Does not return: whatever calls it is left by the exception, with the plan's name in front of
// the message.
void MapBuilder::Refuse(std::string_view mistake) const {
    throw WiringError(fmt::format("{}: {}", plan_.name, mistake));
}

// The checks only append to the list, and the one throw comes after the last of them. A new check
// has to do the same, or it would hide the mistakes found by those after it.
void MapBuilder::Check() const {
    std::vector<std::string> mistakes;
    CheckPrices(mistakes);
    CheckLabels(mistakes);
    CheckFootprints(mistakes);
    CheckWays(mistakes);
    if (!mistakes.empty()) Refuse(fmt::to_string(fmt::join(mistakes, "\n")));
}

void MapBuilder::CheckPrices(std::vector<std::string>& mistakes) const {
    const std::string table = PriceList::AssetName(mapIndex_);
    std::vector<std::string> ids;
    for (const Ref<OwnershipBase> purchase : Purchases()) ids.push_back(purchase->GetOwnershipID());

    // Compares length, order and ids together, so a missing, an extra or a swapped row each fails
    // here. The message gives the whole list in the order of sale, ready to be set against the
    // table.
    if (!std::ranges::equal(ids, prices_.Rows(), {}, {}, &PriceList::Row::id)) {
        mistakes.push_back(fmt::format("{} must have these rows, in this order: {}", table, fmt::join(ids, " ")));
    }
    // Runs even if the ids above did not match. PriceList reads an absent cell as 0, so a
    // forgotten cost is caught here, while a forgotten exp passes as 0.
    for (const PriceList::Row& row : prices_.Rows()) {
        if (row.cost <= 0 || row.exp < 0) {
            mistakes.push_back(fmt::format("{} needs a cost above 0 and an exp of 0 or more in {}", row.id, table));
        }
    }
}

// A key with no text would show "No translation found" on the pad, and be reported nowhere else.
void MapBuilder::CheckLabels(std::vector<std::string>& mistakes) const {
    const PaymentPointData& looks = scene.GetInChildren<PaymentPointDataGatherer>()->dataGatherPlace;
    // The texts that every other language falls back to.
    const Locale& first = StringTables::Locales().front();
    for (const Ref<OwnershipBase> purchase : Purchases()) {
        const auto pad = purchase->node().GetInChildren<OwnershipPayment>(Search::IncludeInactive);
        if (!pad) continue;
        std::string key = pad->labelOverride;
        // The key is picked in order of precedence: an upgrade takes its level text even if an
        // override is set, then comes the override, and only then the look of the ownership type.
        if (purchase->IsUpgrade()) {
            key = pad->levelLocalizedString;
        } else if (key.empty()) {
            const auto look = looks.find(purchase->ownershipType);
            const bool hasOwn = look != looks.end() && look->second.defaultData;
            const Ref<LocalizedText> asBuilt = pad->defaultLook.parts.labelLocalizer;
            // Without a localized text there is no key to look up. A type with default data of its
            // own decides by its isLocalized flag; otherwise the pad counts as it was built, and
            // it may have no localizer.
            if (hasOwn ? !look->second.defaultData->isLocalized : !asBuilt) continue;
            key = hasOwn ? look->second.defaultData->key : asBuilt->localizationKey;
        }
        if (StringTables::Find(kUiStringTable, key, 0)) continue;
        mistakes.push_back(fmt::format("the pad of {} shows {}, which has no text in data/strings/{}/{}",
                                       purchase->GetOwnershipID(), key, first.code, kUiStringTable));
    }
}

void MapBuilder::CheckFootprints(std::vector<std::string>& mistakes) const {
    for (const PlacedShop& shop : shops_) {
        const Rect footprint = shop.Footprint();
        const auto complain = [&](std::string_view fault) {
            mistakes.push_back(fmt::format("{}, from {}, {}", shop.kind.id, Describe(footprint), fault));
        };
        if (!IsWithin(footprint, shop.storey.plan)) complain("sticks out of its storey");
        for (const PlacedShop& other : shops_) {
            // Stops at the shop itself, so each pair is compared once and reported by the later of
            // the two: the third shop is held against the first and second, the first against
            // none.
            if (&other == &shop) break;
            if (other.kind.type == shop.kind.type) complain(fmt::format("is of the same type as {}", other.kind.id));
            if (Overlap(footprint, other.Footprint())) complain(fmt::format("overlaps {}", other.kind.id));
        }
        for (const Rect& piece : furniture_) {
            if (Overlap(footprint, piece)) complain("has furniture in it, from " + Describe(piece));
        }
        CheckLines(shop, complain);
    }
}

// A full queue may reach the walk, but nobody in it may stand on a neighbour's floor.
void MapBuilder::CheckLines(const PlacedShop& shop, const std::function<void(std::string_view)>& complain) const {
    // Includes inactive nodes, since a line that is still switched off will need its room later.
    for (const Ref<WaitingLine> line : shop.node->GetAllInChildren<WaitingLine>(Search::IncludeInactive)) {
        for (const Ref<Node> place : line->linePoints) {
            const Vec2 at{place->Position().x, place->Position().z};
            for (const PlacedShop& other : shops_) {
                const Rect floor = other.Footprint();
                // The floor is grown by kShoulders on each side: one from x = 0 to 4 refuses
                // places from -0.3 to 4.3. A shop's own floor is no obstacle to its queue, and
                // other storeys are passed over.
                if (&other == &shop || &other.storey != &shop.storey ||
                    !Rect{floor.min - kShoulders, floor.max + kShoulders}.Contains(at))
                    continue;
                complain(fmt::format("has a place of its {} on the floor of {}, at ({}, {})", line->node().name,
                                     other.kind.id, at.x, at.y));
            }
        }
    }
}

void MapBuilder::CheckWays(std::vector<std::string>& mistakes) const {
    const auto check = [&](const Node& place, std::string_view name) {
        const Vec3 at = place.Position();
        // Only a complete path will do; one that merely gets near the place counts as no way. The
        // navigation mesh must therefore hold the finished floor plan before this runs.
        if (NavMesh::CalculatePath(entrance.inside->Position(), at).status == NavPathStatus::Complete) return;
        mistakes.push_back(fmt::format("no way leads from the entrance to {} at ({}, {})", name, at.x, at.z));
    };
    for (const Ref<OwnershipBase> purchase : Purchases())
        check(purchase->node(), "the pad of " + purchase->GetOwnershipID());
    for (const Ref<Task> task : scene.GetAllInChildren<Task>(Search::IncludeInactive)) {
        // The helper's point is what has to be reached, but the message names the task's own path,
        // which is easier to find. Tasks without such a point are passed over.
        if (task->helperPoint) check(*task->helperPoint, task->node().Path());
    }
    for (const Ref<Node> spot : contents_.boosterSpots) check(*spot, "a booster");
    for (const Ref<Node> spot : contents_.moneyBagSpots) check(*spot, "a money bag");
}

}  // namespace mall
