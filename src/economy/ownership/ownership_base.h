// One buyable thing of a map: a shop, a helper, a door, or an upgrade level of a station.
//
// Its first child is the pad to pay on. It goes from hidden (pad off, scale zero) to revealed, once what it requires
// is owned, to owned, which hides the pad again and switches its connections. Its own node stays active throughout.
// Only the chosen option and the amount paid so far are saved; all else is worked out again at the start of the scene.
#pragma once

#include <string>
#include <vector>

#include "core/database/database_controller.h"
#include "core/kinds/ownership_type.h"
#include "core/kinds/popup_type.h"
#include "core/kinds/sound_types.h"
#include "core/kinds/tutorial.h"
#include "economy/ownership/ownership_connection.h"
#include "engine/event.h"
#include "engine/text/ordered_map.h"

namespace mall {

class Area;
class OwnershipPayment;
class ProgressConnection;

class OwnershipBase : public Component, public IDatabaseEntry {
public:
    // As the running scene knows it: false until the first frame, and true already while an option is being chosen.
    bool Owned = false;

    OwnershipType ownershipType = OwnershipType::Null;
    // The levels of one station share their id and index.
    std::string ownershipID;
    std::string index = "1";
    int level = 1;
    bool isHelper = false;
    bool NoRemoveAtPrestige = false;
    int extraExp = 0;

    Ref<Area> AttachedArea;
    // Buying level 1 puts customers straight into the area's line.
    bool spawnCustomer = false;
    int spawnCustomerCount = 1;

    // The pad shows once all of these are owned. A required lesson takes their place, and a level gate that of both.
    std::vector<Ref<OwnershipBase>> ownershipRequirements;
    Tutorial requiredTutorial = Tutorial::None;
    Ref<ProgressConnection> progressConnection;
    // Seconds by which the restore and the first requirement check are put off.
    float delay = 0;
    bool dontShowWithCamera = false;
    bool dontAddToCompass = false;

    std::vector<OwnershipConnection> connections;
    // What follows a purchase, and never a restore.
    SoundTypes exceptionSound = SoundTypes::Ownership_Buy;
    std::vector<Tutorial> tutorialTriggerList;
    std::vector<PopupType> popupTriggerList;
    Event<> OnOwnershipBought;
    Event<> OnOwnershipBoughtSceneEvent;

    // Found when the scene is validated, unless set.
    Ref<OwnershipPayment> paymentPoint;
    Ref<DatabaseEntryProvider> databaseEntryProvider;
    bool enableDebugLogs = false;

    // "burger1_2": the key of the saved state, the table row and the remote price.
    std::string GetOwnershipID() const;
    // As saved: 0 if not bought, else the number of the chosen option. A plain ownership has just the one.
    int StoredValue() const;
    bool OwnedProp() const { return StoredValue() > 0; }
    bool IsUpgrade() const { return level > 1; }
    bool IsLowerLevelOf(const OwnershipBase& other) const;
    bool HasProgressConnection() const { return static_cast<bool>(progressConnection); }
    bool IsCheckDone() const { return checkIsDone_; }
    bool IsPaymentPointActive() const;
    // Once loaded, the price holds for as long as the scene lives. 0 while there is none.
    float GetOwnershipCost();

    void AddRequiredOwnership(Ref<OwnershipBase> required) { ownershipRequirements.push_back(required); }
    // Without an area, takes the scene's first of the same type.
    void FindAttachedArea();

    void CheckRequirements();
    // The first reveal is presented by the camera.
    void EnablePaymentPoint();
    void SetCameraShowed() { cameraShowed_ = true; }
    void EnableChild();
    void DisablePaymentPoint();
    void ApplyConnectionAt(int connectionIndex);

    // The two halves of a purchase. To buy, call OwnershipManager::SetOwnershipUnlocked.
    virtual void OwnershipPaid(bool isUpgrade);
    virtual void UnlockOwnership(bool isJustBought);

    void LoadDatabaseProperties(const std::string& databaseId, const std::string& entryId) override;

    void OnValidate() override;
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

protected:
    // The steps of an unlock.
    void TakeOwnership(bool isJustBought);
    void OnOwnershipBoughtCallback(SoundTypes sound);
    void GrantExperience() const;
    void CountForDailyQuests();

private:
    Routine CheckAtStart();
    void WatchRequirements();
    bool AreRequirementsMet() const;
    void SetCost(int price);
    Job SpawnInstantCustomers();
    void TriggerPopups();
    void TriggerTutorials();
    void Debug(std::string_view line) const;

    bool costLoaded_ = false;
    bool checkIsDone_ = false;
    bool cameraShowed_ = false;
};

struct OwnershipIndexData {
    OrderedMap<std::string, OwnershipType> ownershipDictionary;

    // -1 for a key that is absent.
    int GetIndex(const std::string& key) const;
    // Conveyor for a key that is absent.
    OwnershipType GetOwnershipType(const std::string& key) const;
};

}  // namespace mall
