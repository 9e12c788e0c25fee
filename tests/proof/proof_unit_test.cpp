// The pieces of the proof page that need no browser: base64, the escaping
// of text, and the picture files built into the program.
#include <gtest/gtest.h>

#include <string>

#include "picture/picture_set.h"
#include "proof/html.h"
#include "proof/picture_files.h"

namespace {

std::string Base64(const std::string& bytes) {
    std::string out;
    AppendBase64(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &out);
    return out;
}

// The test vectors of RFC 4648, section 10, and bytes above 0x7F.
TEST(Base64, EncodesTheVectorsOfTheStandard) {
    EXPECT_EQ("", Base64(""));
    EXPECT_EQ("Zg==", Base64("f"));
    EXPECT_EQ("Zm8=", Base64("fo"));
    EXPECT_EQ("Zm9v", Base64("foo"));
    EXPECT_EQ("Zm9vYg==", Base64("foob"));
    EXPECT_EQ("Zm9vYmE=", Base64("fooba"));
    EXPECT_EQ("Zm9vYmFy", Base64("foobar"));
    EXPECT_EQ("/+8A", Base64(std::string("\xFF\xEF\x00", 3)));
    EXPECT_EQ("Qk0=", Base64("BM"));
}

TEST(HtmlEscaping, WritesTheFiveMarkupCharactersAsReferences) {
    std::string html;
    AppendHtmlEscaped("<b class=\"x\">A&B 'c'</b>", &html);
    EXPECT_EQ("&lt;b class=&quot;x&quot;&gt;A&amp;B &#39;c&#39;&lt;/b&gt;", html);
    html.clear();
    AppendHtmlEscaped(u8"問題番号001\n次のうち", &html);
    EXPECT_EQ(u8"問題番号001\n次のうち", html);
}

int LittleEndian16(const unsigned char* bytes) { return bytes[0] | (bytes[1] << 8); }

TEST(PictureFiles, HoldEveryPictureOfTheSetAtItsSize) {
    ASSERT_EQ(PICTURE_COUNT, PICTURE_FILE_COUNT);
    for (const PictureEntry& entry : PICTURE_SET) {
        const PictureFile* file = FindPictureFile(entry.name);
        ASSERT_NE(nullptr, file) << entry.name;
        EXPECT_STREQ(entry.name, file->name);
        ASSERT_EQ(15262u, file->size) << entry.name;
        EXPECT_EQ('B', file->bytes[0]);
        EXPECT_EQ('M', file->bytes[1]);
        EXPECT_EQ(entry.width, LittleEndian16(file->bytes + 18)) << entry.name;
        EXPECT_EQ(PICTURE_HEIGHT, LittleEndian16(file->bytes + 22)) << entry.name;
    }
}

TEST(PictureFiles, AreFoundAsTheDrillFindsItsResources) {
    ASSERT_NE(nullptr, FindPictureFile("mm1"));
    EXPECT_STREQ("MM1", FindPictureFile("mm1")->name);
    EXPECT_STREQ("DFD_DATAST", FindPictureFile("Dfd_DataSt")->name);
    EXPECT_EQ(nullptr, FindPictureFile(""));
    EXPECT_EQ(nullptr, FindPictureFile("PIPELIN"));
    EXPECT_EQ(nullptr, FindPictureFile("PIPELINE "));
    EXPECT_EQ(nullptr, FindPictureFile("MM1X"));
}

}  // namespace
