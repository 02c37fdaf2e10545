// The loaded scene, and the objects that outlast it. A load replaces the scene at the end of the frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/scene/node.h"

namespace mall {

// A load in the background. Progress climbs to 0.9 over a few frames and stays there until activation is allowed.
struct SceneLoad {
    bool allowSceneActivation = true;
    float progress = 0;
    bool isDone = false;
};

class Scene {
public:
    // Objects at the top of the scene are added to this node.
    static Node& Root();
    // And those that survive scene loads to this one.
    static Node& PersistentRoot();
    static void KeepAcrossLoads(Node& node);

    static int Count();
    // -1 and "" before the first load.
    static int ActiveIndex();
    static const std::string& ActiveName();

    // The last request of a frame holds. Both throw std::out_of_range for a scene that does not exist.
    static void Load(int index);
    static std::shared_ptr<SceneLoad> LoadAsync(int index);

    // Raised with the index once the new scene's objects are created and enabled, before their first frame.
    static Event<int>& OnLoaded();

    // These walk every node, persistent ones too: not for each frame.
    template <class T>
    static Ref<T> Find(Search search = Search::ActiveOnly) {
        return World().GetInChildren<T>(search);
    }
    template <class T>
    static std::vector<Ref<T>> FindAll(Search search = Search::ActiveOnly) {
        return World().GetAllInChildren<T>(search);
    }
    static Ref<Node> FindNode(std::string_view name) { return World().FindDescendant(name); }

private:
    friend class Engine;

    struct State;
    static State& Current();

    // The parent of both roots.
    static Node& World();
    static Node& AddRoot(Node& world, std::string name);

    static int Register(std::string name, Prefab build);
    // Moves the requested load on by a frame; true when it is time to swap scenes.
    static bool AdvanceLoad();
    static void Unload();
    static void BuildRequested();
    static void UnloadEverything();
};

// While one exists, components that are added sleep. Finish() validates them all and then wakes them together; if it
// is nested in another build, that is left to the outer one.
class SceneBuild {
public:
    SceneBuild();
    SceneBuild(const SceneBuild&) = delete;
    SceneBuild& operator=(const SceneBuild&) = delete;
    ~SceneBuild();

    // Throws the first WiringError, and then wakes nothing.
    void Finish();

private:
    bool open_ = true;
};

}  // namespace mall
