/*
 * Builds the table of sines and cosines that unit directions are computed from, and turns an
 * arbitrary angle into a direction with it. An eighth of a turn is stored as constants and
 * mirrored into a full turn at compile time. Direction picks the nearest entry and leaves the
 * remaining small angle to UnitDirection, which also serves the drawn directions.
 */
#include "generation/XorShift32.h"

#include <array>

#include "engine/core/Assert.h"

namespace Delvon {
namespace {

// sin and cos of j * pi / 128 for j = 0 .. 32, correctly rounded; the other octants follow by
// symmetry, which keeps 0 and 1 exact at the quarter turns (where the results are smallest and
// a table error would show most).
constexpr double OctantTable[33][2] = {
    {0x0.0p+0, 0x1.0000000000000p+0},
    {0x1.92155f7a3667ep-6, 0x1.ffd886084cd0dp-1},
    {0x1.91f65f10dd814p-5, 0x1.ff621e3796d7ep-1},
    {0x1.2d52092ce19f6p-4, 0x1.fe9cdad01883ap-1},
    {0x1.917a6bc29b42cp-4, 0x1.fd88da3d12526p-1},
    {0x1.f564e56a9730ep-4, 0x1.fc26470e19fd3p-1},
    {0x1.2c8106e8e613ap-3, 0x1.fa7557f08a517p-1},
    {0x1.5e214448b3fc6p-3, 0x1.f8764fa714ba9p-1},
    {0x1.8f8b83c69a60bp-3, 0x1.f6297cff75cb0p-1},
    {0x1.c0b826a7e4f63p-3, 0x1.f38f3ac64e589p-1},
    {0x1.f19f97b215f1bp-3, 0x1.f0a7efb9230d7p-1},
    {0x1.111d262b1f677p-2, 0x1.ed740e7684963p-1},
    {0x1.294062ed59f06p-2, 0x1.e9f4156c62ddap-1},
    {0x1.4135c94176601p-2, 0x1.e6288ec48e112p-1},
    {0x1.58f9a75ab1fddp-2, 0x1.e212104f686e5p-1},
    {0x1.7088530fa459fp-2, 0x1.ddb13b6ccc23cp-1},
    {0x1.87de2a6aea963p-2, 0x1.d906bcf328d46p-1},
    {0x1.9ef7943a8ed8ap-2, 0x1.d4134d14dc93ap-1},
    {0x1.b5d1009e15cc0p-2, 0x1.ced7af43cc773p-1},
    {0x1.cc66e9931c45ep-2, 0x1.c954b213411f5p-1},
    {0x1.e2b5d3806f63bp-2, 0x1.c38b2f180bdb1p-1},
    {0x1.f8ba4dbf89abap-2, 0x1.bd7c0ac6f952ap-1},
    {0x1.073879922ffeep-1, 0x1.b728345196e3ep-1},
    {0x1.11eb3541b4b23p-1, 0x1.b090a58150200p-1},
    {0x1.1c73b39ae68c8p-1, 0x1.a9b66290ea1a3p-1},
    {0x1.26d054cdd12dfp-1, 0x1.a29a7a0462782p-1},
    {0x1.30ff7fce17035p-1, 0x1.9b3e047f38741p-1},
    {0x1.3affa292050b9p-1, 0x1.93a22499263fbp-1},
    {0x1.44cf325091dd6p-1, 0x1.8bc806b151741p-1},
    {0x1.4e6cabbe3e5e9p-1, 0x1.83b0e0bff976ep-1},
    {0x1.57d69348ceca0p-1, 0x1.7b5df226aafafp-1},
    {0x1.610b7551d2cdfp-1, 0x1.72d0837efff96p-1},
    {0x1.6a09e667f3bcdp-1, 0x1.6a09e667f3bcdp-1},
};

// Entries past the middle of a quarter swap sine and cosine of the mirrored entry, and the quarter
// then sets order and signs. For j = 100, quarter is 1 and m is 36, so row 28 is read swapped and
// the result is its sine and its negated cosine.
constexpr std::array<detail::SinCos, 257> MakeTable() {
  std::array<detail::SinCos, 257> table{};
  for (int j = 0; j <= 256; ++j) {
    // The modulo brings j = 256, the full turn, back to quarter 0, so it equals entry 0.
    const int quarter = (j / 64) % 4;
    const int m = j % 64;
    const double s = m <= 32 ? OctantTable[m][0] : OctantTable[64 - m][1];
    const double c = m <= 32 ? OctantTable[m][1] : OctantTable[64 - m][0];
    switch (quarter) {
      case 0: table[static_cast<size_t>(j)] = {s, c}; break;
      case 1: table[static_cast<size_t>(j)] = {c, -s}; break;
      case 2: table[static_cast<size_t>(j)] = {-s, -c}; break;
      default: table[static_cast<size_t>(j)] = {-c, s}; break;
    }
  }
  return table;
}

constexpr double StepsPerRadian = 128.0 / 3.14159265358979323846;

}  // namespace

namespace detail {
// The header's extern declaration gives this constant external linkage; without it, constexpr
// would make the table local to this source file.
constexpr std::array<SinCos, 257> DirectionTable = MakeTable();
}  // namespace detail

Engine::Vector2 XorShift32::Direction(float angle) {
  DELVON_ASSERT(angle >= 0.0f && angle <= 6.3f, "direction angle outside [0, 2 pi]");
  // Adding 0.5 before truncating picks the nearest entry: angle 1 gives 40.74, hence 41. The short
  // series rely on that small remainder.
  return detail::UnitDirection(angle, static_cast<int>(angle * StepsPerRadian + 0.5));
}

}  // namespace Delvon
