// A list of handlers, called in the order they were added.
//
// Every handler has an owner and goes with it, so nobody has to unsubscribe just to stay safe. The list may be changed,
// or the event destroyed, while it is raised: a handler removed meanwhile is skipped, one added waits for the next
// time. A handler may leave out the arguments.
//
//     task->OnTaskComplete.Add(this, &Station::CheckIsSuccess);
//     button.onClick.Add(panel, [panel] { panel->Close(); });
#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/errors.h"
#include "engine/ref.h"

namespace mall {

namespace detail {

// The bits of a pointer to member function; all zero for any other handler.
using MethodKey = std::array<std::byte, sizeof(void (Object::*)())>;

template <class Method>
MethodKey KeyOf(Method method) {
    MethodKey key{};
    std::memcpy(key.data(), &method, sizeof method);
    return key;
}

struct Listener {
    Ref<Object> owner;
    MethodKey method{};

    bool IsLive() const { return static_cast<bool>(owner); }
};

}  // namespace detail

// Names one added handler. Dropping it leaves the handler in place.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::weak_ptr<detail::Listener> listener) : listener_(std::move(listener)) {}

    void Remove() const {
        if (auto listener = listener_.lock()) listener->owner = nullptr;
    }

private:
    std::weak_ptr<detail::Listener> listener_;
};

// Removes its handler when it goes out of scope: the way for a coroutine to listen for as long as it runs.
class [[nodiscard]] ScopedSubscription {
public:
    ScopedSubscription(Subscription subscription) : subscription_(std::move(subscription)) {}
    ScopedSubscription(const ScopedSubscription&) = delete;
    ScopedSubscription& operator=(const ScopedSubscription&) = delete;
    ~ScopedSubscription() { subscription_.Remove(); }

private:
    Subscription subscription_;
};

template <class... Args>
class Event {
public:
    template <class Owner, class Method>
    Subscription Add(std::type_identity_t<Ref<Owner>> owner, Method Owner::* method) {
        auto call = [owner, method](Args... args) {
            if constexpr (std::is_invocable_v<Method Owner::*, Owner&, Args&...>) {
                ((*owner).*method)(args...);
            } else {
                ((*owner).*method)();
            }
        };
        return Append({{owner.template As<Object>(), detail::KeyOf(method)}, call});
    }

    template <class Callback>
        requires(!std::is_member_pointer_v<Callback>)
    Subscription Add(Ref<Object> owner, Callback callback) {
        if constexpr (std::is_invocable_v<Callback&, Args&...>) {
            return Append({{owner}, [callback](Args... args) mutable { callback(args...); }});
        } else {
            return Append({{owner}, [callback](Args...) mutable { callback(); }});
        }
    }

    // Removes the last handler added with this owner and method, if there is one.
    template <class Owner, class Method>
    void Remove(std::type_identity_t<Ref<Owner>> owner, Method Owner::* method) {
        if (!handlers_) return;
        const auto match = std::find_if(handlers_->rbegin(), handlers_->rend(), [&](const auto& handler) {
            return handler->owner == owner && handler->method == detail::KeyOf(method);
        });
        if (match != handlers_->rend()) (*match)->owner = nullptr;
    }

    void RemoveAll(Ref<Object> owner) {
        ForEachLive([&](Handler& handler) {
            if (handler.owner == owner) handler.owner = nullptr;
        });
    }

    void Clear() {
        ForEachLive([](Handler& handler) { handler.owner = nullptr; });
        handlers_.reset();
    }

    int Count() const {
        int count = 0;
        ForEachLive([&](Handler&) { ++count; });
        return count;
    }

    // An exception ends only the handler it came from.
    void Raise(Args... args) const {
        ForEachLive([&](Handler& handler) { Guarded([&] { handler.call(args...); }); });
    }

    // The first exception skips the remaining handlers and reaches the caller.
    void RaiseUnguarded(Args... args) const {
        ForEachLive([&](Handler& handler) { handler.call(args...); });
    }

private:
    struct Handler : detail::Listener {
        std::function<void(Args...)> call;
    };
    using Handlers = std::vector<std::shared_ptr<Handler>>;

    // A list is never edited once made: a raise in progress holds on to the one it began with.
    Subscription Append(Handler handler) {
        auto handlers = std::make_shared<Handlers>();
        if (handlers_) *handlers = *handlers_;
        std::erase_if(*handlers, [](const auto& kept) { return !kept->IsLive(); });
        handlers->push_back(std::make_shared<Handler>(std::move(handler)));
        handlers_ = handlers;
        return Subscription(handlers->back());
    }

    template <class Visit>
    void ForEachLive(Visit visit) const {
        const auto handlers = handlers_;
        if (!handlers) return;
        for (const auto& handler : *handlers) {
            if (handler->IsLive()) visit(*handler);
        }
    }

    std::shared_ptr<const Handlers> handlers_;
};

}  // namespace mall
