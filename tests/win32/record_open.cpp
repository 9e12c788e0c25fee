// Stands in for the program that Windows opens a page with: it writes the
// path that it was given to the file that MORIVANE_OPENED_RECORD names.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    const char* record = std::getenv("MORIVANE_OPENED_RECORD");
    if (!record || argc != 2) return 2;
    // Whole or not at all: the test reads the record as soon as it is there.
    const std::string part = std::string(record) + ".part";
    std::FILE* file = std::fopen(part.c_str(), "wb");
    if (!file) return 2;
    const bool written = std::fputs(argv[1], file) >= 0;
    if (std::fclose(file) != 0 || !written) return 2;
    return MoveFileA(part.c_str(), record) ? 0 : 2;
}
