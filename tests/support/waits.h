#pragma once
// How a Windows test waits for what a program does: it looks again and again
// for the thing itself, up to one deadline that every wait shares.
#include <windows.h>

#include <functional>

// A working program answers in milliseconds. On a machine whose every core
// runs other tests, Wine can take seconds to start a process or to pass a
// message on; only a failure waits this long.
const DWORD WAIT_DEADLINE_MS = 60000;

// Whether `holds` gave true before the deadline. Between two looks the
// thread wakes at once for a message to it, which is what many waits await.
bool WaitFor(const std::function<bool()>& holds);
