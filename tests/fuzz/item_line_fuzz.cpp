// The split of an arbitrary item line: at most ten items of at most 99 bytes,
// written only into the slots from the first one given to the ninth after it.
#include <cstring>

#include "fuzz_support.h"

using namespace bank;

namespace {

bool IsWhiteSpace(unsigned char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }

}  // namespace

// The first byte picks the first slot, 0 to 10; the rest is the line.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const int firstSlot = data[0] % (MAX_LINE_ITEMS + 1);
    char line[BANK_LINE_SIZE];
    std::size_t length = size - 1;
    if (length > BANK_LINE_SIZE - 1) length = BANK_LINE_SIZE - 1;
    std::memcpy(line, data + 1, length);
    line[length] = '\0';

    // One slot more than the display's store, which nothing may write.
    static char itemTexts[ITEM_SLOT_COUNT + 1][ITEM_SLOT_SIZE];
    std::memset(itemTexts, 'S', sizeof itemTexts);
    const int taken = ScanItemLine(line, itemTexts, firstSlot);
    FUZZ_CHECK(taken >= 0 && taken <= MAX_LINE_ITEMS);

    for (int slot = 0; slot <= ITEM_SLOT_COUNT; ++slot) {
        const char* text = itemTexts[slot];
        const int item = slot - firstSlot;
        if (item < 0 || item >= taken) {
            for (int i = 0; i < ITEM_SLOT_SIZE; ++i) FUZZ_CHECK(text[i] == 'S');
            continue;
        }
        const void* end = std::memchr(text, '\0', ITEM_SLOT_SIZE);
        FUZZ_CHECK(end != nullptr);
        const std::size_t itemLength = static_cast<std::size_t>(static_cast<const char*>(end) - text);
        FUZZ_CHECK(itemLength >= 1 && itemLength <= ITEM_SLOT_SIZE - 1);
        FUZZ_CHECK(std::strstr(line, text) != nullptr);
        for (std::size_t i = 0; i < itemLength; ++i) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            FUZZ_CHECK(c != '\n');
            if (item < MAX_LINE_ITEMS - 1) FUZZ_CHECK(c != ',');
            else FUZZ_CHECK(!IsWhiteSpace(c));
        }
    }
    return 0;
}
