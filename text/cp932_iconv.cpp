// The host's code page 932: glibc's "CP932", which follows Windows' table.
#include <iconv.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "text/cp932_backend.h"

namespace text {

namespace {

class Conversion {
public:
    Conversion(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        // Without the host's conversion no text could be read or written.
        if (cd_ == reinterpret_cast<iconv_t>(-1)) std::abort();
    }
    ~Conversion() { iconv_close(cd_); }

    // All or nothing; room is what the output can take at most.
    bool Run(const char* in, std::size_t length, std::size_t room, std::string* out) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        out->resize(room);
        char* inAt = const_cast<char*>(in);
        std::size_t inLeft = length;
        char* outAt = &(*out)[0];
        std::size_t outLeft = room;
        if (iconv(cd_, &inAt, &inLeft, &outAt, &outLeft) == static_cast<std::size_t>(-1) ||
            iconv(cd_, nullptr, nullptr, &outAt, &outLeft) == static_cast<std::size_t>(-1)) {
            return false;
        }
        out->resize(room - outLeft);
        return true;
    }

private:
    iconv_t cd_;
};

// To glibc's own wide characters, one step of its conversion; through
// UTF-16 it takes a second one, which costs as much again.
Conversion& ToWide() {
    static Conversion conversion("WCHAR_T", "CP932");
    return conversion;
}

Conversion& FromUtf16() {
    static Conversion conversion("CP932", "UTF-16LE");
    return conversion;
}

}  // namespace

bool Cp932ToUtf16(const char* bytes, std::size_t length, std::u16string* text) {
    std::string wide;
    if (!ToWide().Run(bytes, length, sizeof(wchar_t) * length, &wide)) return false;
    // Every character of code page 932 lies in the Basic Multilingual Plane.
    text->resize(wide.size() / sizeof(wchar_t));
    for (std::size_t i = 0; i < text->size(); ++i) {
        wchar_t c;
        std::memcpy(&c, wide.data() + i * sizeof(wchar_t), sizeof c);
        (*text)[i] = static_cast<char16_t>(c);
    }
    return true;
}

bool Utf16ToCp932(const char16_t* text, std::size_t length, std::string* bytes) {
    std::string utf16(2 * length, '\0');
    for (std::size_t i = 0; i < length; ++i) {
        utf16[2 * i] = static_cast<char>(text[i] & 0xFF);
        utf16[2 * i + 1] = static_cast<char>(text[i] >> 8);
    }
    if (!FromUtf16().Run(utf16.data(), utf16.size(), utf16.size(), bytes)) return false;
    // glibc also writes some look-alikes (U+00A5 as 0x5C, say) that Windows
    // refuses; only what reads back as the very text is its own code.
    std::u16string back;
    return Cp932ToUtf16(bytes->data(), bytes->size(), &back) &&
           back == std::u16string(text, length);
}

}  // namespace text
