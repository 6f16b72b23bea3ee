/*
 * Scatters the spots when the component is created and keeps them in one static list that the
 * accessors, RemovePosition and Unlist share. PlaceSpots must have run before OnStart, which reads
 * the list to decide whether the level began empty.
 */
#include "game/digging/DiggingSpots.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Assert.h"
#include "engine/core/Node.h"
#include "engine/io/WallClock.h"
#include "generation/PoissonDiscSampler.h"

namespace Delvon::Digging {

namespace {
constexpr float GroundOffset = -0.37f;  // spots sit just below the island surface
constexpr int AttemptsPerSpawnPoint = 8;
}  // namespace

DiggingSpot* DiggingSpotProto::Instantiate(Engine::Vector3 position) const {
  if (!spot.IsSet()) return nullptr;
  DiggingSpot* copy = spot.Instantiate(position);
  // Set after the copy is built, so it replaces a depth that the decorate callback may have given.
  if (copy) copy->Depth = Depth;
  return copy;
}

Engine::Template<DiggingSpot> MakeDiggingSpotTemplate(
    std::function<void(DiggingSpot& spot, Engine::Node& model)> decorate) {
  // The callback is captured by value because copies are made long after this function has
  // returned.
  return Engine::Template<DiggingSpot>("Digging Spot", [decorate](Engine::Node& root) {
    auto* spot = root.AddComponent<DiggingSpot>();
    Engine::Node* model = Engine::Node::Create("Model", &root);
    if (decorate) decorate(*spot, *model);
    return spot;
  });
}

std::vector<DiggingSpot*>& DiggingSpots::SharedList() {
  // Never destroyed: spots alive at exit unlist themselves from it in their destructors.
  static auto* list = new std::vector<DiggingSpot*>();
  return *list;
}

void DiggingSpots::Unlist(DiggingSpot* spot) {
  auto& list = SharedList();
  // Fires no event, unlike RemovePosition, and does nothing for a spot that has already left the
  // list.
  list.erase(std::remove(list.begin(), list.end(), spot), list.end());
}

int DiggingSpots::GetDiggingSpotCount() { return static_cast<int>(SharedList().size()); }

DiggingSpot* DiggingSpots::GetDiggingSpot(int index) {
  auto& list = SharedList();
  DELVON_ASSERT(index >= 0 && static_cast<size_t>(index) < list.size(),
                "digging spot index out of range");
  return list[static_cast<size_t>(index)];
}

// The list shrinks before either event fires, so a listener asking for the count gets the new one.
// The position is copied first as well, so it no longer depends on the spot while listeners run.
void DiggingSpots::RemovePosition(DiggingSpot* spot) {
  auto& list = SharedList();
  if (auto it = std::find(list.begin(), list.end(), spot); it != list.end()) list.erase(it);
  const Engine::Vector3 position = spot ? spot->Position() : Engine::Vector3::Zero();
  DiggingSpotCountChanged.Invoke(GetDiggingSpotCount());
  DiggingSpotRemoved.Invoke(position);
}

bool DiggingSpots::IsFarEnoughFromExlusionObject(Engine::Vector3 point) const {
  for (const Engine::Node* excluded : excludedObjects) {
    if (excluded && Engine::Vector3::Distance(excluded->Position(), point) < minDistanceToPlayer)
      return false;
  }
  return true;
}

void DiggingSpots::ResetSharedState() { SharedList().clear(); }

void DiggingSpots::OnCreated() { PlaceSpots(); }

void DiggingSpots::OnStart() {
  if (SharedList().empty()) StartTask(AnnounceEmptyLevel());
}

Engine::FrameTask DiggingSpots::AnnounceEmptyLevel() {
  // A frame later, so every listener of the level has started and subscribed.
  co_await Engine::NextFrame{};
  // Checked again because the list is shared and may have been filled during the wait.
  if (SharedList().empty()) DiggingSpotCountChanged.Invoke(0);
}

void DiggingSpots::PlaceSpots() {
  auto& list = SharedList();
  list.clear();
  // The low 32 bits of the clock: two loads a moment apart get unrelated layouts.
  value = XorShift32::FromSeed(static_cast<uint32_t>(Engine::WallClock::Now()));
  Corvane::Distributions::PoissonDiscSampler::GeneratePoints(objectRadius, area, points, value,
                                                              AttemptsPerSpawnPoint);
  for (const Engine::Vector2 point : points) {
    // The sampler's y runs along world Z: point (3, 4) with an offset of (10, 0, -2) lands at (13,
    // -0.37, 2).
    const Engine::Vector3 position = Engine::Vector3(point.x, GroundOffset, point.y) + centerOffset;
    // A rejected point does not count toward the limit; the next one is tried instead.
    if (!IsFarEnoughFromExlusionObject(position)) continue;
    DiggingSpot* spot = diggingSpotProto.Instantiate(position);
    if (!spot) continue;
    list.push_back(spot);
    // Compared after the push, when the size is at least 1, so a limit of 0 or less never matches.
    if (static_cast<int>(list.size()) == maxAmountOfSpots) break;
  }
}

}  // namespace Delvon::Digging
