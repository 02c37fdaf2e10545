// The machines of a drink counter. They work as those of a food counter do, but serve onto a DrinkStation's tray.
// Each takes the nearest station above it unless it is given one.
#pragma once

#include "shops/food/cash_register_task_fix.h"
#include "shops/food/drink_fill_task_fix.h"

namespace mall {

class DrinkStation;

class DrinkCashRegisterTaskFix final : public CashRegisterTaskFix {
public:
    Ref<DrinkStation> drinkStation;

    void OnValidate() override;

private:
    Ref<Customer> customer() const override;
    void OnReceiptSpawned(Ref<Node> receipt) override;
    void OnTakeReceipt(Ref<Customer> customer) override;
    std::vector<Ref<Customer>> GetCustomerList(Ref<Customer> customer) const override;
    Job CustomerToTray(Ref<Customer> customer) override;
};

// Its own node bobs while the player stands at it.
class CoffeeDrinkFillTaskFix : public DrinkFillTaskFix {
public:
    Ref<DrinkStation> drinkStation;

    void OnTaskEnter() override { bob_.Start(node()); }
    void OnTaskExit() override { bob_.Stop(); }
    void OnTaskComplete() override;

    void OnValidate() override;

private:
    void OnCokeReady(Ref<Node> coke) override;

    MachineBob bob_;
};

// The pearls pour in as the drink begins to fizz.
class BobaDrinkTaskFix final : public CoffeeDrinkFillTaskFix {
public:
    // Blend shape 0 is the pearls.
    Ref<MeshRenderer> bobaSkinnedMeshRenderer;

    void OnTaskReady() override;

private:
    void PlayParticles() override;
};

// A display case, whose cover opens during the first half of the task. Then a donut of any flavour jumps out.
class DonutTaskFix final : public TaskFixObject {
public:
    Ref<DrinkStation> drinkStation;
    // Blend shape 0 opens the cover.
    Ref<MeshRenderer> glassRenderer;
    // Where the donut comes out, and where it lands.
    Ref<Node> donutPoint;
    Ref<Node> donutTrayPoint;

    void OnTaskReady() override;
    void OnTaskProgress(float progress) override;

    void OnValidate() override;
    void OnDestroy() override;

private:
    void GiveDonut();
    void OnTakeDonut();

    bool givenDonut_ = false;
    Ref<Node> donut_;  // while in flight; after that it is the tray's
};

}  // namespace mall
