// Steady frames of the level in a window do not keep faulting memory in: the software
// renderer's per-frame blocks are reused, not handed back to the system and zero-filled again
// at the next frame (which cost a twentieth of each frame's CPU time).
#include <gtest/gtest.h>

#include <sys/resource.h>

#include "LevelRun.h"
#include "WindowTesting.h"

#if defined(__SANITIZE_ADDRESS__)
#define DELVON_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DELVON_OWN_ALLOCATOR 1
#endif
#endif

namespace {

long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

TEST(SteadyFrames, TheLevelsFramesFaultInAlmostNoMemory) {
  DELVON_REQUIRE_DISPLAY();
#ifdef DELVON_OWN_ALLOCATOR
  GTEST_SKIP() << "the sanitizer's allocator keeps freed memory in quarantine and takes fresh pages";
#endif
  // Frames 30 to 60: textures, glyphs and shaders are in by then, and the first dig starts,
  // drawing more each frame. Handed back to the system, the renderer's blocks were faulted in
  // again: some 600 faults in these frames, under 200 when they are kept.
  constexpr int Settle = 30, Measured = 30;
  long before = 0, after = 0;
  const Engine::Frontend::WindowHostOptions options;
  ASSERT_EQ(LevelRun::Play(WindowTesting::TempFolder("steady-frames"), Settle + Measured, options,
                           [&](const Engine::Frontend::WindowHost&, int frame) {
                             if (frame == Settle) before = MinorFaults();
                             if (frame == Settle + Measured) after = MinorFaults();
                           }),
            0);
  ASSERT_GT(after, 0);
  // Page faults are counted for the whole process, the renderer's threads too.
  EXPECT_LT(after - before, 10 * Measured) << (after - before) << " faults in " << Measured << " frames";
}

}  // namespace
