#pragma once
// The coroutine support types under one name for every toolchain: the standard <coroutine>
// where the standard library has it, else the Coroutines TS header of older libc++ releases
// (the browser build's), whose types are the same.
#if __has_include(<coroutine>)
#include <coroutine>
namespace Engine::Coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
}  // namespace Engine::Coro
#else
#include <experimental/coroutine>
namespace Engine::Coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
}  // namespace Engine::Coro
#endif
