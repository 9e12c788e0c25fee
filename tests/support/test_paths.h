#pragma once
// Where a test or a tool of the build finds the files of the checkout and of
// the build. Its run names them in environment variables, relative to the
// working folder: a compiled-in path would have to pass through code page
// 932 with the program's texts, and under Wine only a relative path reaches a
// folder whose name the ANSI code page cannot spell (é, 𠮷).
#include <string>

// The path that the variable holds; empty, with a note on the error output,
// when the run sets none.
std::string PathFromEnvironment(const char* variable);
