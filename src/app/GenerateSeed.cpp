/*
 * Mixes the readings of the system clock and the steady clock into 32 bits, so runs started at
 * different moments normally get different seeds.
 */
#include "app/GenerateSeed.h"

#include <chrono>

namespace Delvon::App::Generate {

uint32_t FreshSeed() {
  uint64_t h = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  h ^= static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) << 1;
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  return static_cast<uint32_t>(h);
}

}  // namespace Delvon::App::Generate
