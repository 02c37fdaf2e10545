/*
 * Sets up the player's skins and abilities together with the popups and the button that present
 * them. Skins merges two tables by index, the looks from models::PlayerSkins and the terms listed
 * here, while SkinsOf finds the matching costumes on the figure by name. AddWardrobe needs a
 * finished player and interface. It fills both managers before making the popups, which take the
 * skin list and the abilities manager, and then links the panel back to the skins.
 */
#include "content/prefabs/people/wardrobe.h"

#include "content/models/palettes.h"
#include "content/models/people/body_parts.h"
#include "content/models/people/person.h"
#include "content/models/portrait.h"
#include "content/panels/kit/signs.h"
#include "content/panels/wardrobe_pages.h"
#include "content/panels/words.h"
#include "engine/graphics/mesh_builder.h"
#include "engine/graphics/particle_system.h"
#include "player/abilities/abilities_manager.h"
#include "player/abilities/abilities_panel.h"
#include "player/skins/skin_controller.h"
#include "player/skins/skin_panel.h"
#include "ui/popups/popup_manager.h"
#include "world/storage/player_storage.h"

namespace mall::prefabs {

using namespace panels;

namespace {

using enum SkinConfig::SkinGetType;

// ---- Skins

void Standing(MeshBuilder& m, const models::PersonLook& look) {
    using namespace models;
    // The parts are placed from the hips, one leg length above the ground, with the head a torso's
    // height above them. The arm and the leg are given for one side and mirrored to the other.
    const Vec3 hips{0, kLegLength, 0};
    m.Add(hips, *TorsoMesh(look.outfit));
    m.Add(hips + kUp * kTorsoHeight, *HeadMesh(look.face));
    m.Add(hips + Vec3{0.27f, 0.39f, 0}, *ArmMesh(look.outfit, look.face.skin)).Turn({0, 0, 22}).MirrorX();
    m.Add(hips + kRight * 0.12f, *LegMesh(look.outfit, look.face.skin)).MirrorX();
}

// The index is a template parameter so that each skin has a plain function without captured state,
// which the constexpr table below can hold. The mesh is built when that function is called, not
// when the table is made.
template <std::size_t kIndex>
Sprite SkinPortrait() {
    MeshBuilder m;
    Standing(m, models::PlayerSkins()[kIndex].look);
    return models::Portrait(*m.Build(), {{-8, 200, 0}, {0, 1, 0}, 2.15f});
}

// The gem price is filled in for Gem skins and the map level for Progress skins; otherwise they
// stay 0.
struct SkinTerms {
    Picture::Maker portrait;
    SkinConfig::SkinGetType getType;
    int gems = 0;
    int firstMapLevel = 0;
};

// In the order of models::PlayerSkins().
constexpr SkinTerms kSkinTerms[] = {
    {SkinPortrait<0>, Free},
    {SkinPortrait<1>, Free},
    {.portrait = SkinPortrait<2>, .getType = Progress, .firstMapLevel = 5},
    {SkinPortrait<3>, Gem, 20},
    {SkinPortrait<4>, Gem, 50},
    {SkinPortrait<5>, Rewarded},
    {SkinPortrait<6>, Rewarded},
    {SkinPortrait<7>, Gem, 120},
};

// Progress skins name their level, 5 for the third skin. Rewarded skins point to the pass or to
// the login reward, depending on the id. Free and Gem skins get an empty text.
std::string UnlockHint(std::string_view id, const SkinTerms& terms) {
    if (terms.getType == Progress) return LocalizationManager::GetFormatted("skin_by_level", {terms.firstMapLevel});
    if (terms.getType == Rewarded) return Words(id == kLevelPassSkin ? "skin_by_pass" : "skin_by_login");
    return {};
}

// ---- Abilities

AbilityProperties AbilityKind(const std::string& key, const Picture& icon, Color background) {
    // One key yields both texts: "ability_income" is the name and "ability_income_detail" the
    // description.
    return {.abilityName = Words(key),
            .description = Words(key + "_detail"),
            .abilitySprites = {icon},
            .specialBackground = {background.Lighter(0.45f)},
            .specialMiniIcon = icons::kStar};
}

AbilitiesConfig AbilityKinds() {
    return {{AbilityKind("ability_income", icons::kMoneyBag, paint::kGreen),
             AbilityKind("ability_capacity", icons::kCarry, paint::kPurple),
             AbilityKind("ability_movement", icons::kSpeed, paint::kYellow),
             AbilityKind("ability_cash_radius", icons::kMagnet, paint::kSky),
             AbilityKind("ability_task_radius", icons::kWrench, paint::kTeal),
             AbilityKind("ability_task_speed", icons::kClock, paint::kOrange)}};
}

void AddCelebration(AbilitiesManager& abilities, Node& body) {
    const WorldIcon sign = AddWorldIcon(body, "NewAbility", {0, 3, 0}, icons::kStar, 110);
    // Scaled to nothing rather than switched off, so the sign stays active but cannot be seen
    // until something enlarges it.
    abilities.earnSign = sign.root.SetLocalScale(0);
    abilities.abilityParticleRenderer = sign.icon;

    ParticleEffect sparks{.sprite = sprites::Sparkle,
                          .colors = {paint::kYellow, paint::kOrange, paint::kPink},
                          .burst = 40,
                          .spread = 40,
                          .speed = {3, 6},
                          .gravity = 5,
                          .lifetime = {1, 1.6f},
                          .size = {0.3f, 0.6f}};
    abilities.abilitysParticles = body.AddChild("Fountain").Add<ParticleSystem>(sparks);
    // The wave starts from the fountain's settings: burst, speed, lifetime and size stay the same,
    // while the colours, spread, gravity and drag change. A new value set above therefore affects
    // both effects unless it is replaced here.
    sparks.colors = {paint::kGreen, paint::kLime, paint::kSky};
    sparks.spread = 90;
    sparks.gravity = 0;
    sparks.drag = 1.5f;
    abilities.radiusParticle = body.AddChild("Wave").Add<ParticleSystem>(sparks);
}

}  // namespace

SkinPanelConfig Skins() {
    SkinPanelConfig config;
    // The terms set the length, so PlayerSkins needs at least as many entries in the same order. A
    // skin added there without a row in kSkinTerms does not reach the panel.
    for (std::size_t index = 0; index < std::size(kSkinTerms); ++index) {
        const models::PlayerSkin& skin = models::PlayerSkins()[index];
        const SkinTerms& terms = kSkinTerms[index];
        const std::string id(skin.id);
        // The event token comes from the position, "skin0" for the first, so reordering the tables
        // changes it, while the id stays with its skin.
        config.skinList.push_back({.skinID = id,
                                   .skinName = Words("skin_" + id),
                                   .skinUnlockInformation = UnlockHint(id, terms),
                                   .skinSprite = terms.portrait,
                                   .isMale = skin.isMale,
                                   .isEliteReward = id == kLevelPassSkin,
                                   .skinGetType = terms.getType,
                                   .skinProgressUnlockProperties = {.targetProgressLevel = terms.firstMapLevel},
                                   .skinGemValue = terms.gems,
                                   .eventToken = "skin" + std::to_string(index)});
    }
    return config;
}

SkinVisuals SkinsOf(const models::Person& figure) {
    SkinVisuals visuals;
    // A costume node's name has to equal the skin's id for the two to meet. If two costumes had
    // the same name, the later one would be kept.
    for (const Ref<Node> costume : figure.skins) visuals.bySkinID[costume->name] = costume;
    return visuals;
}

Wardrobe AddWardrobe(Node& root, const Player& player, const Interface& ui) {
    Node& node = root.AddChild("Wardrobe");
    auto& skins = node.Add<SkinController>();
    skins.skinPanelConfig = Skins();
    skins.skinVisualDictionary = SkinsOf(*player.figure);

    auto& abilities = node.Add<AbilitiesManager>();
    abilities.abilitiesConfig = AbilityKinds();
    abilities.playerHandStorage = player.hands;
    // The camera target's parent is the player's smoothed body, so the sign and the sparks move
    // with it. Putting the camera target under another node would move them as well.
    AddCelebration(abilities, *player.cameraTarget->Parent());

    SkinPanel& popup = AddWardrobePopups(ui, skins.skinPanelConfig, abilities);
    skins.skinPanel = popup;

    // Less than urgent, or the popup would hold back the camera show of its own celebration.
    FatButton& button = AddSideButton(*ui.leftColumn, "Abilities", icons::kUpgrade, Words("abilities_title"));
    // The lambda keeps its own reference to the popups, since it runs long after the ui parameter
    // has gone out of scope.
    button.onClick.Add(ui.popups,
                       [popups = ui.popups] { popups->ShowPopup(PopupType::AbilitiesPanel, Priority::High); });
    popup.notificationDot = AddBadge(button.node(), "Dot").root;
    // The dot starts hidden, and the popup holds the reference through which it can be shown.
    popup.notificationDot->SetActive(false);
    return {abilities, skins, button.node()};
}

}  // namespace mall::prefabs
