// The one way a modal panel of a map is opened: a queue by priority, which takes turns with the camera's shows.
//
// The player cannot move while the queue holds anything. A panel leaves it by becoming inactive, whether through
// HidePopup, by its own hand or by being destroyed, and whatever its show changed is then put back.
#pragma once

#include <deque>
#include <vector>

#include "core/kinds/popup_type.h"
#include "engine/event.h"
#include "engine/scene/node.h"

namespace mall {

class Animator;
class UIManager;

// How the panel of one type is shown.
struct PopupBase {
    PopupType popupType = PopupType::Settings;
    Priority popupPriority = Priority::Medium;  // of the latest request
    Ref<Node> popupTransform;
    bool fadeOutBackground = false;  // dims the screen behind it
    Ref<Animator> popupAnimator;     // optional: gets "FadeOut" as a dimming panel slides out
    bool selfAnimation = false;      // switched on and off at once, instead of sliding
    bool hidePopup = false;          // only flashes up
    bool hideHeader = false;
    bool pauseGame = false;
};

// Both run on real time, since this panel or another may have stopped the game.
struct PopupAnimations {
    // Ends as the slide starts.
    static Routine AppearFromBottom(Ref<Node> panel);
    // Ends as the slide starts; the panel is deactivated at its end.
    static Routine DissapearToBottom(Ref<Node> panel);
};

class PopupManager final : public Component {
public:
    static inline Ref<PopupManager> instance;
    static Ref<PopupManager> Instance() { return instance; }

    Ref<UIManager> uiManager;
    // One for each type. Add at the back only: the queue points into it.
    std::deque<PopupBase> popupBases;
    // Hidden from the start of a show until the queue is empty.
    std::vector<Ref<Node>> closeObjects;
    Ref<Node> header;

    // Queued and showing, the most urgent first. Others only read it.
    std::vector<PopupBase*> popupOrderList;
    // Turns true a moment into the scene: the panels that open by themselves wait for it.
    bool popupManagerReady = false;
    Event<> OnShowPopup;

    // Asking again for a queued type only changes its priority. Urgent waits for nothing, and Force never shows.
    // A type without a panel is logged as an error, here and in HidePopup.
    void ShowPopup(PopupType popupType, Priority setPriority);
    void ShowPopupWithDelay(PopupType popupType, Priority setPriority, float delay);
    Routine ShowPopupDelay(PopupType popupType, Priority setPriority, float delay);
    // Closes the panel if it is open. One that is still waiting keeps its place.
    void HidePopup(PopupType popupType);

    // Null for a type without a panel.
    PopupBase* GetPopupBaseByType(PopupType popupType);
    static bool IsPopupActive(const PopupBase& popupBase);
    // Whether the head of the queue goes before something of this priority. It wins a tie.
    bool IsOrderedPopupPriorityHigher(Priority priority) const;

    void ActiveOtherCanvasObjects(bool active);
    void SetHeader(bool active);
    void HideHeader() { SetHeader(false); }

    void OnValidate() override;
    void OnCreate() override { instance = this; }
    void Start() override;

private:
    PopupBase* FindOrComplain(PopupType popupType);
    void AddPopupToOrderList(PopupBase& popupBase);
    void SortPopupOrderListByPriority();
    bool IsPopupInFirstOrder(const PopupBase& popupBase) const;
    bool IsPopupOrderHigherThenCamera() const;

    Routine WaitingForOrder(PopupBase* popupBase);
    Routine ShowPopupCoroutine(PopupBase* popupBase);
    Routine SlideIn(PopupBase* popupBase);
    Routine HidePopupCoroutine(PopupBase* popupBase);
    void BringForward(const PopupBase& popupBase);
    void Present(const PopupBase& popupBase);
    void EndShow(PopupBase& popupBase);
    void StopDimming(const PopupBase& popupBase);

    // The open panels that want the dimmer behind them, the frontmost last.
    std::vector<const PopupBase*> dimming_;
};

// A panel that brings other objects up with it.
class IUIOpenObjectHaver {
public:
    std::vector<Ref<Node>> openObjects;

    virtual void OpenObjects(bool activate);

protected:
    ~IUIOpenObjectHaver() = default;
};

}  // namespace mall
