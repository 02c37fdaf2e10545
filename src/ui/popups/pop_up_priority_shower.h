// Puts the panels that want to open as a map starts into a fixed order. It makes one pass for each scene.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/scene/component.h"

namespace mall {

// A feature that may open a panel as a map starts.
class PriorablePopUp : public Component {
public:
    using List = std::vector<Ref<PriorablePopUp>>;

    // Appends itself if it is to show in this scene. The list outlives the routine.
    virtual Routine TryAssignPopUp(List* popUpsToShowList) = 0;
    // Ends when the next one may go on.
    virtual Routine ShowPopUpRoutine() = 0;
};

class PopUpPriorityShower final : public Component {
public:
    // By rank, the highest first.
    using PopUpPriorityDict = std::map<int, Ref<PriorablePopUp>, std::greater<>>;
    // The rank of the opening camera step, which no popup may take.
    static constexpr int kCameraRank = 0;

    PopUpPriorityDict popUpPriorityDict;
    PriorablePopUp::List popUpsToShowBeforeCamera;
    PriorablePopUp::List popUpsToShowAfterCamera;
    bool missionRoutineFinished = false;

    void OnValidate() override;
    void Start() override { StartRoutine(ShowAll()); }

private:
    Routine ShowAll();
    Routine PopUpAssignRoutine();
    Routine BeforeCameraPopUpShowRoutine() { return ShowInTurn(popUpsToShowBeforeCamera); }
    Routine CameraShowRoutine();
    Routine AfterCameraPopUpShowRoutine() { return ShowInTurn(popUpsToShowAfterCamera); }
    Routine MissionRoutineFinishCheck();
    static Routine ShowInTurn(PriorablePopUp::List popUps);
};

}  // namespace mall
