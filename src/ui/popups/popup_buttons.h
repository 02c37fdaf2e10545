// Buttons that open and close popups. Each sits beside a Button.
#pragma once

#include "core/kinds/popup_type.h"
#include "engine/scene/component.h"

namespace mall {

class Button;

class PopupButtonBase : public Component {
public:
    PopupType popupType = PopupType::Settings;
    Ref<Button> cachedButton;

    void OnValidate() override;
    void Start() override;

private:
    virtual void OnClick() = 0;
};

// Opens its popup as the player's own request, ahead of all that open by themselves.
class PopupButton final : public PopupButtonBase {
    void OnClick() override;
};

class PopupOpenButton final : public PopupButtonBase {
public:
    Priority priority = Priority::Urgent;

private:
    void OnClick() override;
};

class PopupExitButton final : public PopupButtonBase {
    void OnClick() override;
};

}  // namespace mall
