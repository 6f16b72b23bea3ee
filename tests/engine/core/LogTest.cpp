/*
 * Follows log lines from the call that writes them to the places they can be read. A LogCapture
 * records what is logged while it is alive, and the tests query it by level, by whole line or by
 * count. Captures nest, with each one recording, and a capture also decides whether lines are
 * echoed to stderr during its life. The echo setting is shared by the process, and lines may come
 * from several threads at once.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace Engine {
namespace {

TEST(LogTest, CaptureRecordsLinesWithLevels) {
  Log::Info("before the capture");
  LogCapture capture;
  Log::Info("first");
  Log::Error("second");
  Log::Info("third");
  // Three and not four: recording starts when the capture is constructed, so the line logged
  // before it is missing.
  ASSERT_EQ(capture.Lines().size(), 3u);
  EXPECT_EQ(capture.Lines()[0].level, LogLevel::Info);
  EXPECT_EQ(capture.Lines()[0].text, "first");
  EXPECT_EQ(capture.Lines()[1].level, LogLevel::Error);
  EXPECT_EQ(capture.Texts(LogLevel::Error), std::vector<std::string>{"second"});
  EXPECT_EQ(capture.Texts(LogLevel::Info), (std::vector<std::string>{"first", "third"}));
  EXPECT_FALSE(capture.Contains("before the capture"));
}

TEST(LogTest, ContainsAndCountMatchWholeLines) {
  LogCapture capture;
  Log::Info("STABLE GROUND FOUND");
  Log::Info("STABLE GROUND FOUND");
  Log::Error("STABLE GROUND FOUND");
  EXPECT_TRUE(capture.Contains("STABLE GROUND FOUND"));
  EXPECT_FALSE(capture.Contains("STABLE GROUND"));
  EXPECT_FALSE(capture.Contains("STABLE GROUND FOUND "));
  // The count takes in both levels, two Info lines and one Error line.
  EXPECT_EQ(capture.Count("STABLE GROUND FOUND"), 3);
  EXPECT_EQ(capture.Count("STABLE"), 0);
  capture.Clear();
  EXPECT_EQ(capture.Count("STABLE GROUND FOUND"), 0);
  EXPECT_TRUE(capture.Lines().empty());
}

TEST(LogTest, TextWithoutArgumentsIsLiteral) {
  LogCapture capture;
  // With no arguments the text skips the formatter, so the placeholder, the doubled braces and
  // even the unclosed brace at the end come through unchanged.
  Log::Info("value {0} {{braces}} {");
  Log::Error(std::string("{1}"));
  EXPECT_TRUE(capture.Contains("value {0} {{braces}} {"));
  EXPECT_TRUE(capture.Contains("{1}"));
}

TEST(LogTest, ArgumentsAreFormatted) {
  LogCapture capture;
  Log::Info("Generation finished in: {0}", 12);
  Log::Error("Save key \"{0}\" is bad ({1}, {2})", std::string("a/b"), true, 2.2f);
  EXPECT_EQ(capture.Texts(LogLevel::Info), std::vector<std::string>{"Generation finished in: 12"});
  // A bool is written with a capital letter, and 2.2f as its short form rather than the longer
  // digits of its nearest binary value.
  EXPECT_EQ(capture.Texts(LogLevel::Error),
            std::vector<std::string>{"Save key \"a/b\" is bad (True, 2.2)"});
}

TEST(LogTest, NestedCapturesBothRecord) {
  LogCapture outer;
  Log::Info("one");
  {
    LogCapture inner;
    Log::Info("two");
    EXPECT_EQ(inner.Lines().size(), 1u);
  }
  Log::Info("three");
  // The outer capture also receives "two", so an inner capture does not take lines away from it.
  EXPECT_EQ(outer.Texts(LogLevel::Info), (std::vector<std::string>{"one", "two", "three"}));
}

TEST(LogTest, EchoGoesToStderrUnlessSilenced) {
  testing::internal::CaptureStderr();
  Log::Info("hello");
  Log::Error("oops {0}", 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "info: hello\nerror: oops 1\n");

  testing::internal::CaptureStderr();
  {
    LogCapture quiet;
    Log::Info("hidden");
  }
  {
    // Passing true keeps the echo on while capturing; the default capture above turns it off,
    // which is why "hidden" is absent from the expected output.
    LogCapture loud(true);
    Log::Info("shown");
  }
  Log::SetEcho(false);
  EXPECT_FALSE(Log::Echo());
  // No capture is alive here, so only the echo setting can keep this line out of stderr.
  Log::Info("silenced");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "info: shown\n");
}

TEST(LogTest, LinesFromSeveralThreadsAreAllRecorded) {
  LogCapture capture;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 500; ++i) Log::Info("thread {0}", t);
    });
  }
  // Joining first means that no thread is still adding lines while they are read: 4 threads of 500
  // lines make 2000.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(capture.Lines().size(), 2000u);
  // Count matches whole lines, so 500 per thread also rules out lines mixed together by concurrent
  // writes.
  for (int t = 0; t < 4; ++t) EXPECT_EQ(capture.Count(Format("thread {0}", t)), 500);
}

}  // namespace
}  // namespace Engine
