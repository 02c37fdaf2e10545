/*
 * Keeps the enabled lightings in the order they were enabled, so disabling the newest brings back
 * the one enabled before it.
 */
#include "engine/graphics/lighting.h"

#include <vector>

#include "engine/per_run.h"

namespace mall {
namespace {

PerRun<std::vector<Ref<SceneLighting>>> enabledLightings;

}  // namespace

Lighting Lighting::Current() { return enabledLightings->empty() ? Lighting{} : enabledLightings->back()->lighting; }

void SceneLighting::OnEnable() { enabledLightings->push_back(this); }

void SceneLighting::OnDisable() { std::erase(*enabledLightings, Ref(this)); }

}  // namespace mall
