#pragma once
// The lines that the bank's text rules give for some bytes, worked out on
// the bytes in memory, independently of the bank's reader: cut at the first
// 0x1A, every CR LF made one LF, then split after each LF or after 1023
// bytes. Tests take their expectations from it, never from the reader.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

std::vector<std::string> ExpectedLines(const uint8_t* data, std::size_t size);

// The lines among them that begin with "#" or "$".
std::size_t ExpectedHeaderLines(const std::string& bytes);
