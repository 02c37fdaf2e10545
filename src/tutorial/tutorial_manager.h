// Leads a new player from the starting money to the first hired helper, and runs the side lessons that the rest of
// the game asks for. One for each map.
//
//     open the mall > buy burgers > serve the first customer > buy pizza > buy chicken > hire a helper
//
// Each step starts the next before it ends, and is saved as a flag of its map. A returning player resumes by those
// flags together with what is owned, since a purchase reaches the disk before the flag that follows it.
#pragma once

#include <list>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "core/kinds/tutorial.h"
#include "engine/event.h"
#include "engine/scene/node.h"
#include "engine/text/format.h"

namespace mall {

class Chair;
class FoodStation;
class MapSceneForGameScene;
class MeshRenderer;
class OwnershipBase;
class ParticleSystem;
class Storage;
class Task;
class Trash;

// When a step's flag is saved: one that is cut short is run again only if that is at its end.
enum class SaveMethod { AtTheBeginning, OnTheEnd };

class TutorialManager : public Component {
public:
    using ChairTrashDict = std::map<Ref<Chair>, Ref<Trash>>;

    // What a step is waiting for, in words: the key of a text, and the number for its {0}.
    struct Hint {
        std::string_view key;
        int amount = 0;

        bool operator==(const Hint&) const = default;
    };

    // The level, counted from 0, that brings the lesson on the islands.
    static constexpr int kMapLessonLevel = 2;

    static inline Ref<TutorialManager> instance;
    static Ref<TutorialManager> Instance() { return instance; }
    // While it is set, the islands map offers no way out.
    static inline bool enteredTutorial = false;

    // ---- Set by the scene

    // With none, a returning player is never led on. Which ones are listed makes no difference.
    std::vector<Tutorial> dependentTutorials;
    bool debugLogs = false;
    // Both optional: nothing starts while either is showing.
    Ref<Node> introObject, fakeLoading;

    // The opening
    Ref<OwnershipBase> shopOpenOwnership;
    Ref<Node> shopOpenMoneyCollectPoint, moneyCollectParent, moneyStackGrid;
    Ref<Node> cheerFocusCam;
    // They open by their first blend shape. The first one's grandparent is the whole decoration.
    std::vector<Ref<MeshRenderer>> _renderers;
    std::vector<Ref<ParticleSystem>> openingCeremonyParticles;
    Ref<Node> guideFinger;
    // What bounds the player until the burger shop is bought, and from then on.
    Ref<Node> mallColBeforeOpen, mallColAfterOpen;
    // Where the player of an open mall starts.
    Ref<Node> afterShopPlayerPos;

    // The shops. The first is the pizza shop and the second the chicken shop.
    Ref<OwnershipBase> burgerOwnership, firstOwnership, secondOwnership, helperOwnership;
    Ref<FoodStation> burgerStation;
    // Side by side, the register first.
    std::vector<Ref<Task>> burgerTasks;
    std::vector<Ref<Node>> burgerTaskPoints;
    Ref<Node> burgerTaskCamPt, pizzaTaskCamPt, moneyCollectPoint, chickenMoneyStorage;
    Ref<Storage> chickenStorage;

    // The side lessons
    ChairTrashDict chairTrashDict;  // a chair that is left out gets the nearest bin
    Ref<Node> toiletTutorialCameraPoint;
    Vec3 toiletCamGap;
    std::vector<Ref<Task>> toiletTasks;
    Ref<MapSceneForGameScene> mapSceneForGameScene;  // the scene's own unless set; optional

    // ---- State, which others only read

    // From the first customer until the first helper.
    bool tutorialNotFinished = false;
    // Empty until the start has been decided; then whether that decision set `tutorialNotFinished` outright.
    std::optional<bool> tutorialNotFinishedAssigned;
    // This scene resumed at the first customer.
    bool onArrival = false;
    // The first to become dirty, and the first that the player cleared.
    Ref<Chair> dirtyChair, cleanChair;

    Event<Tutorial> OnTutorialStepcomplete;

    // That of the step which spoke last, while it still waits.
    std::optional<Hint> CurrentHint() const;
    // Those that stand, oldest first.
    const std::vector<Ref<Node>>& Arrows() const { return arrows_; }
    // Known to be over, as opposed to not begun or not yet decided.
    bool IsGraduated() const { return !tutorialNotFinished && tutorialNotFinishedAssigned == true; }

    // ---- Running a step

    static bool IsTutorialAlreadyDone(Tutorial tutorial);
    // Does nothing for a step that is done or under way. A step's own work runs only once in a scene.
    Routine TutorialRoutine(Tutorial tutorial, SaveMethod saveMethod);
    // The level-pass lesson, which needs no manager and raises no event.
    static Routine FundTutorialRoutineStatic(SaveMethod saveMethod);

    void DirtyChairAssign(Ref<Chair> chair);
    void CleanedChairAssign(Ref<Chair> chair);
    void TryCleanTutorial();

    Node& SpawnArrow(Vec3 position);
    void DestroyArrow(Ref<Node> arrow);
    void OpenGuideFinger() const { guideFinger->SetActive(true); }
    void SetPlayerPos() const;

    void OnValidate() override;
    void OnCreate() override;
    void Start() override { StartRoutine(StartSequence()); }
    void OnApplicationQuit() override;

protected:
    virtual Routine StartSequence();
    // Decides where the player resumes.
    virtual void CheckMustTutorials();
    virtual Routine AfterShopOpen();

    // What every map needs.
    void ValidateOpening();
    static auto WaitUntilHidden(Ref<Node> screen) {
        return WaitWhile([screen] { return screen && screen->IsActiveInHierarchy(); });
    }
    // A step of the chain: on a routine of its own, and saved at its end.
    RoutineHandle StartStep(Tutorial tutorial) { return StartRoutine(TutorialRoutine(tutorial, SaveMethod::OnTheEnd)); }
    void SetPlayerPosSoon();
    void SetMallColliders(bool afterOpen) const;
    // As a mall looks whose opening lies behind it.
    void ShowMallOpen() const;

private:
    // Shows a hint for as long as it lives.
    class [[nodiscard]] ScopedHint {
    public:
        ScopedHint(TutorialManager& manager, Hint hint)
            : manager_(manager), entry_(manager.hints_.insert(manager.hints_.end(), hint)) {}
        ScopedHint(const ScopedHint&) = delete;
        ScopedHint& operator=(const ScopedHint&) = delete;
        ~ScopedHint() {
            if (manager_) manager_->hints_.erase(entry_);
        }

    private:
        Ref<TutorialManager> manager_;
        std::list<Hint>::iterator entry_;
    };

    void BuildStepTable();
    void LogProgress() const;
    void ResumeChain();
    bool CanHireAtOnce() const;
    void ResumeAfterOpening();
    void ResumeShops();
    void SetRunning(bool running);
    void PairChairsWithBins();
    void OnChairDirtied(Chair& chair);
    void OnQuit();
    Node& CeremonyDecoration() const;

    // In first_steps.cpp. A `thresholdMoney` of -1 is none.
    Routine MoneyCollectTutorial(Ref<Node> pt, bool isFirst, int thresholdMoney);
    Routine WaitForMoneyCollected(bool isFirst, int thresholdMoney);
    Routine BuyingTutorial(Ref<OwnershipBase> ownership, bool wait, std::string_view hintKey);
    Routine EarnUntil(float money, std::string_view hintKey);
    Routine RunSteps(std::string_view name, Tutorial first, Tutorial second);
    Routine ShopOpenTutorial();
    Routine PlayerCheers();
    Routine OpeningCeremony();
    Routine ArrivalTutorial();
    Routine TeachRegister();
    Routine TeachKitchen();
    Routine PointAtBurgerTask(std::size_t index);
    Routine PizzaJobPrepare();
    Routine PizzaJobTutorial();
    Routine ChickenJobPrepare();
    Routine ChickenJobTutorial();
    Routine HelperJobPrepare();

    // In side_lessons.cpp.
    Routine ToiletTutorial();
    Routine PointAtToiletTask(std::size_t index);
    Routine CleanTutorial();
    Routine TeachBin();
    static Routine FundTutorial();
    Routine MapButtonTutorial();

    static double Money();
    // Has the camera present something, ahead of nearly all else.
    static void Show(Ref<Node> target, float transitionTime, float waitTime, std::function<bool()> holdUntil = {});

    void D(std::string_view pattern, const auto&... args) const {
        if (debugLogs) WriteLog(Format(pattern, args...));
    }
    static void WriteLog(std::string_view message);

    // A step is taken out to be run, which leaves an empty routine in its place.
    std::map<Tutorial, Routine> tutorialRoutineDictionary;
    std::set<Tutorial> underWay_;
    std::list<Hint> hints_;
    std::vector<Ref<Node>> arrows_;
};

}  // namespace mall
