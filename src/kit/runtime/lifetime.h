// Ties callbacks that cannot be cancelled, such as scheduled calls and server answers, to their owner. Hold one as a
// member and hand out only what Guard returns: it does nothing once the owner is gone or has called Revoke.
#pragma once

#include <memory>
#include <utility>

namespace mall::kit {

class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    template <class Callback>
    auto Guard(Callback callback) const {
        return [alive = std::weak_ptr(token_), callback = std::move(callback)](auto&&... arguments) {
            if (!alive.expired()) callback(std::forward<decltype(arguments)>(arguments)...);
        };
    }

    // Silences the callbacks guarded so far; later ones are not affected.
    void Revoke() { token_ = std::make_shared<Token>(); }

private:
    struct Token {};
    std::shared_ptr<Token> token_ = std::make_shared<Token>();
};

}  // namespace mall::kit
