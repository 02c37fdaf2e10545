// The comic of the very first launch: pages, of panels that slide in, of actions that animate single images.
// Its node is inactive once it is over, or at once if it was seen before, which is what the game waits for.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/node.h"

namespace mall {

class Button;
class CanvasGroup;
class Image;
class Text;
class Tween;

class IntroAction : public Component {
public:
    enum class ActionType {
        None,
        FadeIn,
        FadeOut,
        ScaleIn,
        ScaleOut,
        MoveHorizontal,
        MoveHorizontalFrom,  // the two From kinds start at once, whatever the delay
        MoveVertical,
        MoveVerticalFrom,
    };

    Ref<Image> imgObject;
    ActionType actionType = ActionType::None;
    float argument = 0;  // the distance of a move
    float duration = 0;
    float delay = 0;

    // Activates its own node first.
    virtual void DoAction();
    float GetTotalDuration() const { return duration + delay; }

    void OnValidate() override { Require(imgObject, "an action needs an image"); }

private:
    Tween MakeTween() const;
};

class IntroPanel final : public Component {
public:
    enum class PanelMoveDirection { FromLeft = -1, None, FromRight };

    std::vector<Ref<IntroAction>> actions;
    PanelMoveDirection direction = PanelMoveDirection::None;
    float duration = 0.5f;

    // Slides in, then plays all its actions together.
    Routine ShowPanel();
    float CalculateLongestAction() const;
};

class IntroPage final : public Component {
public:
    std::vector<Ref<IntroPanel>> panels;
    Ref<Node> blackLines;  // optional
    Ref<CanvasGroup> canvasGroup;
    float delayAfter = 0.5f;  // each panel

    Routine ShowPage();
    void OpenPanel(int index);
    void ClosePanel(int index);
    void CloseBlackLines();
    void FadeOut();

    void OnValidate() override { Require(canvasGroup, "a page needs a canvasGroup to fade"); }
};

class IntroUI : public Component {
public:
    // The third panel of the last page is the picture that the comic fades out on.
    std::vector<Ref<IntroPage>> pages;
    Ref<Button> btnSkip, btnTapToContinue;
    Ref<Text> txtTapToContinue;
    Ref<Image> imgBackground;
    // Stored as the comic starts, so quitting midway does not bring it back.
    std::string cinematicIntroKey = "CinematicIntro";

    void OnTapToContinueClicked();
    void SkipIntro();

    void OnValidate() override;
    void OnCreate() override;
    void Start() override;

protected:
    virtual Routine Init();
    virtual Routine StartIntro();
    virtual Routine AfterIntro();

private:
    Routine WaitForTap();
    void HidePrompt();

    Ref<IntroPage> currentIntroPage_;
    bool isTapToContinueClicked_ = false;
};

}  // namespace mall
