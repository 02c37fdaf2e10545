/*
 * Makes the four looks of a ride's grounds, and one offer that hides the plain look and shows one
 * of the three others. Each look is a single node with its forecourt as a child, so both are
 * switched together.
 */
#include "content/prefabs/shops/ride_parts.h"

#include "content/models/palettes.h"
#include "content/prefabs/ownerships.h"
#include "engine/graphics/mesh_renderer.h"

namespace mall::prefabs {

using models::Livery;

ShopOffer AddGrounds(Node& shop, const ShopKind& kind, GroundsModel grounds, Livery livery, Vec3 upgradePad) {
    const auto addLook = [&](const char* name, Livery painted) -> Node& {
        Node& look = AddModel(shop, name, {}, Model(grounds, painted)).node();
        // A shop of 11 by 18.6 gets a forecourt of 10.8 by 9.3. Centred at z -4.65, it runs from
        // the middle of the shop to the front edge at -9.3.
        const Vec2 size{kind.size.x - 0.2f, kind.size.y / 2};
        AddModel(look, "Forecourt", {0, 0, -size.y / 2}, Model(models::Forecourt, size, painted)).castsShadow = false;
        return look;
    };
    return {.pad = upgradePad,
            .hides = {addLook("Plain", livery)},
            .options = ThreeOptions(kind.type, addLook("Classic", {livery.main, livery.trim, Livery::Flags}),
                                    addLook("Modern", {paint::kTeal, paint::kPink, Livery::Flags}),
                                    addLook("Deluxe", {paint::kGold, paint::kPurple, Livery::FlagsAndLights}))};
}

}  // namespace mall::prefabs
