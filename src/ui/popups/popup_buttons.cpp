/*
 * Turns clicks on a Button into show and hide requests to PopupManager::instance, which must be
 * set when a click comes.
 */
#include "ui/popups/popup_buttons.h"

#include "engine/log.h"
#include "engine/text/enum_names.h"
#include "engine/widgets/controls.h"
#include "ui/popups/popup_manager.h"

namespace mall {

void PopupButtonBase::OnValidate() {
    // Start uses this reference, so validation has to run before it.
    cachedButton = node().Get<Button>();
    Require(cachedButton, "a popup button needs a Button beside it");
}

void PopupButtonBase::Start() { cachedButton->onClick.Add(this, &PopupButtonBase::OnClick); }

void PopupButton::OnClick() { PopupManager::instance->ShowPopup(popupType, Priority::VeryHigh); }

void PopupOpenButton::OnClick() { PopupManager::instance->ShowPopup(popupType, priority); }

void PopupExitButton::OnClick() {
    Log::Info(EnumName(popupType));
    PopupManager::instance->HidePopup(popupType);
}

}  // namespace mall
