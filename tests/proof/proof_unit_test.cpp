// The pieces of the proof page that need no browser: the picture files
// built into the program, the marks of an item's edges and where the
// findings that no card takes go.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <regex>
#include <string>

#include "assets/picture_files.h"
#include "picture/picture_set.h"
#include "proof/bank_proof.h"
#include "proof/proof_page.h"
#include "tests/core/test_bank.h"

using namespace assets;
using namespace bank;
using namespace check;
using namespace cli;
using namespace proof;

namespace {

int LittleEndian16(const unsigned char* bytes) { return bytes[0] | (bytes[1] << 8); }

TEST(PictureFiles, HoldEveryPictureOfTheSetAtItsSize) {
    ASSERT_EQ(PICTURE_COUNT, PICTURE_FILE_COUNT);
    for (const PictureEntry& entry : PICTURE_SET) {
        const EmbeddedFile* file = FindPictureFile(entry.name);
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

// Every file of the set is a 1-bit bitmap 200 rows high, its rows of 76
// bytes stored bottom row first after 62 bytes of headers and colours,
// black then white (the layout that tests/host checks on the files).
TEST(PictureFiles, TellWhereTheirRowsAreAndTheirColours) {
    for (int k = 0; k < PICTURE_FILE_COUNT; ++k) {
        PictureRows rows;
        ASSERT_TRUE(ReadPictureRows(PICTURE_FILES[k], &rows)) << PICTURE_FILES[k].name;
        EXPECT_EQ(62u + 199u * 76u, rows.top) << PICTURE_FILES[k].name;
        EXPECT_EQ(-76, rows.step) << PICTURE_FILES[k].name;
        const unsigned char black[3] = {0, 0, 0}, white[3] = {255, 255, 255};
        EXPECT_TRUE(std::equal(black, black + 3, rows.colours[0])) << PICTURE_FILES[k].name;
        EXPECT_TRUE(std::equal(white, white + 3, rows.colours[1])) << PICTURE_FILES[k].name;
    }
}

// The headers of a bitmap of 9 x 3 pixels, 4 bytes a row, with its two
// colours, then its 12 bytes of rows.
std::string Bitmap(int32_t height, uint16_t bits, uint32_t compression) {
    auto little = [](uint32_t value, int size) {
        std::string bytes;
        for (int k = 0; k < size; ++k) bytes += static_cast<char>((value >> (8 * k)) & 0xFF);
        return bytes;
    };
    return "BM" + little(62 + 12, 4) + little(0, 4) + little(62, 4) + little(40, 4) + little(9, 4) +
           little(static_cast<uint32_t>(height), 4) + little(1, 2) + little(bits, 2) + little(compression, 4) +
           std::string(20, '\0') + std::string("\x10\x20\x30\0\x40\x50\x60\0", 8) + std::string(12, '\0');
}

struct RowsCase {
    const char* what;
    std::string file;
    bool read;
    std::size_t top;
    long step;
};

TEST(PictureFiles, RowsAreReadOnlyOfA1BitBitmapThatHoldsThemAll) {
    const std::string bottomUp = Bitmap(3, 1, 0);
    const RowsCase cases[] = {
        {"bottom row first", bottomUp, true, 62 + 2 * 4, -4},
        {"top row first", Bitmap(-3, 1, 0), true, 62, 4},
        {"a row short", bottomUp.substr(0, bottomUp.size() - 1), false, 0, 0},
        {"more rows than it holds", Bitmap(4, 1, 0), false, 0, 0},
        {"4 bits a pixel", Bitmap(3, 4, 0), false, 0, 0},
        {"compressed", Bitmap(3, 1, 1), false, 0, 0},
        {"no bitmap", "PK" + bottomUp.substr(2), false, 0, 0},
        {"headers cut short", bottomUp.substr(0, 40), false, 0, 0},
    };
    for (const RowsCase& c : cases) {
        const EmbeddedFile file = {"TEST", reinterpret_cast<const unsigned char*>(c.file.data()), c.file.size(),
                                  nullptr, 0};
        PictureRows rows;
        ASSERT_EQ(c.read, ReadPictureRows(file, &rows)) << c.what;
        if (!c.read) continue;
        EXPECT_EQ(c.top, rows.top) << c.what;
        EXPECT_EQ(c.step, rows.step) << c.what;
        // The file's colours are blue, green, red.
        const unsigned char first[3] = {0x30, 0x20, 0x10}, second[3] = {0x60, 0x50, 0x40};
        EXPECT_TRUE(std::equal(first, first + 3, rows.colours[0])) << c.what;
        EXPECT_TRUE(std::equal(second, second + 3, rows.colours[1])) << c.what;
    }
}

struct ItemEdgeCase {
    const char* name;
    std::string itemBytes;  // code page 932, as the bank holds the item
    std::string shown;      // the item's text on the page, each mark as [class:glyph]
};

void PrintTo(const ItemEdgeCase& c, std::ostream* out) { *out << c.name; }

// The item's text on the page of a bank whose one card holds just that item.
std::string ShownItem(const std::string& itemBytes) {
    ProofBank bank;
    bank.name = "data.txt";
    bank.questionCount = bank.drilledCount = 1;
    QuestionVerdict question;
    question.number = 1;
    question.fault = QUESTION_LOADED;
    question.headerLine = 1;
    question.items.push_back({itemBytes, true});
    ProofCard card;
    card.header = {1, "#1,1,1"};
    card.hasNumber = card.readsBody = true;
    card.number = 1;
    card.drilled = &question;
    card.correctLine = {3, itemBytes};
    bank.cards.push_back(card);
    const std::string page = RenderProofPage(bank, TOOL_ENGLISH);
    const std::string start = "<span class=\"item-text\">";
    const std::size_t begin = page.find(start);
    if (begin == std::string::npos) return "(no item)";
    const std::size_t textBegin = begin + start.size();
    const std::string html = page.substr(textBegin, page.find("</span></li>", textBegin) - textBegin);
    static const std::regex mark("<span class=\"([^\"]*)\"[^>]*>([^<]*)</span>");
    return std::regex_replace(html, mark, "[$1:$2]");
}

class ItemEdgeTest : public testing::TestWithParam<ItemEdgeCase> {};

// The drill shows an item as the line holds it, so the page marks every
// blank at its edges, of any kind, and none inside it.
TEST_P(ItemEdgeTest, MarksTheBlanksAtTheItemsEdges) {
    const ItemEdgeCase& c = GetParam();
    EXPECT_EQ(c.shown, ShownItem(c.itemBytes)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Items, ItemEdgeTest,
    testing::Values(
        ItemEdgeCase{"no blank", "abc", "abc"},
        ItemEdgeCase{"blanks inside only", "a b\tc", "a b\tc"},
        ItemEdgeCase{"a blank before", " abc", u8"[edge-blank:\u2423]abc"},
        ItemEdgeCase{"a tab after", "abc\t", u8"abc[edge-blank:\u21E5]"},
        ItemEdgeCase{"full-width blanks at both edges", "\x81\x40" "abc\x81\x40",
                     u8"[edge-blank wide:\u2423]abc[edge-blank wide:\u2423]"},
        // A vertical tab, a form feed and a lone carriage return are the
        // bank's white space too: shown as control bytes, with the blanks
        // beyond them still at the edge.
        ItemEdgeCase{"a blank behind a vertical tab", " \x0B abc",
                     u8"[edge-blank:\u2423][control:\u240B][edge-blank:\u2423]abc"},
        ItemEdgeCase{"a blank before a carriage return", "abc \r", u8"abc[edge-blank:\u2423][control:\u240D]"},
        ItemEdgeCase{"a form feed inside", "a\x0C" "b", u8"a[control:\u240C]b"},
        ItemEdgeCase{"nothing but blanks", " \x81\x40", u8"[edge-blank:\u2423][edge-blank wide:\u2423]"}));

struct PageOfBank {
    std::string page;
    std::size_t findings = 0;  // of the checker
};

// The page of the bank as morivane-proof makes it, in English.
PageOfBank ProofOf(const std::string& bytes) {
    TestBank bank(bytes);
    ProofBank proof;
    DrillView view = ProofView();
    ProofCollector collector(view, &proof);
    BankChecker checker(view, bank.path, TOOL_ENGLISH);
    WalkBank(&bank.bank, {&view, &collector, &checker});
    PlaceFindings(checker, TOOL_ENGLISH, &proof);
    return {RenderProofPage(proof, TOOL_ENGLISH), checker.Findings().size()};
}

std::size_t Occurrences(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

// The count of findings the page says it leaves out, or 0 when it says none.
std::size_t FindingsLeftOut(const std::string& page) {
    static const std::regex leftOut("<p class=\"findings-left-out\" data-count=\"([0-9]+)\">");
    std::smatch match;
    return std::regex_search(page, match, leftOut) ? std::stoul(match[1]) : 0;
}

std::string Repeated(const std::string& bytes, int times) {
    std::string all;
    for (int k = 0; k < times; ++k) all += bytes;
    return all;
}

const std::string kQuestionOne = "#1,2,1\r\nq\r\nA\r\nB\r\n";
const std::string kZeroByteLine("x\0y\r\n", 5);  // one finding each

struct UncardedFindingsCase {
    const char* name;
    std::string bytes;
    std::size_t findings;  // the checker's
    std::size_t leftOut;   // past the first MAX_UNREACHED_FINDINGS that no card takes
};

void PrintTo(const UncardedFindingsCase& c, std::ostream* out) { *out << c.name; }

class UncardedFindingsTest : public testing::TestWithParam<UncardedFindingsCase> {};

// Every finding of the checker is on the page once: named, on a card or at
// the top, or among those the top counts past the ones it names.
TEST_P(UncardedFindingsTest, StandOnThePageNamedOrCounted) {
    const UncardedFindingsCase& c = GetParam();
    const PageOfBank proof = ProofOf(c.bytes);
    ASSERT_EQ(c.findings, proof.findings);
    EXPECT_EQ(c.leftOut, FindingsLeftOut(proof.page));
    EXPECT_EQ(c.findings - c.leftOut, Occurrences(proof.page, "<li class=\"finding "));
}

INSTANTIATE_TEST_SUITE_P(
    Banks, UncardedFindingsTest,
    testing::Values(
        UncardedFindingsCase{"a few lines before the first header line", Repeated(kZeroByteLine, 3) + kQuestionOne,
                             3, 0},
        // No record lacks its card here, and still the top names only the
        // first of these lines' findings.
        UncardedFindingsCase{"many lines before the first header line",
                             Repeated(kZeroByteLine, MAX_UNREACHED_FINDINGS + 2) + kQuestionOne,
                             MAX_UNREACHED_FINDINGS + 2, 2},
        // Question 1 borne again by each record after the first; the count
        // of header lines asks for numbers that none bears, one finding more.
        UncardedFindingsCase{"many records the drill never reaches",
                             kQuestionOne + Repeated(kQuestionOne, MAX_UNREACHED_FINDINGS + 1),
                             MAX_UNREACHED_FINDINGS + 2, 1}));

}  // namespace
