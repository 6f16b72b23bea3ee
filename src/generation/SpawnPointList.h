#pragma once
// An ordered list of points for the point sampler's spawn points: append at the end, read and
// remove at any index, with the later points moving down one place on removal, as in a plain
// array list, but without shifting the whole tail.
//
// The points live in fixed chunks that are filled in order and only shrink afterwards; a
// Fenwick tree over the chunks' counts finds the chunk of an index in O(log chunks), and a
// removal shifts at most one chunk. Storage grows by whole chunks, never per operation.
#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"

namespace Corvane::Distributions {

class SpawnPointList {
 public:
  // Where an index lives, found once and used for a read followed by a removal.
  struct Slot {
    int chunk;
    int offset;
  };

  int Size() const { return size; }
  bool Empty() const { return size == 0; }
  void Clear();
  // Room for `count` points in total appends without growing.
  void Reserve(int count);

  void PushBack(Engine::Vector2 point);
  Slot Find(int index) const;  // 0 <= index < Size()
  Engine::Vector2 At(Slot slot) const { return items[Position(slot)]; }
  Engine::Vector2 At(int index) const { return At(Find(index)); }
  void RemoveAt(Slot slot);
  void RemoveAt(int index) { RemoveAt(Find(index)); }

 private:
  static constexpr int ChunkSize = 64;

  static size_t Position(Slot slot) {
    return static_cast<size_t>(slot.chunk) * ChunkSize + static_cast<size_t>(slot.offset);
  }
  void AddToCount(int chunk, int delta);
  void GrowTree(int chunkCount);

  std::vector<Engine::Vector2> items;  // chunk c holds items [c * ChunkSize, c * ChunkSize + counts[c])
  std::vector<int> counts;             // live points per chunk
  std::vector<int> tree;               // Fenwick tree over counts, 1-based, tree[0] unused
  int treeTop = 0;                     // the highest power of two not above the tree's size
  int size = 0;
};

}  // namespace Corvane::Distributions
