/*
 * Waits for the remote config service to appear, then has every ready signal pass the remote
 * switch on to the kit.
 */
#include "services/metica_switch.h"

#include "engine/scene/scene.h"
#include "kit/zav_kit.h"
#include "services/vezo_razuvu_durezi.h"

namespace mall {
namespace {

// 120 tries half a second apart wait about a minute; after that the kit's setting is left as it
// was.
constexpr int kMostAttempts = 120;
constexpr float kSecondsBetweenAttempts = 0.5f;

}  // namespace

void MeticaSwitch::Bootstrap() { Scene::PersistentRoot().AddChild("MeticaSwitch").Add<MeticaSwitch>(); }

// The kit is started later, by the loading scene.
Routine MeticaSwitch::FollowRemoteConfig() {
    for (int attempt = 0; attempt < kMostAttempts; ++attempt) {
        if (VezoRazuvuDurezi::Service()) {
            VezoRazuvuDurezi::AddReadyListener(this, Apply);
            co_return;
        }
        co_await WaitSeconds(kSecondsBetweenAttempts);
    }
}

void MeticaSwitch::Apply() { kit::ZavKit::SetMeticaEnabled(VezoRazuvuDurezi::GetBool(RemoteKey, true)); }

}  // namespace mall
