// The testers' console: a page of options over the game. It lasts for the whole run, and stays out of sight until
// it is started.
#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/event.h"
#include "engine/per_run.h"
#include "engine/scene/node.h"

namespace mall {

struct DebugOption {
    using Action = std::function<void()>;
    template <class T>
    struct Property {
        std::function<T()> get;
        std::function<void(T)> set;  // none for a value that is only shown
    };

    std::string category;
    std::string displayName;
    std::variant<Action, Property<bool>, Property<float>, Property<std::string>> control;
};

class DebugOverlay final : public Component {
public:
    static inline Ref<DebugOverlay> instance;
    // In the order they are listed.
    static inline PerRun<std::vector<DebugOption>> options;

    // Everything that testers see, and within it the page of options.
    Ref<Node> tools, panel;
    // For whoever lays out the page.
    Event<> OnStarted;

    // Shows the tools, and lets keys through to the game.
    static void Init();
    static void HidePanel();

    void OnCreate() override { instance = this; }
};

}  // namespace mall
