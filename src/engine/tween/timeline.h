// The clockwork behind a Tween handle. Only the tween files include this.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/tween.h"

namespace mall::detail {

// A clock that runs through a delay and then one or more legs. Derived classes show a point of a leg.
class Timeline {
public:
    struct Handler {
        Ref<Object> owner;
        Tween::Callback callback;

        void Run();
    };

    Timeline(Ref<Object> owner, float legSeconds);
    virtual ~Timeline() = default;

    Ref<Object> target;
    Ref<Object> link;
    std::string id;

    float duration;  // of one leg
    float delay = 0;
    int legs = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    float overshoot = kDefaultOvershoot;
    Curve curve;  // replaces the ease unless empty
    float timeScale = 1;

    bool relative = false;
    bool speedBased = false;
    bool unscaled = false;
    bool autoKill = true;
    bool playing = true;
    bool backwards = false;
    bool nested = false;  // a sequence moves it

    Handler onStart, onUpdate, onComplete, onKill;

    bool IsAlive() const;
    bool IsComplete() const { return complete_; }
    // Without the delay; infinite for an endless tween.
    double Length() const;

    void Advance(float seconds);
    // `position` counts from the end of the delay.
    void Seek(double position, Callbacks callbacks);
    void Rewind();
    void Complete(Callbacks callbacks);
    void Kill(Callbacks callbacks);

    virtual void PlayFromEnd() {}
    virtual void PlayFrom(Vec4 start) {}
    // Drops the closures of a dead tween, which may hold its own handle.
    virtual void Release();

protected:
    // Once, before the first Show.
    virtual void Begin() {}
    // `progress` is eased, and runs backwards on the odd legs of a yo-yo.
    virtual void Show(int leg, float progress, Callbacks callbacks) {}

private:
    void Start(Callbacks callbacks);
    void ShowPosition(Callbacks callbacks);
    void Finish(Callbacks callbacks);
    template <class Step>
    void DieIfThrows(Step step);

    Ref<Object> owner_;
    double position_ = 0;
    float waited_ = 0;
    bool started_ = false;
    bool complete_ = false;
    bool killed_ = false;
};

// Carries one value from where it is to where it should be.
class ValueTimeline final : public Timeline {
public:
    struct Property {
        std::function<Vec4()> read;
        std::function<void(Vec4 from, Vec4 to, float progress)> show;
        // The length of the way, for a tween that is given a speed.
        float (*measure)(Vec4 from, Vec4 to) = [](Vec4 from, Vec4 to) { return glm::distance(from, to); };
        // `to` is an amount that `show` applies to `from`, so the tween is relative by nature.
        bool endIsAmount = false;
    };

    ValueTimeline(Ref<Object> owner, Property property, Vec4 to, float seconds)
        : Timeline(owner, seconds), property_(std::move(property)), to_(to) {}

    void PlayFromEnd() override;
    void PlayFrom(Vec4 start) override;
    void Release() override;

private:
    void Begin() override;
    void Show(int leg, float progress, Callbacks callbacks) override;

    Property property_;
    Vec4 from_;
    Vec4 to_;
    bool startIsGiven_ = false;
};

// Moves other timelines, each from its own point of the leg.
class SequenceTimeline final : public Timeline {
public:
    explicit SequenceTimeline(Ref<Object> owner);

    // Where Sequence::Join puts a tween.
    float lastAppendedAt = 0;

    void Insert(float at, std::shared_ptr<Timeline> child);
    void Release() override;

private:
    struct Entry {
        float start;
        std::shared_ptr<Timeline> child;
        bool reached = false;
    };

    void Show(int leg, float progress, Callbacks callbacks) override;
    void ShowTime(float time, Callbacks callbacks);
    void TakeBackAfter(float time);

    std::vector<Entry> entries_;  // by start
    int leg_ = 0;
};

}  // namespace mall::detail
