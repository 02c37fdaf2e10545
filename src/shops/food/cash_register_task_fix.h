// The register of a food counter, where the money is made. Its receipt flies to the tray; as it lands the customer
// pays, steps aside to the tray, and is handed that once it is full.
#pragma once

#include <string>
#include <vector>

#include "shops/food/serving.h"

namespace mall {

class Customer;
class WaitingLine;

class CashRegisterTaskFix : public TaskFixObject {
public:
    // Optional: scrubbed through the state by the task's progress.
    Ref<Animator> taskAnimator;
    AnimatorId CashRegister = "CashRegister";
    // Where the receipt comes out, and where it lands.
    Ref<Node> receiptTransformRef;
    Ref<Node> receiptTrayTransformRef;
    // Optional: the paper that shows while the task is open.
    Ref<Node> receiptObject;
    // Where the customer waits for the tray, and what it faces.
    Ref<Node> customerTrayPoint;
    Ref<Node> customerTrayLookAt;
    // The nearest one above the register unless set. The register of a drink counter has none.
    Ref<FoodStation> foodStationForReadyTray;

    void OnTaskReady() override;
    void OnTaskProgress(float progress) override;
    void OnTaskComplete() override;
    bool IsCashRegister() const override { return true; }

    void OnValidate() override;

protected:
    // The one being served.
    virtual Ref<Customer> customer() const;
    // These two come together, as the receipt lands.
    virtual void OnReceiptSpawned(Ref<Node> receipt);
    virtual void OnTakeReceipt(Ref<Customer> customer);
    // Those who have a reason to stand near the tray.
    virtual std::vector<Ref<Customer>> GetCustomerList(Ref<Customer> customer) const;
    // The station does not cancel it: it ends with the hand-over, or with the customer.
    virtual Job CustomerToTray(Ref<Customer> customer);

    // In that order, each once, and without those who are gone.
    static std::vector<Ref<Customer>> ListCustomers(Ref<Customer> served, const WaitingLine& line,
                                                    Ref<Customer> cached);
    // The one who paid, unless it has strayed from the counter: then the one being served now.
    Ref<Customer> RecipientOfTray(Ref<Customer> payer) const;

private:
    void BringBackFromPool(Customer& customer) const;
    void ClearTrayPoint(Ref<Customer> customer) const;
    void HandOverTray(Ref<Customer> customer) const;
    void DropOrder(Ref<Customer> customer) const;
};

// Its keys go down and up three times in the course of the task.
class PCRegisterTaskFix final : public CashRegisterTaskFix {
public:
    // Optional; the keys are its first two blend shapes.
    Ref<MeshRenderer> pc;
    std::string CashRegisterKey = "CashRegister";

    void OnTaskProgress(float progress) override;
    void Start() override { CashRegister = CashRegisterKey; }
};

// Its own node bobs while the player stands at it.
class ChickenCashRegisterTaskFix final : public CashRegisterTaskFix {
public:
    std::string CashRegisterAnimKey = "CashRegister";

    void OnTaskEnter() override { bob_.Start(node()); }
    void OnTaskExit() override { bob_.Stop(); }
    void OnTaskComplete() override;
    void Start() override { CashRegister = CashRegisterAnimKey; }

private:
    MachineBob bob_;
};

}  // namespace mall
