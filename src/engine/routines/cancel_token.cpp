/*
 * Cancellation is pulled: a source sets a flag in the state its tokens share, and IsCancelled
 * looks at that flag, at the watched object and at the linked tokens each time it is asked.
 */
#include "engine/routines/cancel_token.h"

#include <optional>

#include "engine/errors.h"

namespace mall {

struct CancelToken::State {
    bool cancelled = false;
    std::optional<Ref<Object>> lifetime;
    CancelToken linked[2];
};

CancelToken CancelToken::WhenDestroyed(Ref<Object> object) {
    CancelToken token;
    token.state_ = std::make_shared<State>(State{.lifetime = object});
    return token;
}

bool CancelToken::IsCancelled() const {
    if (!state_) return false;
    const auto& [cancelled, lifetime, linked] = *state_;
    // An engaged lifetime whose Ref tests empty counts as over, so WhenDestroyed given an empty
    // Ref yields a token that is cancelled from the start.
    const bool lifetimeIsOver = lifetime && (!*lifetime || (*lifetime)->IsBeingDestroyed());
    return cancelled || lifetimeIsOver || linked[0].IsCancelled() || linked[1].IsCancelled();
}

void CancelToken::ThrowIfCancelled() const {
    if (IsCancelled()) throw Cancelled{};
}

CancelSource::CancelSource() { token_.state_ = std::make_shared<CancelToken::State>(); }

CancelSource CancelSource::Linked(CancelToken first, CancelToken second) {
    CancelSource source;
    *source.token_.state_ = {.linked = {std::move(first), std::move(second)}};
    return source;
}

void CancelSource::Cancel() { token_.state_->cancelled = true; }

}  // namespace mall
