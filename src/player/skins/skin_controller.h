// Unlocks skins and dresses the player in the chosen one. What is unlocked and worn is shared by all maps.
#pragma once

#include "engine/event.h"
#include "engine/scene/component.h"
#include "player/skins/skin_config.h"

namespace mall {

class SkinPanel;

class SkinController final : public Component {
public:
    static inline Ref<SkinController> instance;
    static Ref<SkinController> Instance() { return instance; }

    // Left alone once the scene is built: the panel points into it.
    SkinPanelConfig skinPanelConfig;
    Ref<SkinPanel> skinPanel;
    SkinVisuals skinVisualDictionary;  // on the player

    // Once in the life of an install for each skin.
    Event<const SkinConfig&> OnSkinUnlocked;

    // An unknown id unlocks nothing.
    void UnlockSkin(std::string_view skinID);
    void SetSkinUnlocked(const SkinConfig& skin);
    void ChangePlayerSkin(const SkinConfig& skin) { skinVisualDictionary.Show(skin.skinID); }

    void OnValidate() override;
    void OnCreate() override { instance = this; }
    void Start() override;

private:
    void CheckProgressForSkins();
};

}  // namespace mall
