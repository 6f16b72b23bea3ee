#pragma once
// What the generate tools run on: a headless host with an empty scene, and a seed from the
// clock for runs that were given none.
#include <cstdint>

#include "engine/host/HeadlessHost.h"

namespace Delvon::App::Generate {

// A headless run of an empty scene for the tools' components and frame tasks.
class ToolHost {
 public:
  ToolHost();
  Engine::HeadlessHost& Host() { return host; }

 private:
  Engine::HeadlessHost host;
};

// A seed from the clock, for runs that were given none.
uint32_t FreshSeed();

}  // namespace Delvon::App::Generate
