/*
 * Decides at the start of a scene which step of the chain a player resumes at, and holds the
 * machinery by which steps are run, saved and reported. OnCreate fills the step table,
 * StartSequence waits for the screens in front, and CheckMustTutorials then reads saved flags and
 * ownership together to pick a branch. Steps begun through StartStep pass through TutorialRoutine,
 * which takes their routine out of the table and writes their flag. The pair tutorialNotFinished
 * and tutorialNotFinishedAssigned records what was decided, and quitting reads the first. Hints
 * and arrows sit in shared lists because lessons may overlap.
 */
#include "tutorial/tutorial_manager.h"

#include "core/on_application_handler.h"
#include "core/pool.h"
#include "core/save_manager.h"
#include "economy/islands/map_scene_for_game_scene.h"
#include "economy/levels/progress_manager.h"
#include "economy/maps/playerstats.h"
#include "economy/money/currency_manager.h"
#include "economy/ownership/ownership_base.h"
#include "economy/ownership/ownership_payment.h"
#include "engine/errors.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "engine/storage/prefs.h"
#include "player/player_movement.h"
#include "services/event_manager.h"
#include "shops/shop_manager.h"
#include "ui/camera/camera_manager.h"
#include "ui/hud/pointing_arrow.h"
#include "world/areas/area.h"
#include "world/food/chair.h"
#include "world/storage/transfer_points.h"

namespace mall {
namespace {

constexpr float kPlayerPlacingDelay = 0.2f;
// A player who returns just before the first hire is given what it takes.
constexpr float kHelperAllowance = 80;

// What a player loses who leaves before the first mall is open: the lesson then begins anew, with its whole pile.
constexpr std::string_view kOpeningKeys[] = {"Stage0OwnershipmallDoor1_1", "Stage0OwnershipPmallDoor1_1",
                                             "CurrencyMoney"};

bool IsDone(Tutorial tutorial) { return SaveManager::LoadTutorial(tutorial); }

// Neither taught, nor bought by a player who left before the lesson could end.
bool IsDue(Tutorial tutorial, Ref<OwnershipBase> purchase) { return !IsDone(tutorial) && !purchase->OwnedProp(); }

// The name goes out twice, as the event and as its last argument, with the enum's number between
// them. Renaming or renumbering a Tutorial therefore changes what is reported.
void Report(Tutorial tutorial) {
    const std::string name = ToText(tutorial);
    EventManager::instance->TutorialEvent(name, static_cast<int>(tutorial), name);
}

// After a prestige a step may come due again while its shop is still closed.
void SpawnCustomerAt(OwnershipType shop) {
    // A shop that is not found is passed over, and no customer comes.
    if (const Ref<Area> area = ShopManager::instance->FindShop(shop)) area->SpawnCustomer();
}

// A bin of the chair's own shop, if it has one: a neighbour's may not have been bought yet.
Ref<Trash> NearestBin(const Chair& chair, const std::vector<Ref<Trash>>& bins) {
    // Null for a chair outside any area; bins outside any area then count as its own.
    const Ref<Area> shop = chair.node().GetInParent<Area>();
    return std::ranges::min(bins, {}, [&](Ref<Trash> bin) {
        // Pairs compare by their first member, and false sorts before true, so distance decides
        // only among bins of equal standing. A bin of the same shop 9 away gives (false, 9) and
        // beats a neighbour's 2 away, which gives (true, 2).
        return std::pair(bin->node().GetInParent<Area>() != shop, Distance(bin->Position(), chair.Position()));
    });
}

}  // namespace

// ---- Life

void TutorialManager::ValidateOpening() {
    // May still be null afterwards, which is allowed: MapButtonTutorial checks for it.
    if (!mapSceneForGameScene) mapSceneForGameScene = Scene::Find<MapSceneForGameScene>(Search::IncludeInactive);
    PairChairsWithBins();
    Require(shopOpenOwnership && burgerOwnership && firstOwnership && secondOwnership,
            "the lessons need the door and three shops");
    Require(shopOpenMoneyCollectPoint && moneyCollectParent && moneyStackGrid, "the opening needs its starting money");
    Require(cheerFocusCam && !_renderers.empty() && guideFinger, "the opening needs its ceremony and its finger");
    Require(mallColBeforeOpen && mallColAfterOpen && afterShopPlayerPos, "the opening needs both bounds and a way in");
}

// Adds what the first map's lessons need to the common part. A manager for another map overrides
// this and calls ValidateOpening alone, so a requirement of every map belongs there.
void TutorialManager::OnValidate() {
    ValidateOpening();
    Require(helperOwnership && burgerStation && chickenStorage, "the first lessons need their helper and stations");
    Require(burgerTaskCamPt && pizzaTaskCamPt && moneyCollectPoint && chickenMoneyStorage,
            "the first lessons need the points they show");
    Require(!burgerTasks.empty() && burgerTasks.size() == burgerTaskPoints.size(), "each burger task needs its point");
}

void TutorialManager::OnCreate() {
    // The table has to be filled before a step is started, since TutorialRoutine looks steps up
    // with at(), which throws for a missing one.
    instance = this;
    BuildStepTable();
    Chair::OnDirtied->Add(this, &TutorialManager::OnChairDirtied);
    Chair::OnCleanedByPlayer->Add(this, &TutorialManager::CleanedChairAssign);
}

// The routines are made here and run later, when TutorialRoutine takes them out. Their arguments
// are fixed now, so a shop reference that is changed afterwards does not reach a step already in
// the table.
void TutorialManager::BuildStepTable() {
    auto& steps = tutorialRoutineDictionary;
    steps[Tutorial::ShopOpenTutorial] = ShopOpenTutorial();
    steps[Tutorial::BurgerTutorial] = BuyingTutorial(burgerOwnership, false, "hint_buy_first_shop");
    steps[Tutorial::ArrivalTutorial] = ArrivalTutorial();
    steps[Tutorial::BuyingTutorial] = BuyingTutorial(firstOwnership, true, "hint_buy_pizza");
    steps[Tutorial::PizzaJobTutorial] = PizzaJobTutorial();
    steps[Tutorial::SecondShopTutorial] = BuyingTutorial(secondOwnership, true, "hint_buy_chicken");
    steps[Tutorial::ChickenJobTutorial] = ChickenJobTutorial();
    steps[Tutorial::FirstHelperTutorial] = BuyingTutorial(helperOwnership, true, "hint_hire_helper");
    // The -1 means that no amount of money is set as a threshold.
    steps[Tutorial::MoneyCollectTutorial] = MoneyCollectTutorial(moneyCollectPoint, false, -1);
    steps[Tutorial::ToiletTutorial] = ToiletTutorial();
    steps[Tutorial::CleanTutorial] = CleanTutorial();
    steps[Tutorial::FundTutorial] = FundTutorial();
    steps[Tutorial::MapTutorial] = MapButtonTutorial();
}

// The order matters: owned pads are woken before CheckMustTutorials decides, and the decision
// waits until both screens are hidden. The quit handlers come last.
Routine TutorialManager::StartSequence() {
    D("Start: Beginning initialization");
    if (IsDone(Tutorial::ShopOpenTutorial)) {
        D("Start: ShopOpenTutorial already done, setting player position");
        // Done ahead of the waits, so the player can be moved while the intro still covers the
        // scene.
        SetPlayerPosSoon();
    }
    if (introObject) {
        D("Start: Waiting for introObject to become inactive");
        co_await WaitUntilHidden(introObject);
        D("Start: introObject is now inactive");
    }

    // These sleep until their lessons, and cannot restore what was bought until they are woken.
    D("Start: Ownership states - first:{0}, second:{1}, helper:{2}", firstOwnership->OwnedProp(),
      secondOwnership->OwnedProp(), helperOwnership->OwnedProp());
    // Pads that are not owned stay asleep here; the branch that needs one wakes it later.
    for (const Ref<OwnershipBase> ownership : {firstOwnership, secondOwnership, helperOwnership}) {
        if (ownership->OwnedProp()) ownership->node().SetActive(true);
    }

    if (fakeLoading) {
        D("Start: Waiting for fakeLoading to become inactive");
        co_await WaitUntilHidden(fakeLoading);
        D("Start: fakeLoading is now inactive");
    }
    D("Start: Calling CheckMustTutorials");
    CheckMustTutorials();
    // Registered after the decision, because ResumeAfterOpening may first have to save the flag
    // that keeps OnQuit from deleting a bought door. The same handler serves both events, so it
    // has to bear being called repeatedly.
    OnApplicationHandler::Instance()->AddEvents(this, &TutorialManager::OnQuit, &TutorialManager::OnQuit);
    D("Start: Initialization complete");
}

void TutorialManager::OnQuit() {
    D("OnQuit: Called");
    if (IsDone(Tutorial::ShopOpenTutorial)) return D("OnQuit: ShopOpenTutorial already done, no reset needed");

    D("OnQuit: Resetting the keys of the opening");
    // The door and the money go together. With the door alone removed, the player would begin
    // again with whatever was left of the pile.
    for (const std::string_view key : kOpeningKeys) Prefs::DeleteKey(key);
    // Written out at once, since the game may not run on after this.
    Prefs::Flush();
    D("OnQuit: Reset complete");
}

void TutorialManager::OnApplicationQuit() {
    D("OnApplicationQuit: tutorialNotFinished={0}", tutorialNotFinished);
    // Players who leave during the opening or the burger purchase of a resumed game are not
    // reported here unless the chain has been marked as running.
    if (!tutorialNotFinished) return;
    D("OnApplicationQuit: Sending tutorial_interrupted");
    EventManager::instance->TutorialEvent("tutorial_interrupted", 0, "");
}

// ---- Where to resume

void TutorialManager::CheckMustTutorials() {
    D("CheckMustTutorials: Checking which tutorial to start");
    D("CheckMustTutorials: dependentTutorials.Count={0}", dependentTutorials.size());
    // Leaves before anything else, so an empty list also skips the bounds of the open mall and the
    // lesson on the islands.
    if (dependentTutorials.empty()) return;

    LogProgress();
    ResumeChain();
    // Tests whether the optional holds a value, not whether that value is true. ResumeChain fills
    // it through SetRunning when it goes to the shops or straight to the helper; the opening,
    // burger and arrival branches leave it empty. Resuming at the arrival gives
    // tutorialNotFinished true and the marker false, while resuming at the door gives false for
    // both, so IsGraduated stays false either way.
    if (!tutorialNotFinishedAssigned) {
        tutorialNotFinished = !IsDone(Tutorial::ArrivalTutorial) && onArrival;
        tutorialNotFinishedAssigned = false;
        D("CheckMustTutorials: tutorialNotFinishedAssigned was null, set tutorialNotFinished={0}", tutorialNotFinished);
    }
    // Read after ResumeChain, which may just have saved this flag for a game cut short during the
    // ceremony.
    if (IsDone(Tutorial::ShopOpenTutorial)) {
        D("CheckMustTutorials: ShopOpenTutorial done, updating mall colliders");
        ShowMallOpen();
    }
    // Compared with >=, so a player who is already past that level still gets the lesson. At
    // levels 0 and 1 nothing happens.
    if (ProgressManager::instance->GetCurrentLevel() >= kMapLessonLevel && !IsDone(Tutorial::MapTutorial)) {
        D("CheckMustTutorials: Starting MapTutorial (level > 1)");
        // Hosted by the player's component, and independent of the chain: it may run beside the
        // step that ResumeChain started.
        StartRoutineOn(PlayerMovement::instance, TutorialRoutine(Tutorial::MapTutorial, SaveMethod::OnTheEnd));
    }
}

void TutorialManager::LogProgress() const {
    D("CheckMustTutorials: Ownership states - helper:{0}, first:{1}, second:{2}, burger:{3}, shopOpen:{4}",
      helperOwnership->OwnedProp(), firstOwnership->OwnedProp(), secondOwnership->OwnedProp(),
      burgerOwnership->OwnedProp(), shopOpenOwnership->OwnedProp());
    D("CheckMustTutorials: Tutorial done states - ShopOpen:{0}, Burger:{1}, Arrival:{2}, Buying:{3}, PizzaJob:{4}, "
      "SecondShop:{5}, FirstHelper:{6}",
      IsDone(Tutorial::ShopOpenTutorial), IsDone(Tutorial::BurgerTutorial), IsDone(Tutorial::ArrivalTutorial),
      IsDone(Tutorial::BuyingTutorial), IsDone(Tutorial::PizzaJobTutorial), IsDone(Tutorial::SecondShopTutorial),
      IsDone(Tutorial::FirstHelperTutorial));
}

// The first branch that fits wins, so the order follows the chain. Hiring is tested ahead of it: a
// player with all three shops and the helper's price in hand goes straight to the helper, even if
// an earlier flag was never saved.
void TutorialManager::ResumeChain() {
    if (CanHireAtOnce()) {
        D("CheckMustTutorials: BRANCH -> Starting First Helper Tutorial (special condition)");
        SetRunning(true);
        helperOwnership->node().SetActive(true);
        StartRoutine(HelperJobPrepare());
    } else if (IsDue(Tutorial::ShopOpenTutorial, shopOpenOwnership)) {
        D("CheckMustTutorials: BRANCH -> Starting ShopOpenTutorial");
        StartStep(Tutorial::ShopOpenTutorial);
    } else if (IsDue(Tutorial::BurgerTutorial, burgerOwnership)) {
        D("CheckMustTutorials: BRANCH -> Starting AfterShopOpen (BurgerTutorial)");
        ResumeAfterOpening();
    } else if (!IsDone(Tutorial::ArrivalTutorial)) {
        D("CheckMustTutorials: BRANCH -> Starting Arrival Tutorial");
        SpawnCustomerAt(OwnershipType::Hamburger);
        StartStep(Tutorial::ArrivalTutorial);
        // Read by CheckMustTutorials as soon as this returns, to tell this branch from the two
        // before it.
        onArrival = true;
    } else {
        ResumeShops();
    }
}

// Needs all three shops, a helper not yet hired, and the full price in hand. At a price of 80, 80
// is enough and 79 is not. The cheap ownership tests come first, so the price is worked out only
// when it matters.
bool TutorialManager::CanHireAtOnce() const {
    if (helperOwnership->OwnedProp()) return false;
    if (!firstOwnership->OwnedProp() || !secondOwnership->OwnedProp() || !burgerOwnership->OwnedProp()) return false;
    helperOwnership->GetOwnershipCost();  // a sleeping pad does not know its price yet
    return Money() >= static_cast<float>(helperOwnership->paymentPoint->needMoneyProp());
}

// A game killed during the ceremony has the door but not the flag, and every later pause would take the door away.
void TutorialManager::ResumeAfterOpening() {
    // StartSequence found the flag missing and so did not place the player, which is made up for
    // here. With the flag already saved, that placing is under way and nothing is left to do but
    // go on.
    if (!IsDone(Tutorial::ShopOpenTutorial)) {
        SaveManager::SaveTutorial(Tutorial::ShopOpenTutorial);
        SetPlayerPos();
    }
    StartRoutine(AfterShopOpen());
}

void TutorialManager::ResumeShops() {
    // Set for all branches at once; the one that finds nothing left to teach takes it back.
    SetRunning(true);
    if (IsDue(Tutorial::BuyingTutorial, firstOwnership)) {
        D("CheckMustTutorials: BRANCH -> Starting Buying Tutorial via PizzaJobPrepare");
        // Starts with the preparation, not the purchase itself.
        StartRoutine(PizzaJobPrepare());
    } else if (IsDue(Tutorial::PizzaJobTutorial, secondOwnership)) {
        // Asks about the chicken shop, not the pizza shop: once the chicken shop is owned, the
        // work that was to pay for it need not be taught.
        D("CheckMustTutorials: BRANCH -> Starting Pizza Job Tutorial");
        SpawnCustomerAt(OwnershipType::Pizza);
        StartRoutine(PizzaJobTutorial());
    } else if (IsDue(Tutorial::SecondShopTutorial, secondOwnership)) {
        D("CheckMustTutorials: BRANCH -> Starting Second Shop Tutorial via ChickenJobPrepare");
        StartRoutine(ChickenJobPrepare());
    } else if (!IsDue(Tutorial::FirstHelperTutorial, helperOwnership)) {
        D("CheckMustTutorials: BRANCH -> All tutorials done!");
        SetRunning(false);
        // With no lesson left to wake it, the helper's pad is woken here, whether it was bought or
        // its lesson was done without a purchase.
        helperOwnership->node().SetActive(true);
    } else {
        // Raises the balance to the allowance and never lowers it: 35 becomes 80, while 120 stays.
        // It depends on the chicken shop being owned, since the SecondShopTutorial flag can also
        // lead here by itself.
        if (secondOwnership->OwnedProp() && Money() < kHelperAllowance) {
            CurrencyManager::instance->SetCurrencyValue(CurrencyType::Money, kHelperAllowance);
        }
        D("CheckMustTutorials: BRANCH -> Starting First Helper Tutorial via HelperJobPrepare");
        StartRoutine(HelperJobPrepare());
    }
}

// Both fields are set together, so the marker is true whichever way the decision went. That lets
// IsGraduated tell a finished chain, (false, true), from one not yet decided.
void TutorialManager::SetRunning(bool running) {
    tutorialNotFinished = running;
    tutorialNotFinishedAssigned = true;
}

// ---- Running a step

bool TutorialManager::IsTutorialAlreadyDone(Tutorial tutorial) { return IsDone(tutorial); }

// Calling it again is harmless. A saved flag stops a finished step, and underWay_ stops one that
// is still running, whose flag may not be written until its end.
Routine TutorialManager::TutorialRoutine(Tutorial tutorial, SaveMethod saveMethod) {
    D("TutorialRoutine: Starting {0}, saveMethod={1}", tutorial, saveMethod);
    D("TutorialRoutine: Is {0} already done: {1}", tutorial, IsDone(tutorial));
    if (IsDone(tutorial)) co_return D("TutorialRoutine: {0} already done, skipping", tutorial);
    if (!underWay_.insert(tutorial).second) co_return;
    // Takes the step off the list however the routine is left, also when it is cut short and its
    // frame destroyed.
    const Finally leave([this, tutorial] { underWay_.erase(tutorial); });

    if (saveMethod == SaveMethod::AtTheBeginning) {
        D("TutorialRoutine: Saving {0} at beginning", tutorial);
        SaveManager::SaveTutorial(tutorial);
    }
    D("TutorialRoutine: Running the step of {0}", tutorial);
    // The exchange moves the routine out and leaves an empty one, since a routine can be run
    // through only once. What is awaited is a temporary, so the map entry may be touched
    // meanwhile.
    co_await std::exchange(tutorialRoutineDictionary.at(tutorial), {});
    D("TutorialRoutine: The step of {0} finished", tutorial);
    // Raised before a flag that is saved at the end, so a listener that asks IsTutorialAlreadyDone
    // about this step is still told no in that case.
    OnTutorialStepcomplete.Raise(tutorial);

    if (saveMethod == SaveMethod::OnTheEnd) {
        D("TutorialRoutine: Saving {0} at end", tutorial);
        SaveManager::SaveTutorial(tutorial);
    }
    D("TutorialRoutine: {0} COMPLETE, firing event", tutorial);
    Report(tutorial);
}

// Makes a fresh routine for each call instead of taking the one in the table, and does not look at
// underWay_. The saved flag is what stops a repeat, so with OnTheEnd a second call during the
// lesson would start it again.
Routine TutorialManager::FundTutorialRoutineStatic(SaveMethod saveMethod) {
    if (IsDone(Tutorial::FundTutorial)) co_return;
    if (saveMethod == SaveMethod::AtTheBeginning) SaveManager::SaveTutorial(Tutorial::FundTutorial);
    co_await FundTutorial();
    if (saveMethod == SaveMethod::OnTheEnd) SaveManager::SaveTutorial(Tutorial::FundTutorial);
    Report(Tutorial::FundTutorial);
}

// ---- Chairs

void TutorialManager::PairChairsWithBins() {
    const std::vector<Ref<Trash>> bins = Scene::FindAll<Trash>(Search::IncludeInactive);
    for (const Ref<Chair> chair : Scene::FindAll<Chair>(Search::IncludeInactive)) {
        // Inside the loop, so a mall without chairs needs no bin. NearestBin relies on it, because
        // the minimum of an empty range is undefined.
        Require(!bins.empty(), "a mall with tables needs a bin");
        // try_emplace leaves a pair set by the scene as it is, and makes validating twice
        // harmless.
        chairTrashDict.try_emplace(chair, NearestBin(*chair, bins));
    }
}

void TutorialManager::DirtyChairAssign(Ref<Chair> chair) {
    // The first chair is kept; later calls change nothing.
    if (!dirtyChair) dirtyChair = chair;
}

void TutorialManager::CleanedChairAssign(Ref<Chair> chair) {
    if (!cleanChair) cleanChair = chair;
}

void TutorialManager::OnChairDirtied(Chair& chair) {
    // Comes first so that dirtyChair is set before it is read below, and so that the first dirty
    // chair is remembered even when the lesson does not start.
    DirtyChairAssign(chair);
    // The lesson waits until the area has no chair available, and belongs to stage 0. With one
    // free chair left, nothing is taught.
    if (Chair::AvailableChairCount(chair.belongedArea) > 0 || Playerstats::instance->currentStage() != 0) return;
    // The first dirty chair may have been cleared long ago, and there is no teaching on a clean one.
    if (!dirtyChair->isDirty) dirtyChair = chair;
    TryCleanTutorial();
}

void TutorialManager::TryCleanTutorial() {
    D("TryCleanTutorial: Starting CleanTutorial");
    // May be reached many times; TutorialRoutine turns away a lesson that is done or running.
    StartStep(Tutorial::CleanTutorial);
}

// ---- What the steps share

std::optional<TutorialManager::Hint> TutorialManager::CurrentHint() const {
    // The newest hint wins. If A speaks and then B, B shows; when B ends, A shows again, and if A
    // ends first, B stays.
    return hints_.empty() ? std::nullopt : std::optional(hints_.back());
}

Node& TutorialManager::SpawnArrow(Vec3 position) {
    D("SpawnArrow: Spawning arrow at position ({0:F2}, {1:F2}, {2:F2})", position.x, position.y, position.z);
    // Recorded in arrows_ as it is spawned, which is what lets DestroyArrow recognise it.
    return *arrows_.emplace_back(PointingArrow::SpawnClearOfHud(position));
}

void TutorialManager::DestroyArrow(Ref<Node> arrow) {
    D("DestroyArrow: Destroying arrow {0}", arrow ? arrow->name : "");
    // Goes back to the pool only if it was still listed, so a second call for the same arrow does
    // not return it twice.
    if (std::erase(arrows_, arrow) > 0) Pool::instance->SendBack(arrow);
}

void TutorialManager::Show(Ref<Node> target, float transitionTime, float waitTime, std::function<bool()> holdUntil) {
    CameraManager::instance->SetShowTarget({.priority = Priority::VeryHigh,
                                            .target = target,
                                            .transitionTime = transitionTime,
                                            .waitTime = waitTime,
                                            .waitUntilCondition = std::move(holdUntil)});
}

double TutorialManager::Money() { return CurrencyManager::instance->GetCurrencyValue(CurrencyType::Money); }

void TutorialManager::SetPlayerPos() const {
    PlayerMovement::instance->node().SetPosition(afterShopPlayerPos->Position());
}

void TutorialManager::SetPlayerPosSoon() {
    // Delayed, unlike the direct call in ResumeAfterOpening.
    Invoke("SetPlayerPos", kPlayerPlacingDelay, [this] { SetPlayerPos(); });
}

void TutorialManager::SetMallColliders(bool afterOpen) const {
    mallColAfterOpen->SetActive(afterOpen);
    mallColBeforeOpen->SetActive(!afterOpen);
}

// Relies on the first renderer lying two levels below the decoration; moving it in the scene
// changes what ShowMallOpen hides.
Node& TutorialManager::CeremonyDecoration() const { return *_renderers.front()->node().Parent()->Parent(); }

void TutorialManager::ShowMallOpen() const {
    moneyStackGrid->SetActive(false);
    CeremonyDecoration().SetActive(false);
    SetMallColliders(true);
}

void TutorialManager::WriteLog(std::string_view message) { Log::Info("[TutorialManager] {}", message); }

}  // namespace mall
