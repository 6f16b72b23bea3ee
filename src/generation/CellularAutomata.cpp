#include "generation/CellularAutomata.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/Log.h"

namespace Gridwright {
namespace {

// One bit per cell. Each grid line (fixed x, y along the bits) is `words` 64-bit words framed
// by a zero word on each side, so the neighbour bits across word edges need no bounds tests.
struct BitGrid {
  int width = 0;
  int height = 0;
  int words = 0;
  std::vector<uint64_t> bits;

  // Takes the shape of a width x height grid. The storage is kept between calls; it is cleared
  // only when the shape changes, since every pass writes every word inside the frame and the
  // frame words stay zero.
  void Shape(int newWidth, int newHeight) {
    if (newWidth == width && newHeight == height && !bits.empty()) return;
    width = newWidth;
    height = newHeight;
    words = (height + 63) / 64;
    bits.assign(static_cast<size_t>(width) * static_cast<size_t>(words + 2), 0);
  }

  size_t Stride() const { return static_cast<size_t>(words) + 2; }
  uint64_t* Line(int x) { return bits.data() + static_cast<size_t>(x) * Stride() + 1; }
  const uint64_t* Line(int x) const { return bits.data() + static_cast<size_t>(x) * Stride() + 1; }
  uint64_t LastWordMask() const {
    const int used = height - 64 * (words - 1);
    return used == 64 ? ~uint64_t{0} : (uint64_t{1} << used) - 1;
  }
};

// The working grids of the passes, kept per thread so that a call allocates nothing once a
// grid of its size has been smoothed before (the generators smooth grids of the same size over
// and over). Three bit grids of a 4096 x 4096 grid take 6 MB.
struct Scratch {
  BitGrid current, next, before;
  std::vector<uint64_t> sums;
};
thread_local Scratch scratch;

// The bits of 64 ints of 0 or 1, value i to bit i; `outside` collects every bit of every value.
inline uint64_t PackWord(const int* values, uint32_t& outside) {
#if defined(__SSE2__)
  __m128i any = _mm_setzero_si128();
  uint64_t word = 0;
  for (int part = 0; part < 4; ++part) {
    const int* v = values + 16 * part;
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(v));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(v + 4));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(v + 8));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(v + 12));
    any = _mm_or_si128(any, _mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d)));
    // 0s and 1s survive the saturating packs; bit 0 of each byte then moves to its sign bit.
    const __m128i bytes = _mm_packs_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d));
    const uint64_t bits = static_cast<uint32_t>(_mm_movemask_epi8(_mm_slli_epi16(bytes, 7)));
    word |= bits << (16 * part);
  }
  any = _mm_or_si128(any, _mm_srli_si128(any, 8));
  any = _mm_or_si128(any, _mm_srli_si128(any, 4));
  outside |= static_cast<uint32_t>(_mm_cvtsi128_si32(any));
  return word;
#else
  uint64_t word = 0;
  for (int b = 0; b < 64; ++b) {
    outside |= static_cast<uint32_t>(values[b]);
    word |= static_cast<uint64_t>(values[b] & 1) << b;
  }
  return word;
#endif
}

// False when a value is neither 0 nor 1.
bool Pack(const CellGrid& grid, BitGrid& packed) {
  const int height = grid.Height();
  const int fullWords = height / 64;
  uint32_t outside = 0;
  for (int x = 0; x < grid.Width(); ++x) {
    const int* values = grid.Data() + grid.Index(x, 0);
    uint64_t* line = packed.Line(x);
    for (int w = 0; w < fullWords; ++w) line[w] = PackWord(values + 64 * w, outside);
    if (fullWords < packed.words) {
      uint64_t word = 0;
      for (int y = 64 * fullWords; y < height; ++y) {
        outside |= static_cast<uint32_t>(values[y]);
        word |= static_cast<uint64_t>(values[y] & 1) << (y - 64 * fullWords);
      }
      line[fullWords] = word;
    }
  }
  return (outside & ~1u) == 0;
}

// Each byte value spelled out as eight ints, low bit first.
struct ByteExpansion {
  int values[256][8];
};
constexpr ByteExpansion MakeByteExpansion() {
  ByteExpansion expansion{};
  for (int byte = 0; byte < 256; ++byte) {
    for (int bit = 0; bit < 8; ++bit) expansion.values[byte][bit] = (byte >> bit) & 1;
  }
  return expansion;
}
constexpr ByteExpansion Expansion = MakeByteExpansion();

// Grids of more ints than this are written back with streaming stores.
constexpr size_t StreamingCells = size_t{4} << 20;  // 16 MB of ints

void Unpack(const BitGrid& packed, CellGrid& grid) {
  const int height = grid.Height();
  [[maybe_unused]] const bool streaming = grid.Size() > StreamingCells;
  const int fullBytes = height / 8;
  for (int x = 0; x < grid.Width(); ++x) {
    int* values = grid.Data() + grid.Index(x, 0);
    const uint64_t* line = packed.Line(x);
#if defined(__SSE2__)
    // Grids larger than the cache do not stay in it: streaming stores skip reading the lines
    // first. A grid that fits was just read by the packing and is still there, so plain stores
    // are faster for it.
    if (streaming && reinterpret_cast<uintptr_t>(values) % 16 == 0) {
      for (int b = 0; b < fullBytes; ++b) {
        const unsigned byte = static_cast<unsigned>(line[b / 8] >> (8 * (b % 8))) & 0xFFu;
        const __m128i* source = reinterpret_cast<const __m128i*>(Expansion.values[byte]);
        __m128i* target = reinterpret_cast<__m128i*>(values + 8 * b);
        _mm_stream_si128(target, _mm_loadu_si128(source));
        _mm_stream_si128(target + 1, _mm_loadu_si128(source + 1));
      }
    } else
#endif
    {
      for (int b = 0; b < fullBytes; ++b) {
        const unsigned byte = static_cast<unsigned>(line[b / 8] >> (8 * (b % 8))) & 0xFFu;
        std::memcpy(values + 8 * b, Expansion.values[byte], sizeof Expansion.values[byte]);
      }
    }
    for (int y = 8 * fullBytes; y < height; ++y) {
      values[y] = static_cast<int>((line[y / 64] >> (y % 64)) & 1);
    }
  }
#if defined(__SSE2__)
  if (streaming) _mm_sfence();
#endif
}

// Per line, the sum of each cell and its two neighbours along y, as two bit planes.
void LineSums(const uint64_t* line, int words, uint64_t* low, uint64_t* high) {
  for (int w = 0; w < words; ++w) {
    const uint64_t b = line[w];
    const uint64_t a = (b << 1) | (line[w - 1] >> 63);  // bit y holds cell y - 1
    const uint64_t c = (b >> 1) | (line[w + 1] << 63);  // bit y holds cell y + 1
    const uint64_t ab = a ^ b;
    low[w] = ab ^ c;
    high[w] = (a & b) | (c & ab);
  }
}

// One pass: the block count of every cell as four bit planes (0..9), compared with the
// threshold bit by bit from the top.
void BitPass(const BitGrid& in, BitGrid& out, int threshold, std::vector<uint64_t>& sums) {
  const int width = in.width;
  const int words = in.words;
  if (width == 0 || words == 0) return;
  const uint64_t lastMask = in.LastWordMask();
  if (threshold < 0 || threshold >= 9) {
    const uint64_t all = threshold < 0 ? ~uint64_t{0} : 0;
    for (int x = 0; x < width; ++x) {
      uint64_t* line = out.Line(x);
      std::fill(line, line + words, all);
      line[words - 1] &= lastMask;
    }
    return;
  }
  uint64_t t[4];
  for (int i = 0; i < 4; ++i) t[i] = ((threshold >> i) & 1) ? ~uint64_t{0} : 0;

  // Rolling line sums of lines x - 1, x and x + 1; lines off the grid are zero.
  const size_t n = static_cast<size_t>(words);
  sums.assign(6 * n, 0);
  uint64_t* lowPrev = sums.data();
  uint64_t* highPrev = lowPrev + n;
  uint64_t* lowThis = highPrev + n;
  uint64_t* highThis = lowThis + n;
  uint64_t* lowNext = highThis + n;
  uint64_t* highNext = lowNext + n;
  LineSums(in.Line(0), words, lowThis, highThis);
  for (int x = 0; x < width; ++x) {
    if (x + 1 < width) {
      LineSums(in.Line(x + 1), words, lowNext, highNext);
    } else {
      std::fill(lowNext, lowNext + n, 0);
      std::fill(highNext, highNext + n, 0);
    }
    uint64_t* target = out.Line(x);
    for (int w = 0; w < words; ++w) {
      // Three 2-bit numbers added into s3 s2 s1 s0.
      const uint64_t a0 = lowPrev[w], a1 = highPrev[w];
      const uint64_t b0 = lowThis[w], b1 = highThis[w];
      const uint64_t c0 = lowNext[w], c1 = highNext[w];
      const uint64_t ab0 = a0 ^ b0;
      const uint64_t s0 = ab0 ^ c0;
      const uint64_t carry0 = (a0 & b0) | (c0 & ab0);
      const uint64_t ab1 = a1 ^ b1;
      const uint64_t twos = ab1 ^ c1;
      const uint64_t fours = (a1 & b1) | (c1 & ab1);
      const uint64_t s1 = carry0 ^ twos;
      const uint64_t carry1 = carry0 & twos;
      const uint64_t s2 = fours ^ carry1;
      const uint64_t s3 = fours & carry1;
      uint64_t greater = 0;
      uint64_t equal = ~uint64_t{0};
      greater |= equal & s3 & ~t[3];
      equal &= ~(s3 ^ t[3]);
      greater |= equal & s2 & ~t[2];
      equal &= ~(s2 ^ t[2]);
      greater |= equal & s1 & ~t[1];
      equal &= ~(s1 ^ t[1]);
      greater |= equal & s0 & ~t[0];
      target[w] = greater;
    }
    target[words - 1] &= lastMask;
    std::swap(lowPrev, lowThis);
    std::swap(highPrev, highThis);
    std::swap(lowThis, lowNext);
    std::swap(highThis, highNext);
  }
}

// The cell-by-cell pass for grids that hold values other than 0 and 1.
void IntPass(CellGrid& grid, int threshold) {
  CellGrid next(grid.Width(), grid.Height());
  for (int x = 0; x < grid.Width(); ++x) {
    for (int y = 0; y < grid.Height(); ++y) {
      next(x, y) = CellularAutomata::CountNeighbours(x, y, grid) > threshold ? 1 : 0;
    }
  }
  grid = std::move(next);
}

}  // namespace

int CellularAutomata::Apply(CellGrid& grid) const {
  const auto start = std::chrono::steady_clock::now();
  const int computed = RunPasses(grid, passesToApply);
  const std::chrono::duration<double, std::milli> elapsed =
      std::chrono::steady_clock::now() - start;
  Engine::Log::Info("CellularAutomata finished in: {0}", elapsed.count());
  return computed;
}

void CellularAutomata::ResolvePass(CellGrid& grid) const { RunPasses(grid, 1); }

int CellularAutomata::RunPasses(CellGrid& grid, int passes) const {
  if (passes <= 0 || grid.Size() == 0) return 0;
  int computed = 0;
  BitGrid& current = scratch.current;
  BitGrid& next = scratch.next;
  BitGrid& before = scratch.before;  // the grid one pass before `current`
  current.Shape(grid.Width(), grid.Height());
  if (!Pack(grid, current)) {
    IntPass(grid, flipThreshold);
    ++computed;
    if (--passes == 0) return computed;
    Pack(grid, current);
  }
  // The passes stop early when the grid repeats: a pass that changes nothing changes nothing
  // after it, and one that gives back the grid of two passes before flips between those two
  // for good, so the parity of the passes left picks the result. Noise settles within a few
  // dozen passes, so a huge pass count costs no more than a small one.
  next.Shape(grid.Width(), grid.Height());
  before.Shape(grid.Width(), grid.Height());
  const BitGrid* result = &current;
  for (int done = 0; done < passes; ++done) {
    BitPass(current, next, flipThreshold, scratch.sums);
    ++computed;
    const int left = passes - done - 1;
    if (next.bits == current.bits) break;
    if (done > 0 && next.bits == before.bits) {
      result = left % 2 == 0 ? &next : &current;
      break;
    }
    std::swap(before, current);
    std::swap(current, next);
  }
  Unpack(*result, grid);
  return computed;
}

int CellularAutomata::CountNeighbours(int posX, int posY, const CellGrid& grid) {
  // Summed with wrap-around so that no input value can overflow.
  uint32_t sum = 0;
  const int x0 = std::max(posX - 1, 0), x1 = std::min(posX + 1, grid.Width() - 1);
  const int y0 = std::max(posY - 1, 0), y1 = std::min(posY + 1, grid.Height() - 1);
  for (int x = x0; x <= x1; ++x) {
    for (int y = y0; y <= y1; ++y) sum += static_cast<uint32_t>(grid(x, y));
  }
  return static_cast<int>(sum);
}

void CellularAutomata::KeepInEditorRanges() {
  flipThreshold = std::clamp(flipThreshold, 0, 8);
  passesToApply = std::clamp(passesToApply, 1, 16);
}

}  // namespace Gridwright
