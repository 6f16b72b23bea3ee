#pragma once
// A seed from the clock, for generate runs that were given none.
#include <cstdint>

namespace Delvon::App::Generate {

uint32_t FreshSeed();

}  // namespace Delvon::App::Generate
