/*
 * Answers a pressed button with a click sound and a light vibration, by two routes into one
 * helper. One route listens to the Button's own click event; the other polls the pointer and looks
 * up the button under it, so the buttons need nothing added to them.
 */
#include "ui/buttons/button_feedback.h"

#include "core/settings/sound_manager.h"
#include "core/settings/zav_vibration.h"
#include "engine/log.h"
#include "engine/widgets/controls.h"

namespace mall {
namespace {

void PlayClick() {
    if (SoundManager::instance) SoundManager::instance->PlaySound(SoundTypes::Button_Click);
    if (const auto vibration = ZavVibration::Instance()) vibration->VibrateLight();
}

}  // namespace

void SoundButton::OnValidate() { Require(node().Get<Button>(), "a sound button needs a Button beside it"); }

void SoundButton::OnCreate() { node().Get<Button>()->onClick.Add(this, &SoundButton::OnClick); }

void SoundButton::OnClick() { PlayClick(); }

void ButtonClickReacter::Update() {
    if (!Input::PointerWentDown() || !Input::PointerIsOverUI()) return;
    Log::Info("clicked object: ");
    const Ref<Node> pressed = PointerEvents::PressTargetAt(Input::PointerPosition());
    const Ref<Button> button = pressed ? pressed->Get<Button>() : nullptr;
    // No click event stands behind this press, so a button that cannot be used has to be ruled out
    // here.
    if (button && button->IsInteractable()) PlayClick();
}

}  // namespace mall
