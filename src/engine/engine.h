// One run of a game. The engine opens no window and keeps no time of its own: the desktop, a test or the playtest
// tool feeds it frames and notices. Only one may exist at a time; its end quits the game and drops all PerRun state.
// A process that ends without that, through exit(), flushes the save and leaves the rest to the operating system.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/app.h"
#include "engine/scene/node.h"

namespace mall {

class Engine {
public:
    explicit Engine(AppSettings settings = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // Scenes are numbered in the order they are added. Returns the new one's index.
    int AddScene(std::string name, Prefab build);

    // Components of this class, or one derived from it, get each callback before those of a higher order.
    // The default is 0; where several entries match, the last holds.
    template <class T>
    void SetExecutionOrder(int order) {
        SetExecutionOrder([](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; },
                          order);
    }

    void BeforeFirstScene(std::function<void()> hook);
    void AfterEachSceneLoad(std::function<void()> hook);

    // Runs the launch hooks and loads a scene. Until then the scene is empty, and can be built by hand.
    void Launch(int sceneIndex = 0);

    // Does nothing but let real time pass while the app is paused.
    void Frame(float realSeconds);

    void SetPaused(bool paused);
    void SetFocused(bool focused);
    // Gives the quit notice and takes down every object. Later calls do nothing. After running out of memory, only
    // takes them down, and saves nothing more.
    void Quit();

    // Launch, Frame, SetPaused and SetFocused throw std::bad_alloc once memory has run out, wherever that was caught
    // (see errors.h), and do nothing more in that run but throw it again.

private:
    void SetExecutionOrder(bool (*matches)(const Component&), int order);
    void RunFrame(float realSeconds);
    void PhysicsStep();
    void LoadRequestedScene();

    std::vector<std::function<void()>> launchHooks_;
    std::vector<std::function<void()>> sceneLoadHooks_;
};

}  // namespace mall
