// The loading scene's sequence: permissions and consent first, then the map that the player was on.
// The game starts here, and every change of map comes through again.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace mall {

class GDPRScript;
class Image;
class RectTransform;

class LoadingManager final : public Component {
public:
    // Where the moving end of the bar comes to rest.
    static constexpr float kBarEndX = 220;

    static inline Ref<LoadingManager> Instance;

    Ref<GDPRScript> gdprHandling;
    Ref<Node> LoadingCanvas;  // optional
    Ref<RectTransform> loadingBarObjectTransform;
    Ref<Image> LoadingProgressImage;

    bool cmpCompleted = false;
    bool attCompleted = false;
    bool handledRegulations = false;

    // Starts the sequence. Once for each visit: after the tracking prompt, on a platform that has one.
    void OnATTConsentComplete() { StartRoutine(HandleRegulations()); }
    void OnCMPComplete(const std::string& errorMessage, int errorCode);
    void AuthorizationTrackingReceived(int status);

    void LoadLevel(int sceneIndex);

    void OnValidate() override;
    void OnCreate() override;
    // No platform of ours asks about tracking.
    void Start() override { OnATTConsentComplete(); }

private:
    Routine HandleRegulations();
    Routine LoadLevelASync(int sceneIndex);
    static int StoredMapIndex();
};

// A bar with a marker that rides on its end.
class SceneLoadingFill final : public Component {
public:
    Ref<Image> fillImage;
    Ref<Node> startTransform, endTransform, refTransform;

    void SetFill(float fillAmount) const;
};

}  // namespace mall
