/*
 * Looks a path up in the environment and reports an unset variable without ending the program.
 */
#include "tests/support/test_paths.h"

#include <cstdio>
#include <cstdlib>

std::string PathFromEnvironment(const char* variable) {
    const char* path = std::getenv(variable);
    if (path) return path;
    std::fprintf(stderr, "%s is not set: run this through ctest or its script\n", variable);
    return std::string();
}
