#pragma once
// The coroutine library. An older libc++ (the browser build's) has only the Coroutines TS header,
// <experimental/coroutine>; its names are brought into std so that the engine is written once, against std.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
