/*
 * Runs the player frame by frame: Step clears panels, notices a new map, then either picks an
 * errand or pursues the one in hand. Decide takes the errand of least reluctance from the finder,
 * and Pursue walks there and waits until it is done or takes too long. What is remembered about
 * places carries over from one decision to the next, and Rest is the common way back to having no
 * errand.
 */
#include "playtest/autoplay/auto_player.h"

#include <limits>

#include "economy/map_registry.h"
#include "economy/maps/next_stage_changer.h"
#include "engine/physics/collider.h"
#include "engine/time.h"
#include "player/player_movement.h"

namespace mall {
namespace {

// One task often opens the next, a moment later and a step away.
constexpr double kSecondsToLookAround = 0.45;

constexpr float kLongestWalk = 45;
constexpr float kLongestStay = 6;
constexpr double kShunSeconds = 8;

// What an errand is worth, in metres of walking. Waiting adds to it, so that no far corner is left out for good.
constexpr float kMetresPerUrgency = 60;
constexpr float kMetresPerSecondWaited = 0.4f;
constexpr float kMetresPerMetreClimbed = 4;
constexpr double kForgetSeconds = 20;

// A shelf or a bin notices the player in a trigger some way in front of it.
Vec3 WhereToStand(const Node& place) {
    const Ref<Collider> collider = place.Get<Collider>();
    return collider && collider->isTrigger ? place.TransformPoint(Flattened(collider->Center())) : place.Position();
}

}  // namespace

void AutoPlayer::Step() {
    // While a stage load is pending, this runs on each Step and keeps pushing decideAt_ ahead, so
    // no errand is chosen meanwhile.
    if (const auto exit = NextStageChanger::instance; exit && exit->IsStageLoadRequested()) {
        hasTriedExit_ = true;
        Rest();
    }
    if (!ClearScreen()) return;
    NoticeNewMap();
    if (!errand_ && Time::Now() >= decideAt_) Decide();
    if (errand_) Pursue();
}

bool AutoPlayer::StepTowards(Vec3 goal) { return ClearScreen() && walker_.WalkTo(goal); }

void AutoPlayer::StepTowardsPrestige() {
    const std::string island = "Visit " + MapRegistry::Current()->displayName;
    panels_.Step({"ConfirmPrestige", "Prestige", island, "Map"});
}

void AutoPlayer::Rest() {
    walker_.LetGo();
    errand_.reset();
    secondsWalked_ = secondsStood_ = 0;
    decideAt_ = Time::Now() + kSecondsToLookAround;
}

// True if there is nothing in the way.
bool AutoPlayer::ClearScreen() {
    if (Walker::CanSteer()) {
        panels_.OnClear();
        return true;
    }
    walker_.LetGo();
    panels_.Step();
    return false;
}

void AutoPlayer::NoticeNewMap() {
    // A different player object marks a new map. The finder and the memories refer to the old
    // scene's objects, so they are replaced before Decide can use them. The first Step comes
    // through here too, which is what creates the finder.
    if (player_ == PlayerMovement::instance) return;
    player_ = PlayerMovement::instance;
    finder_.emplace();
    memories_.clear();
    hasTriedExit_ = false;
    Rest();
}

void AutoPlayer::Decide() {
    // Also sets the next look, so that finding nothing is followed by another try 0.45 seconds
    // later.
    Rest();
    float least = std::numeric_limits<float>::infinity();
    for (Errand& errand : finder_->Find(buys, takesExit && !hasTriedExit_)) {
        if (const float reluctance = Reluctance(errand); reluctance < least) {
            least = reluctance;
            errand_ = std::move(errand);
        }
    }
}

float AutoPlayer::Reluctance(const Errand& errand) {
    const double now = Time::Now();
    Memory& memory = memories_[errand.place];
    // A place that is new, or that has not come up for over 20 seconds, starts its wait afresh.
    if (memory.lastWanted == 0 || now - memory.lastWanted > kForgetSeconds) memory.wantedSince = now;
    memory.lastWanted = now;
    // Infinity is never less than `least`, so a shunned place is not chosen even when it is the
    // only one.
    if (now < memory.shunnedUntil) return std::numeric_limits<float>::infinity();

    const Vec3 way = errand.place->Position() - player_->Position();
    const bool canWait = errand.urgency == Errand::Urgency::Pastime;
    const auto waited = canWait ? 0.0f : static_cast<float>(now - memory.wantedSince);
    // Work 30 m away on the level, wanted for 50 seconds, comes to 30 - 20 - 60 = -50, and beats a
    // pastime 10 m away at 10.
    return Length(Flattened(way)) + std::abs(way.y) * kMetresPerMetreClimbed - waited * kMetresPerSecondWaited -
           static_cast<float>(errand.urgency) * kMetresPerUrgency;
}

void AutoPlayer::Pursue() {
    const Ref<Node> place = errand_->place;
    // The place is checked before isDone is called, as what isDone refers to may have gone with
    // it.
    if (!place || !place->IsActiveInHierarchy() || errand_->isDone()) {
        memories_.erase(place);
        return Rest();
    }
    (walker_.WalkTo(WhereToStand(*place)) ? secondsStood_ : secondsWalked_) += Time::Delta();
    if (secondsStood_ > kLongestStay || secondsWalked_ > kLongestWalk) {
        // This overwrites the whole memory, so the time already waited is lost as well.
        memories_[place] = {.shunnedUntil = Time::Now() + kShunSeconds};
        Rest();
    }
}

}  // namespace mall
