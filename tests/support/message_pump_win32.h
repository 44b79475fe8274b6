// Waiting on a Windows test's own thread: what its message loop would run,
// run until a condition holds.
#pragma once

#include <windows.h>

namespace nelvane::testing {

inline constexpr DWORD hangGuardMs = 30000; // only a test that hangs ever meets it

// Dispatches every message queued to this thread.
inline void dispatchQueued() {
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageA(&message);
}

// Runs PUMP, which takes the messages queued, until CONDITION holds; false
// when it still does not after the hang guard.
template <typename Condition, typename Pump> bool pumpUntil(Condition&& condition, Pump&& pump) {
    const DWORD started = ::GetTickCount();
    for (pump(); !condition(); pump()) {
        if (::GetTickCount() - started > hangGuardMs)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    return true;
}

} // namespace nelvane::testing
