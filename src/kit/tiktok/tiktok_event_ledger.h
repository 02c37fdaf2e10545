// What the TikTok module remembers for the whole install. A view of a store, which must outlive it.
#pragma once

#include "kit/runtime/key_value_store.h"

namespace mall::kit {

class TikTokEventLedger {
public:
    explicit TikTokEventLedger(IZavKeyValueStore& store) : store_(store) {}

    bool ModuleEnabled() const;
    // Says whether that changed anything.
    bool SetModuleEnabled(bool enabled);

    bool TutorialSent() const;
    void MarkTutorialSent();

private:
    IZavKeyValueStore& store_;
};

}  // namespace mall::kit
