#pragma once
// The time of day a light belongs to.
#include <cstdint>

enum class LightingMode : int32_t { Day = 0, Night = 1 };
