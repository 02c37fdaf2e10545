/*
 * Builds each look a shop can take as a child node up front, and returns the offers that switch
 * between them. With kHighestLevel at 3 that is one opening look plus three options for each of
 * two levels: seven nodes, two offers. Furniture shared by the looks goes through Refit, which
 * changes its mesh when a look's node is enabled.
 */
#include "content/prefabs/shops/makeovers.h"

#include <fmt/format.h>

#include "content/models/palettes.h"
#include "content/prefabs/ownerships.h"

namespace mall::prefabs {
namespace {

constexpr int kHighestLevel = 3;

class Refitting final : public Component {
public:
    Refitting(MeshRenderer& furniture, MeshPtr mesh) : furniture_(furniture), mesh_(std::move(mesh)) {}

    // Nothing is put back on disable: the furniture keeps this mesh until another decor that
    // refits it is enabled.
    void OnEnable() override { furniture_->mesh = mesh_; }

private:
    Ref<MeshRenderer> furniture_;
    MeshPtr mesh_;
};

}  // namespace

std::vector<ShopOffer> AddMakeovers(Node& shop, const MakeoverPlan& plan,
                                    const std::function<void(Node&, const models::Makeover&)>& dress) {
    const auto addDecor = [&](std::string_view name, const models::Makeover& look) -> Node& {
        Node& decor = shop.AddChild(fmt::format("{} {}", name, look.level));
        dress(decor, look);
        return decor;
    };

    Node& opening = addDecor("Plain", {plan.classic, paint::kWood, 1});
    std::vector<ShopOffer> upgrades;
    for (int level = 2; level <= kHighestLevel; ++level) {
        Node& classic = addDecor("Classic", {plan.classic, paint::kCream, level});
        Node& modern = addDecor("Modern", {plan.modern, paint::kSnow, level});
        Node& deluxe = addDecor("Deluxe", {plan.deluxe, paint::kGold, level});
        upgrades.push_back({.pad = plan.pad, .options = ThreeOptions(plan.type, classic, modern, deluxe)});
    }
    // Only the first offer hides the opening look. It has to exist, so kHighestLevel must stay at
    // 2 or more.
    upgrades.front().hides = {opening};
    return upgrades;
}

void Refit(Node& decor, MeshRenderer& furniture, MeshPtr mesh) { decor.Add<Refitting>(furniture, std::move(mesh)); }

}  // namespace mall::prefabs
