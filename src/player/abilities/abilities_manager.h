// The abilities tree: one path of upgrades, paid for in tokens and shared by all maps. The player always buys the
// next row, whose value replaces that of the last row of its kind.
//
// Capacity adds to what the player can carry, and CashRadius widens the reach for money. The rest are only shown.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/kinds/economy_types.h"
#include "engine/event.h"
#include "engine/scene/component.h"
#include "engine/widgets/picture.h"

namespace mall {

class AbilitiesPanel;
class AbilitiesSpecialInfo;
class Image;
class ParticleSystem;
class Storage;

inline constexpr std::size_t kAbilityTypeCount = 6;

// One row of the tree.
struct Ability {
    AbilityType abilityType = AbilityType::Income;
    float abilityValue = 0;  // shown
    float realValue = 0;     // stored and applied
    std::string abilityDisplayName;
    int abilityLevel = 0;  // counts the rows of its kind, from 1
    int abilityCost = 0;

    // Gets a grander node, and a celebration when it is bought.
    bool IsSpecial() const { return abilityType != AbilityType::Income && abilityType != AbilityType::MovementSpeed; }
};

// The names and pictures of one kind.
struct AbilityProperties {
    std::string abilityName;
    std::string description;
    // By ability level. The last serves all the levels beyond it.
    std::vector<Picture> abilitySprites;
    std::vector<Color> specialBackground;
    Picture abilityUnlockedSprite;  // optional, for an ordinary row that is bought
    Picture specialMiniIcon;

    Picture GetSprite(int level) const;
    Color GetSpecialBackgroundSprite(int level) const;
};

struct AbilitiesConfig {
    std::array<AbilityProperties, kAbilityTypeCount> abilityListSpriteList;  // by AbilityType

    const AbilityProperties& Of(AbilityType type) const { return abilityListSpriteList[static_cast<int>(type)]; }
};

class AbilitiesManager final : public Component {
public:
    static constexpr int kRowCount = 99;
    // The level that the first row is shown as, and its key in the table.
    static constexpr int kFirstRowLevel = 2;

    static inline Ref<AbilitiesManager> instance;
    static Ref<AbilitiesManager> Instance() { return instance; }

    AbilitiesConfig abilitiesConfig;
    Ref<Storage> playerHandStorage;
    Ref<AbilitiesPanel> abilitiesPanel;
    Ref<AbilitiesSpecialInfo> specialInfo;
    // The celebration: an icon that grows over the player by way of `earnSign`, and a burst.
    Ref<Node> earnSign;
    Ref<Image> abilityParticleRenderer;
    Ref<ParticleSystem> abilitysParticles, radiusParticle;

    // Others only read these. The rows are there about two seconds into the scene.
    bool EverythingIsReady = false;
    std::vector<Ability> abilityList;
    int AbilityCurrentLevel = -1;  // the index of the last row bought

    // With the kind and its shown value.
    Event<AbilityType, float> OnAbilityBuy;

    // Good from the manager's creation on.
    float GetAbilityValue(AbilityType type) const { return abilityValues_[static_cast<int>(type)]; }
    // Null until everything is ready, and once every row is bought.
    const Ability* NextAbility() const;
    bool IsTokenEnough() const;
    std::string GetDescription(AbilityType type) const;

    // Does not look at the balance.
    void BuyCurrentAbility();
    void OpenPanel();
    // These two are about the last special row bought. The effect ends by bringing the tree back.
    void OpenSpecialInfo();
    void AbilityEarnEffect() { StartRoutine(Celebrate()); }

    void OnValidate() override;
    void OnCreate() override;
    void Update() override;

private:
    Job Setup();
    void LoadAbilities();
    void FillAbilities();
    void SaveAbilities(const Ability& ability);
    void IncreaseAbilitiesLevel();
    void ApplyCapacity();
    void SetSpecialInfo(const Ability& ability);
    void CheckForNotification();
    void OnFirstRemoteConfigFetch();
    Routine Celebrate();

    std::array<float, kAbilityTypeCount> abilityValues_{};
    int playerDefaultHandStorageCount_ = 1;
    bool isRadius_ = false;
};

}  // namespace mall
