// Static state that lasts for one run of the game: made on first use, and dropped, latest first, when the engine
// ends. That is what lets one process quit and launch again from a clean slate.
//
//     static inline PerRun<std::vector<Ref<Chair>>> chairs;
//     static inline PerRun<float> lastSpawnedTime{-1.0f};
//
// Only the end of a run drops the state. A process that ends in the middle of one, through exit() from wherever, leaves
// it to the operating system: static destructors run in no order that suits a run, and what one of them would drop
// may still be needed by the drop of another (a routine's last step that reaches into a component already freed).
#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace mall {

namespace detail {
void AtEndOfRun(std::function<void()> drop);
void EndRun();
}  // namespace detail

template <class T>
class PerRun {
public:
    constexpr PerRun() : make_([](const T*) { return new T(); }) {}
    explicit PerRun(T initial)
        : initial_(std::make_unique<T>(std::move(initial))), make_([](const T* from) { return new T(*from); }) {}
    PerRun(const PerRun&) = delete;
    PerRun& operator=(const PerRun&) = delete;
    // Leaves the value alone: see above.
    ~PerRun() = default;

    T& operator*() const {
        if (!value_) {
            value_ = make_(initial_.get());
            detail::AtEndOfRun([this] { delete std::exchange(value_, nullptr); });
        }
        return *value_;
    }
    T* operator->() const { return &**this; }

private:
    std::unique_ptr<T> initial_;
    T* (*make_)(const T* initial);
    mutable T* value_ = nullptr;
};

}  // namespace mall
