#pragma once
// Assertions for programming errors. Bad data from outside (files, assets, arguments) is never
// asserted: it is logged and handled where it enters.
#include <functional>
#include <string_view>

namespace Engine {

using AssertHandler = std::function<void(std::string_view condition, std::string_view message,
                                         std::string_view file, int line)>;

// Replaces the handler; the default one logs an error line and aborts. Returns the old handler.
AssertHandler SetAssertHandler(AssertHandler handler);

[[gnu::cold]] void AssertFailed(std::string_view condition, std::string_view message,
                                std::string_view file, int line);

}  // namespace Engine

#define DELVON_ASSERT(condition, message)                                          \
  do {                                                                             \
    if (!(condition)) ::Engine::AssertFailed(#condition, message, __FILE__, __LINE__); \
  } while (false)
