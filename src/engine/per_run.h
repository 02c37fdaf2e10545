// Static state that lasts for one run of the game: made on first use, and dropped, latest first, when the engine
// ends. That is what lets one process quit and launch again from a clean slate.
//
//     static inline PerRun<std::vector<Ref<Chair>>> chairs;
//     static inline PerRun<float> lastSpawnedTime{-1.0f};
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
    constexpr PerRun() : make_([](const T*) { return std::make_unique<T>(); }) {}
    explicit PerRun(T initial)
        : initial_(std::make_unique<T>(std::move(initial))),
          make_([](const T* from) { return std::make_unique<T>(*from); }) {}

    T& operator*() const {
        if (!value_) {
            value_ = make_(initial_.get());
            detail::AtEndOfRun([this] { value_.reset(); });
        }
        return *value_;
    }
    T* operator->() const { return &**this; }

private:
    std::unique_ptr<T> initial_;
    std::unique_ptr<T> (*make_)(const T* initial);
    mutable std::unique_ptr<T> value_;
};

}  // namespace mall
