/*
 * Routes failed assertions to one replaceable handler, held in a function-local static so that it
 * exists on first use.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace Engine {
namespace {

void DefaultHandler(std::string_view condition, std::string_view message, std::string_view file,
                    int line) {
  // The views need not end in a null character, so each is printed with an explicit length.
  std::fprintf(stderr, "error: assertion failed: %.*s (%.*s) at %.*s:%d\n",
               static_cast<int>(condition.size()), condition.data(),
               static_cast<int>(message.size()), message.data(), static_cast<int>(file.size()),
               file.data(), line);
  std::abort();
}

AssertHandler& Handler() {
  static AssertHandler handler = DefaultHandler;
  return handler;
}

}  // namespace

AssertHandler SetAssertHandler(AssertHandler handler) {
  // A null handler reinstates the default, so a handler is always installed.
  return std::exchange(Handler(), handler ? std::move(handler) : AssertHandler(DefaultHandler));
}

void AssertFailed(std::string_view condition, std::string_view message, std::string_view file,
                  int line) {
  // If an installed handler returns, execution continues after the failed assertion.
  Handler()(condition, message, file, line);
}

}  // namespace Engine
