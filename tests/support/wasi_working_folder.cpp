// A WASI program starts in "/", whatever folder it was started from: the
// tests find their files relative to the folder that ctest gives them, which
// tests/web/run-wasi.mjs passes on as PWD.
#include <unistd.h>

#include <cstdlib>

namespace {

__attribute__((constructor)) void EnterWorkingFolder() {
    if (const char* folder = std::getenv("PWD")) chdir(folder);
}

}  // namespace
