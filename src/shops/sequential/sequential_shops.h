// The women's and the luxury shops. No class is tied to an ownership type: the scene says which an area serves.
#pragma once

#include "shops/sequential/sequential_task_station.h"
#include "world/areas/area.h"

namespace mall {

// Needs two or more stations, of which its levels usually show one.
class PeriodicSpawnerArea : public TaskHavingArea, public IPeriodicSpawnerArea {};

// Its customers leave twice as happy.
class WomensShopStation : public SequentialTaskStation {};

class MakeUpArea final : public PeriodicSpawnerArea {};
class MakeUpStation final : public WomensShopStation {};
class LingerieArea final : public PeriodicSpawnerArea {};
class LingerieStation final : public WomensShopStation {};
class BeautyArea final : public PeriodicSpawnerArea {};
class BeautyStation final : public WomensShopStation {};

class WatchArea final : public PeriodicSpawnerArea {};
class WatchStation final : public SequentialTaskStation {};
class SwimSuitArea final : public PeriodicSpawnerArea {};
class SwimSuitStation final : public SequentialTaskStation {};
class SurfArea final : public PeriodicSpawnerArea {};
class SurfStation final : public SequentialTaskStation {};
class SunglassesArea final : public PeriodicSpawnerArea {};
class SunglassesStation final : public SequentialTaskStation {};
class NecklaceArea final : public PeriodicSpawnerArea {};
class NecklaceStation final : public SequentialTaskStation {};
class HatArea final : public PeriodicSpawnerArea {};
class HatStation final : public SequentialTaskStation {};
class DiveArea final : public PeriodicSpawnerArea {};
class DiveStation final : public SequentialTaskStation {};
class BagArea final : public PeriodicSpawnerArea {};
class BagStation final : public SequentialTaskStation {};

}  // namespace mall
