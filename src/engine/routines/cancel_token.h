// Cancellation for Jobs. A token is only ever polled: a wait that was given one throws Cancelled at its next turn.
#pragma once

#include <memory>

#include "engine/ref.h"

namespace mall {

// The default token is never cancelled.
class CancelToken {
public:
    CancelToken() = default;

    // Cancelled once the object is destroyed.
    static CancelToken WhenDestroyed(Ref<Object> object);

    bool IsCancelled() const;
    void ThrowIfCancelled() const;

private:
    friend class CancelSource;
    struct State;

    std::shared_ptr<State> state_;
};

// Copies share one state. To start over, assign a new source; dropping one does not cancel it.
class CancelSource {
public:
    CancelSource();

    // A source that is also cancelled with either token.
    static CancelSource Linked(CancelToken first, CancelToken second = {});

    void Cancel();
    bool IsCancelled() const { return token_.IsCancelled(); }
    CancelToken Token() const { return token_; }

private:
    CancelToken token_;
};

}  // namespace mall
