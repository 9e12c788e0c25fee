// Windows' own code page 932, asked to fail rather than guess: invalid bytes
// and characters without a code of their own must be seen, not replaced.
#include <windows.h>

#include <climits>

#include "text/cp932_backend.h"

namespace text {

namespace {
const UINT CP932 = 932;
}

bool Cp932ToUtf16(const char* bytes, std::size_t length, std::u16string* text) {
    text->clear();
    // The Windows conversion functions fail on a length of zero, so empty text is answered here as
    // a success.
    if (length == 0) return true;
    if (length > INT_MAX) return false;
    // Without an output buffer the call only gives the number of UTF-16 units needed, and
    // MB_ERR_INVALID_CHARS makes that 0 when a byte is invalid.
    int size = MultiByteToWideChar(CP932, MB_ERR_INVALID_CHARS, bytes,
                                   static_cast<int>(length), nullptr, 0);
    if (size == 0) return false;
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP932, MB_ERR_INVALID_CHARS, bytes, static_cast<int>(length),
                        &wide[0], size);
    text->assign(wide.begin(), wide.end());
    return true;
}

bool Utf16ToCp932(const char16_t* text, std::size_t length, std::string* bytes) {
    bytes->clear();
    if (length == 0) return true;
    // A UTF-16 unit gives at most two bytes in this code page, so half of INT_MAX keeps the byte
    // count within an int too.
    if (length > INT_MAX / 2) return false;
    std::wstring wide(text, text + length);
    BOOL usedDefault = FALSE;
    int size = WideCharToMultiByte(CP932, WC_NO_BEST_FIT_CHARS, wide.data(),
                                   static_cast<int>(length), nullptr, 0, nullptr,
                                   &usedDefault);
    // A character without a code does not make the call fail: the default character stands in for
    // it, and only usedDefault tells.
    if (size == 0 || usedDefault) return false;
    bytes->resize(static_cast<std::size_t>(size));
    WideCharToMultiByte(CP932, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(length),
                        &(*bytes)[0], size, nullptr, nullptr);
    return true;
}

}  // namespace text
