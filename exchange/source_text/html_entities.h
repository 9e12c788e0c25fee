#pragma once
// HTML's character references, as tools/make-html-entities.py writes them
// at build time from WHATWG's table.
#include <cstddef>

namespace exchange {

struct HtmlEntity {
    const char* name;  // without '&', with its ';' where the table has one
    const char* utf8;
};

// Sorted by name, byte by byte. Some names stand twice: without their ';',
// as old pages write them, and with it.
extern const HtmlEntity HTML_ENTITIES[];
extern const std::size_t HTML_ENTITY_COUNT;
extern const std::size_t HTML_ENTITY_LONGEST;  // bytes of the longest name

// What a numeric reference to 0x80-0x9F stands for: HTML reads those as
// windows-1252, as the pages that write them mean.
extern const char32_t HTML_C1_REFERENCES[32];

}  // namespace exchange
