// Base64 against the test vectors of RFC 4648, section 10, and bytes above
// 0x7F.
#include <gtest/gtest.h>

#include <string>

#include "text/base64.h"

using namespace text;

namespace {

TEST(Base64, EncodesTheVectorsOfTheStandard) {
    const struct {
        std::string bytes;
        const char* base64;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xFF\xEF\x00", 3), "/+8A"},
        {"BM", "Qk0="},
    };
    for (const auto& c : cases) {
        std::string out;
        AppendBase64(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size(), &out);
        EXPECT_EQ(c.base64, out) << c.bytes;
    }
}

// What is there already stays, as a data: URI's start does.
TEST(Base64, AppendsToWhatTheTextHolds) {
    std::string out = "data:image/bmp;base64,";
    AppendBase64(reinterpret_cast<const unsigned char*>("BM"), 2, &out);
    EXPECT_EQ("data:image/bmp;base64,Qk0=", out);
}

}  // namespace
