// The switch for the testers' tools, and the small tools themselves.
#pragma once

#include "engine/per_run.h"
#include "engine/scene/node.h"

namespace mall {

// Starts the console if the remote value says so. It gives up on a fetch that takes more than about a minute.
class DebugConsole final : public Component {
public:
    static inline PerRun<bool> debugConsole;

    void Start() override { StartRoutine(ReadSwitch()); }

private:
    Routine ReadSwitch();
};

// Hidden unless the console is on.
class MediationDebuggerButton final : public Component {
public:
    static inline Ref<MediationDebuggerButton> Instance;

    static void TryActivateObject();
    static void ShowMediationDebugger();

    void OnCreate() override;
};

// A drawer of cheats. Those that need a map do nothing outside one.
class PanelCheats final : public Component {
public:
    Ref<Node> panelTransform, onPos, offPos;
    Ref<Node> fastPaymentTick, cameraMovementTick;

    bool panelOpened = false;
    bool fastPaymentEnabled = false;
    bool camereMovementBlocked = false;

    void PanelActivation();
    void Give100K();
    void Give10Gem();
    void EnableFastPayment();
    void BlockCameraMovement();
    void GiveBooster();
};

// Put one of these on a node to learn when it is switched.
class OnEnableDebugger final : public Component {
public:
    void OnEnable() override;
};

class OnEnableOnDisableDebugger final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace mall
