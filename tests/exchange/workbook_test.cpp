// The workbook reader on workbooks made for the test, part by part: what a
// spreadsheet shows in each cell, and every limit that keeps a hostile
// workbook from taking the memory or the time of the import.
#include <gtest/gtest.h>
#include <minizip/zip.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "exchange/workbook/workbook.h"

namespace exchange {
namespace {

using Parts = std::vector<std::pair<std::string, std::string>>;

// A zip of the parts, packed by minizip into a file and read back.
std::string Zip(const Parts& parts) {
    // The archive has one fixed name in the working directory and exists only during the call, so
    // two calls must not overlap.
    const char* path = "workbook-test.zip";
    zipFile zip = zipOpen(path, APPEND_STATUS_CREATE);
    for (const auto& part : parts) {
        // Deflate, even at level 1, shrinks a long run of one character to a tiny part of its
        // size, which is what lets the zip bomb case below be small on disk and huge once
        // unpacked.
        zipOpenNewFileInZip(zip, part.first.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 1);
        zipWriteInFileInZip(zip, part.second.data(), static_cast<unsigned>(part.second.size()));
        zipCloseFileInZip(zip);
    }
    // Closing writes the zip's central directory, so the file can be read back only after this.
    zipClose(zip, nullptr);
    std::ifstream file(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::remove(path);
    return bytes;
}

const std::string MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// Serves twice in Xlsx: as the namespace behind the r: prefix, and as the stem of each
// relationship's Type.
const std::string RELATIONSHIPS = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The sheet's name is "one", which the tests of a missing sheet rely on. The relationships mix
// targets relative to xl/ with one that starts at the root of the zip, so the reader has to
// resolve both.
std::string Xlsx(const std::string& sheetData, const std::string& sharedStrings = "", const std::string& styles = "") {
    Parts parts = {
        {"[Content_Types].xml", "<Types/>"},
        {"xl/workbook.xml", "<workbook xmlns=\"" + MAIN + "\" xmlns:r=\"" + RELATIONSHIPS +
                                "\"><sheets><sheet name=\"one\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships><Relationship Id=\"rId1\" Type=\"" + RELATIONSHIPS +
             "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" + RELATIONSHIPS +
             "/sharedStrings\" Target=\"sharedStrings.xml\"/><Relationship Id=\"rId3\" Type=\"" + RELATIONSHIPS +
             "/styles\" Target=\"/xl/styles.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml", "<worksheet xmlns=\"" + MAIN + "\"><sheetData>" + sheetData + "</sheetData></worksheet>"},
    };
    // An empty argument leaves its part out while the relationship to it stays, so those cases
    // also require the reader to accept a target that is not in the zip.
    if (!sharedStrings.empty()) parts.push_back({"xl/sharedStrings.xml", "<sst>" + sharedStrings + "</sst>"});
    if (!styles.empty()) parts.push_back({"xl/styles.xml", "<styleSheet>" + styles + "</styleSheet>"});
    return Zip(parts);
}

// Takes whole table:table elements, and binds the three prefixes that they use.
std::string Ods(const std::string& tables) {
    return Zip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                {"content.xml",
                 "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                 "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                 "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:spreadsheet>" +
                     tables + "</office:spreadsheet></office:body></office:document-content>"}});
}

// What one call of the reader gave: its result, the first rows and the number of all rows
// delivered.
struct Read {
    WorkbookReading reading;
    std::vector<SheetRow> rows;
    std::size_t count = 0;
};

Read ReadSheet(const std::string& workbook, const std::string& sheet = "", std::size_t rowLimit = 256 << 10) {
    Read read;
    read.reading = ReadWorkbookSheet(workbook, sheet, rowLimit, [&read](const SheetRow& row) {
        // Four rows are enough for the comparisons; a repeated row could be delivered very many
        // times, so the rest are counted and not kept.
        if (read.rows.size() < 4) read.rows.push_back(row);
        ++read.count;
    });
    return read;
}

std::vector<std::string> Cells(const Read& read, std::size_t row) {
    // A missing row becomes a cell that no case expects, so the comparison fails with a message
    // instead of indexing past the end.
    return row < read.rows.size() ? read.rows[row].cells : std::vector<std::string>{"no row"};
}

TEST(Workbook, CellsAsTheSpreadsheetShowsThem) {
    struct Case {
        const char* what;
        std::string workbook;
        // The row's place in the sheet, not its place among the rows delivered: two repeated empty
        // rows come first in the ods case, so its row is number 3.
        std::size_t rowNumber;
        // Empty cells before a filled one are kept, as B3 is between A3 and C3, but the 16000
        // empty ones that end the ods row are not.
        std::vector<std::string> cells;
    };
    // A cell's s counts from 0 in cellXfs alone: s="1" is the second xf there, format 164, "0000",
    // so 11 shows as 0011. The xf in cellStyleXfs is there to shift every index by one if a reader
    // counted it too. Rounding -0.001 to no decimals must give 0 without a minus sign. In the
    // strings, _x005F_ stands for the underscore itself, so what follows it stays literal and is
    // not decoded to A.
    const Case cases[] = {
        {"shared strings, rich text runs, no phonetic guide, a gap before a cell",
         Xlsx("<row r=\"3\"><c r=\"A3\" t=\"s\"><v>1</v></c><c r=\"C3\" t=\"s\"><v>0</v></c></row>",
              "<si><t>a</t></si><si><r><t>東</t></r><r><t xml:space=\"preserve\">京 </t></r>"
              "<rPh sb=\"0\" eb=\"1\"><t>とう</t></rPh></si>"),
         3, {"東京 ", "", "a"}},
        {"numbers in the General format, booleans, an error, a formula's text, an inline string",
         Xlsx("<row><c><v>0.30000000000000004</v></c><c><v>1E-3</v></c><c><v>1e20</v></c><c t=\"b\"><v>1</v></c>"
              "<c t=\"e\"><v>#N/A</v></c><c t=\"str\"><f>A1</f><v>x_x000D_</v></c>"
              "<c t=\"inlineStr\"><is><t>_x005F_x0041_</t></is></c></row>"),
         1, {"0.3", "0.001", "1E+20", "TRUE", "#N/A", "x\n", "_x0041_"}},
        {"numbers in their cells' formats of digits, and a date's number in General",
         Xlsx("<row><c s=\"1\"><v>11</v></c><c s=\"2\"><v>0.5</v></c><c s=\"3\"><v>0.125</v></c>"
              "<c s=\"4\"><v>-1234567.4</v></c><c s=\"5\"><v>46024</v></c><c s=\"6\"><v>-0.001</v></c></row>",
              "",
              "<numFmts><numFmt numFmtId=\"164\" formatCode=\"0000\"/></numFmts>"
              "<cellStyleXfs><xf numFmtId=\"3\"/></cellStyleXfs><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/>"
              "<xf numFmtId=\"2\"/><xf numFmtId=\"10\"/><xf numFmtId=\"3\"/><xf numFmtId=\"14\"/><xf numFmtId=\"1\"/>"
              "</cellXfs>"),
         1, {"0011", "0.50", "12.50%", "-1,234,567", "46024", "0"}},
        {"ods: paragraphs, blanks, a tab, a line break, a comment, covered and repeated cells",
         Ods("<table:table table:name=\"s\"><table:table-row table:number-rows-repeated=\"2\"/>"
             "<table:table-row><table:table-cell><office:annotation><text:p>note</text:p></office:annotation>"
             "<text:p>a<text:s text:c=\"3\"/>b<text:tab/>c</text:p><text:p>d<text:line-break/>e</text:p>"
             "</table:table-cell><table:covered-table-cell><text:p>hidden</text:p></table:covered-table-cell>"
             "<table:table-cell table:number-columns-repeated=\"2\" office:value=\"5\"><text:p>5.0</text:p>"
             "</table:table-cell><table:table-cell table:number-columns-repeated=\"16000\"/></table:table-row>"
             "<table:table-row table:number-rows-repeated=\"1048573\"/></table:table>"),
         3, {"a   b\tc\nd\ne", "", "5.0", "5.0"}},
    };
    for (const Case& c : cases) {
        const Read read = ReadSheet(c.workbook);
        EXPECT_EQ(WORKBOOK_READ, read.reading.fault) << c.what << ": " << read.reading.detail;
        // Blank rows are not delivered. The ods table repeats 2 before its filled row and 1048573
        // after it, which with that row makes 1048576, exactly the last row a sheet may have, so
        // it must not count as past the edge.
        EXPECT_EQ(1u, read.count) << c.what;
        EXPECT_EQ(c.rowNumber, read.rows.empty() ? 0 : read.rows[0].number) << c.what;
        EXPECT_EQ(c.cells, Cells(read, 0)) << c.what;
    }
}

TEST(Workbook, TheExportsCellsComeBackAsTheyWere) {
    // Texts that a careless writer would change: a number with leading zeros, formulas, markup
    // characters, blanks at the edges, an empty cell in the middle, and _x0041_, which the reader
    // would turn into A if the writer did not escape it.
    const std::vector<std::vector<std::string>> rows = {
        {"question", "0011", "=1+1"}, {"a&b<c>\"d\"", "", "_x0041_", "line\nbreak", " 1/2 ", "\t@SUM(A1)"}};
    const Read read = ReadSheet(WriteXlsxWorkbook(rows));
    ASSERT_EQ(WORKBOOK_READ, read.reading.fault) << read.reading.detail;
    EXPECT_EQ(rows[0], Cells(read, 0));
    EXPECT_EQ(rows[1], Cells(read, 1));
}

TEST(Workbook, HostileWorkbooksAreRefusedWithinTheirLimits) {
    struct Case {
        const char* what;
        std::string workbook;
        WorkbookFault fault;
        // The part that the reader must blame; where it is empty, the part is not checked.
        const char* part;
    };
    const std::string row = "<table:table-row><table:table-cell><text:p>x</text:p></table:table-cell></table:table-row>";
    const std::string longCell = "<table:table-cell><text:p>" + std::string(1000, 'x') + "</text:p></table:table-cell>";
    // Each case lies past one limit. XFD is column 16384, so XFE is the first one outside. The row
    // after 1048576 empty ones would be number 1048577. A million rows stay inside the sheet, but
    // at 1000 bytes each they come to 1,000,000,000 bytes of text, so the text limit must stop
    // them. The blanks of the zip bomb alone fill MAX_WORKBOOK_BYTES, and the tags around them
    // take the part over it.
    const Case cases[] = {
        {"a cell past column XFD", Xlsx("<row><c r=\"XFE1\"><v>1</v></c></row>"), WORKBOOK_PAST_SHEET_EDGE, ""},
        {"a million columns of one cell",
         Ods("<table:table><table:table-row><table:table-cell table:number-columns-repeated=\"1000000\">"
             "<text:p>x</text:p></table:table-cell></table:table-row></table:table>"),
         WORKBOOK_PAST_SHEET_EDGE, ""},
        {"a row past the last", Ods("<table:table><table:table-row table:number-rows-repeated=\"1048576\"/>" + row +
                                    "</table:table>"),
         WORKBOOK_PAST_SHEET_EDGE, ""},
        {"a million rows of 1000 bytes",
         Ods("<table:table><table:table-row table:number-rows-repeated=\"1000000\">" + longCell +
             "</table:table-row></table:table>"),
         WORKBOOK_TOO_MUCH_TEXT, ""},
        {"a zip bomb", Xlsx("<row>" + std::string(MAX_WORKBOOK_BYTES, ' ') + "</row>"), WORKBOOK_PART_TOO_LARGE,
         "xl/worksheets/sheet1.xml"},
        {"XML that is not well-formed", Xlsx("<row><c></row>"), WORKBOOK_BAD_XML, "xl/worksheets/sheet1.xml"},
        {"a zip of neither kind", Zip({{"word/document.xml", "<w/>"}}), WORKBOOK_NOT_A_WORKBOOK, ""},
        {"no zip at all", "PK\x03\x04 broken", WORKBOOK_DAMAGED, ""},
        {"a sheet that is not there", Xlsx(""), WORKBOOK_NO_SUCH_SHEET, ""},
    };
    for (const Case& c : cases) {
        // Only the case of the missing sheet asks for a name, one that Xlsx never writes.
        const Read read = ReadSheet(c.workbook, c.fault == WORKBOOK_NO_SUCH_SHEET ? "two" : "");
        EXPECT_EQ(c.fault, read.reading.fault) << c.what;
        if (*c.part) {
            EXPECT_EQ(c.part, read.reading.part) << c.what;
        }
    }
    // A refusal for a missing sheet still lists the sheets that are there.
    EXPECT_EQ(std::vector<std::string>{"one"}, ReadSheet(Xlsx(""), "two").reading.sheets);
}

TEST(Workbook, ARowPastItsLimitIsGivenAsTooLong) {
    // One short element asks for 4000000000 blanks against a row limit of 1000. The count fits 32
    // bits unsigned but not signed. The row alone is marked, and the workbook still reads without
    // a fault.
    const Read read = ReadSheet(Ods("<table:table><table:table-row><table:table-cell><text:p>"
                                    "<text:s text:c=\"4000000000\"/></text:p></table:table-cell>"
                                    "</table:table-row></table:table>"),
                                "", 1000);
    ASSERT_EQ(WORKBOOK_READ, read.reading.fault);
    // Stops the test here when no row came, since the next line indexes the first.
    ASSERT_EQ(1u, read.count);
    EXPECT_TRUE(read.rows[0].tooLong);
}

TEST(Workbook, TheFirstBytesTellTheContainer) {
    EXPECT_EQ(CONTAINER_ZIP, ContainerOf(std::string("PK\x03\x04", 4)));
    // The compound file signature is eight bytes long. The text can follow \xE1 directly because r
    // is not a hexadecimal digit and so ends the escape.
    EXPECT_EQ(CONTAINER_COMPOUND, ContainerOf("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1rest"));
    EXPECT_EQ(CONTAINER_NONE, ContainerOf("question,item1\n"));
    // Two letters of the zip signature are not enough, and input shorter than a signature must
    // give no container.
    EXPECT_EQ(CONTAINER_NONE, ContainerOf("PK"));
}

}  // namespace
}  // namespace exchange
