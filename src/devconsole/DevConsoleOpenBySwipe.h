#pragma once
// A scene component without behaviour, kept for scenes that carry it. Touch screens open the
// console with ThreeFingerLongPress.
#include "engine/core/Component.h"

namespace Corvane::Development::Console {

class DevConsoleOpenBySwipe : public Engine::Component {};

}  // namespace Corvane::Development::Console
