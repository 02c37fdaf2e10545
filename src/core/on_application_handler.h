// Turns the application's notices into ordered chains, and flushes the save after them. One for each map.
//
// A notice runs its Begin, normal and End chain in turn, so that one member can prepare before all the others and
// sum up after them. An exception ends the notice, flush included. Members leave the chains when they are destroyed.
//
//     OnApplicationHandler::Instance()->AddEvents(this, &Pile::Save, &Pile::Save);
#pragma once

#include <array>
#include <string_view>
#include <type_traits>

#include "core/singletons.h"
#include "engine/event.h"

namespace mall {

class OnApplicationHandler final : public SceneDependentSingleton<OnApplicationHandler> {
public:
    template <class Owner>
    using Callback = void (Owner::*)();
    // Not deduced, so that it may be null.
    template <class Owner>
    using OptionalCallback = std::type_identity_t<Callback<Owner>>;

    Event<> OnApplicationPauseBeginEvent, OnApplicationPauseEvent, OnApplicationPauseEndEvent;
    Event<> OnApplicationQuitBeginEvent, OnApplicationQuitEvent, OnApplicationQuitEndEvent;
    Event<> OnApplicationFocusBeginEvent, OnApplicationFocusEvent, OnApplicationFocusEndEvent;

    template <class Owner>
    void AddBeginEvents(Owner* owner, OptionalCallback<Owner> pause, OptionalCallback<Owner> quit,
                        OptionalCallback<Owner> focus = nullptr) {
        Join(OnApplicationPauseBeginEvent, owner, pause);
        Join(OnApplicationQuitBeginEvent, owner, quit);
        Join(OnApplicationFocusBeginEvent, owner, focus);
    }

    template <class Owner>
    void AddEvents(Owner* owner, OptionalCallback<Owner> pause, OptionalCallback<Owner> quit,
                   OptionalCallback<Owner> focus = nullptr) {
        Join(OnApplicationPauseEvent, owner, pause);
        Join(OnApplicationQuitEvent, owner, quit);
        Join(OnApplicationFocusEvent, owner, focus);
    }

    template <class Owner>
    void AddEndEvents(Owner* owner, OptionalCallback<Owner> pause, OptionalCallback<Owner> quit,
                      OptionalCallback<Owner> focus = nullptr) {
        Join(OnApplicationPauseEndEvent, owner, pause);
        Join(OnApplicationQuitEndEvent, owner, quit);
        Join(OnApplicationFocusEndEvent, owner, focus);
    }

    // Takes each callback out of all three chains of its notice.
    template <class Owner>
    void RemoveEvents(Owner* owner, OptionalCallback<Owner> pause, OptionalCallback<Owner> quit,
                      OptionalCallback<Owner> focus = nullptr) {
        Leave(PauseChains(), owner, pause);
        Leave(QuitChains(), owner, quit);
        Leave(FocusChains(), owner, focus);
    }

    // Runs the pause chains now, however young the scene is.
    void EmulateOnApplicationPause(bool playerPrefSave);

    // Flushes the save, unless it did so less than 0.2 s of real time ago.
    static void SaveNow(std::string_view reason);

    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    using Chains = std::array<Event<>*, 3>;

    Chains PauseChains();
    Chains QuitChains();
    Chains FocusChains();
    static void Run(Chains chains);

    template <class Owner>
    static void Join(Event<>& chain, Owner* owner, Callback<Owner> callback) {
        if (callback) chain.Add(owner, callback);
    }

    template <class Owner>
    static void Leave(Chains chains, Owner* owner, Callback<Owner> callback) {
        if (!callback) return;
        for (Event<>* chain : chains) chain->Remove(owner, callback);
    }
};

}  // namespace mall
