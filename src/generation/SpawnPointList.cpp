/*
 * Stores points in 64-place chunks, with a count per chunk and a Fenwick tree over those counts.
 * An append goes into the last chunk, and a removal closes the gap inside one chunk, so both
 * change a single count and the tree nodes above it. Lookups descend the tree to turn an index
 * into a chunk and an offset. Items, counts and tree must change together, or later lookups land
 * on the wrong point.
 */
#include "generation/SpawnPointList.h"

#include <algorithm>

#include "engine/core/Assert.h"

namespace Corvane::Distributions {

void SpawnPointList::Clear() {
  items.clear();
  counts.clear();
  // The tree keeps its length and treeTop, so a refill up to the same chunk count needs no
  // rebuild.
  std::fill(tree.begin(), tree.end(), 0);
  size = 0;
}

void SpawnPointList::Reserve(int count) {
  const int chunks = count / ChunkSize + 1;
  items.reserve(static_cast<size_t>(chunks) * ChunkSize);
  counts.reserve(static_cast<size_t>(chunks));
  if (static_cast<int>(tree.size()) < chunks + 1) GrowTree(chunks);
}

void SpawnPointList::GrowTree(int chunkCount) {
  // Rebuilt from the counts: O(chunks), and only when the chunk count doubles.
  tree.assign(static_cast<size_t>(chunkCount) + 1, 0);
  for (size_t i = 0; i < counts.size(); ++i) tree[i + 1] = counts[i];
  // Each node passes its finished sum to its parent, the index plus its lowest set bit: node 6
  // adds to node 8.
  for (int i = 1; i <= chunkCount; ++i) {
    const int parent = i + (i & -i);
    if (parent <= chunkCount) tree[static_cast<size_t>(parent)] += tree[static_cast<size_t>(i)];
  }
  treeTop = 1;
  while (treeTop * 2 <= chunkCount) treeTop *= 2;
}

void SpawnPointList::AddToCount(int chunk, int delta) {
  counts[static_cast<size_t>(chunk)] += delta;
  const int n = static_cast<int>(tree.size()) - 1;
  for (int i = chunk + 1; i <= n; i += i & -i) tree[static_cast<size_t>(i)] += delta;
}

void SpawnPointList::PushBack(Engine::Vector2 point) {
  if (counts.empty() || counts.back() == ChunkSize) {
    counts.push_back(0);
    items.resize(counts.size() * ChunkSize);
    const int chunks = static_cast<int>(counts.size());
    if (static_cast<int>(tree.size()) < chunks + 1) GrowTree(std::max(chunks * 2, 16));
  }
  const int chunk = static_cast<int>(counts.size()) - 1;
  // The old count is the free offset, so the point is written before the count goes up.
  items[Position({chunk, counts.back()})] = point;
  AddToCount(chunk, 1);
  ++size;
}

SpawnPointList::Slot SpawnPointList::Find(int index) const {
  DELVON_ASSERT(index >= 0 && index < size, "spawn point index out of range");
  // Descend the tree for the last chunk whose preceding chunks hold at most `index` points.
  const int n = static_cast<int>(tree.size()) - 1;
  int position = 0;
  int remaining = index;
  for (int step = treeTop; step > 0; step >>= 1) {
    const int next = position + step;
    // Using <= steps over emptied chunks: with counts 2, 0, 3, index 2 lands on chunk 2, offset 0.
    if (next <= n && tree[static_cast<size_t>(next)] <= remaining) {
      position = next;
      remaining -= tree[static_cast<size_t>(next)];
    }
  }
  return {position, remaining};
}

void SpawnPointList::RemoveAt(Slot slot) {
  const size_t first = Position(slot);
  // The end comes from the count before it is lowered.
  const size_t end = Position({slot.chunk, counts[static_cast<size_t>(slot.chunk)]});
  std::copy(items.begin() + static_cast<std::ptrdiff_t>(first) + 1,
            items.begin() + static_cast<std::ptrdiff_t>(end),
            items.begin() + static_cast<std::ptrdiff_t>(first));
  AddToCount(slot.chunk, -1);
  --size;
}

}  // namespace Corvane::Distributions

