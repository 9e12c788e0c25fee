// The lookup of a picture name in the built-in set, which the checker, the
// proof and the import all take: it must find what the drill's resource
// lookup finds, and nothing else.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "picture/picture_set.h"

namespace {

struct LookupCase {
    const char* name;
    std::string pictureName;
    const char* found;  // the set's spelling, or null for none
};

void PrintTo(const LookupCase& c, std::ostream* out) { *out << c.name; }

class FindPictureTest : public testing::TestWithParam<LookupCase> {};

TEST_P(FindPictureTest, FindsThePictureWhateverTheCaseOfItsAsciiLetters) {
    const LookupCase& c = GetParam();
    const PictureEntry* picture = FindPicture(c.pictureName);
    if (!c.found) {
        EXPECT_EQ(nullptr, picture) << c.name << ": found " << picture->name;
        return;
    }
    ASSERT_NE(nullptr, picture) << c.name;
    EXPECT_STREQ(c.found, picture->name) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Names, FindPictureTest,
    testing::Values(LookupCase{"as the set spells it", "MM1", "MM1"},
                    LookupCase{"in small letters", "mm1", "MM1"},
                    LookupCase{"in mixed letters, with an underscore", "Dfd_DataSt", "DFD_DATAST"},
                    LookupCase{"beginning with digits", "16sinnsu", "16SINNSU"},
                    LookupCase{"empty", "", nullptr},
                    LookupCase{"a name's start", "PIPELIN", nullptr},
                    LookupCase{"with a blank after it", "PIPELINE ", nullptr},
                    LookupCase{"with a letter after it", "MM1X", nullptr},
                    LookupCase{"with a zero byte after it", std::string("MM1\0", 4), nullptr},
                    // Full-width letters are no ASCII letters: the drill finds no such resource.
                    LookupCase{"in full-width letters", "\xEF\xBC\xAD\xEF\xBC\xAD" "1", nullptr}));

}  // namespace
