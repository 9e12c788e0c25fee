/*
 * Polls a condition until it holds or the deadline passes.
 */
#include "tests/support/waits.h"

namespace {

const DWORD LOOK_AGAIN_MS = 10;

}  // namespace

bool WaitFor(const std::function<bool()>& holds) {
    const DWORD start = GetTickCount();
    while (!holds()) {
        // Unsigned subtraction keeps the elapsed time right even when the tick count wraps to
        // zero.
        if (GetTickCount() - start > WAIT_DEADLINE_MS) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, LOOK_AGAIN_MS, QS_ALLINPUT);
    }
    return true;
}
