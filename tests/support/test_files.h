#pragma once
// Whole files as bytes, for fixtures that must be byte-exact.
#include <string>

// Empty when the file cannot be read.
std::string ReadFileBytes(const std::string& path);

bool WriteFileBytes(const std::string& path, const std::string& bytes);
