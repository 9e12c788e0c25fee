// The export's workbook: the few parts that make an Office Open XML
// workbook, packed by minizip into a zip in memory. Every part is fixed
// but the sheet, whose every cell is an inline string, the type of a text,
// in columns whose format is text (Excel's "@").
#include <minizip/zip.h>

#include <cstring>

#include "exchange/workbook/workbook.h"

namespace exchange {

namespace {

// minizip writes the zip through these, into memory; it goes back to each
// part's header once the part's size is known.
struct MemoryOutput {
    std::string bytes;
    // The place of the next write, which a seek may move back inside the bytes, so it isn't always
    // the size.
    unsigned long at = 0;
};

// What this returns becomes the stream that minizip hands to the callbacks below; it is the opaque
// pointer of the function table, the MemoryOutput of WriteXlsxWorkbook. The file name is ignored.
voidpf ZCALLBACK OpenOutput(voidpf opaque, const char*, int) { return opaque; }

// minizip reads back a zip when it appends to one; this one is created anew, so there is nothing
// to give.
uLong ZCALLBACK ReadNothing(voidpf, voidpf, void*, uLong) { return 0; }

// Overwrites at the current place and grows the bytes just as far as the write passes their end,
// so a header rewritten in the middle leaves the data after it alone: with 100 bytes, 12 written
// at 14 keep the size at 100 and move the place to 26.
uLong ZCALLBACK WriteOutput(voidpf, voidpf stream, const void* buffer, uLong size) {
    MemoryOutput* output = static_cast<MemoryOutput*>(stream);
    if (output->bytes.size() < output->at + size) output->bytes.resize(output->at + size);
    std::memcpy(&output->bytes[output->at], buffer, size);
    output->at += size;
    return size;
}

long ZCALLBACK TellOutput(voidpf, voidpf stream) { return static_cast<long>(static_cast<MemoryOutput*>(stream)->at); }

// An offset from the start leaves base at 0. Moving doesn't resize the bytes; a write past their
// end would fill the gap with zeros.
long ZCALLBACK SeekOutput(voidpf, voidpf stream, uLong offset, int origin) {
    MemoryOutput* output = static_cast<MemoryOutput*>(stream);
    unsigned long base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR) base = output->at;
    if (origin == ZLIB_FILEFUNC_SEEK_END) base = output->bytes.size();
    output->at = base + offset;
    return 0;
}

int ZCALLBACK CloseOutput(voidpf, voidpf) { return 0; }

int ZCALLBACK OutputError(voidpf, voidpf) { return 0; }

const char XML_DECLARATION[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
const char MAIN_NAMESPACE[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char RELATIONSHIP_TYPES[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The style of every cell: number format 49, Excel's "@", text.
const char TEXT_STYLE[] = "1";

// The part names here must match those packed in WriteXlsxWorkbook, but with a leading slash. The
// .rels parts need no entry of their own, as the default for their extension covers them.
std::string ContentTypes() {
    const std::string office = "application/vnd.openxmlformats-officedocument.spreadsheetml.";
    return std::string(XML_DECLARATION) +
           "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
           "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
           "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
           "<Override PartName=\"/xl/workbook.xml\" ContentType=\"" + office + "sheet.main+xml\"/>"
           "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"" + office + "worksheet+xml\"/>"
           "<Override PartName=\"/xl/styles.xml\" ContentType=\"" + office + "styles+xml\"/>"
           "</Types>";
}

// Ids are numbered from rId1 in the order given, so the order of the pairs matters: {worksheet,
// styles} gives the sheet rId1, the id that Workbook() refers to, and the styles rId2.
std::string Relationships(const std::vector<std::pair<std::string, std::string>>& typesAndTargets) {
    std::string xml = std::string(XML_DECLARATION) +
                      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (std::size_t i = 0; i < typesAndTargets.size(); ++i) {
        xml += "<Relationship Id=\"rId" + std::to_string(i + 1) + "\" Type=\"" + RELATIONSHIP_TYPES + "/" +
               typesAndTargets[i].first + "\" Target=\"" + typesAndTargets[i].second + "\"/>";
    }
    return xml + "</Relationships>";
}

std::string Workbook() {
    return std::string(XML_DECLARATION) + "<workbook xmlns=\"" + MAIN_NAMESPACE + "\" xmlns:r=\"" +
           RELATIONSHIP_TYPES + "\"><sheets><sheet name=\"questions\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
}

// A cell's s attribute is an index from 0 into cellXfs: 0 is General and 1 the text format, which
// TEXT_STYLE names. An entry put in before it would shift that index, and the count attributes
// have to follow the entries.
std::string Styles() {
    return std::string(XML_DECLARATION) + "<styleSheet xmlns=\"" + MAIN_NAMESPACE + "\">" +
           "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
           "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
           "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
           "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
           "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
           "<cellXfs count=\"2\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
           "<xf numFmtId=\"49\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/></cellXfs>"
           "</styleSheet>";
}

// Letters count as digits from 1 to 26 with no zero, hence the - 1 before each division and
// remainder. Column 25 is "Z"; column 26 starts as 27, gives "A", then (27 - 1) / 26 = 1 gives
// another "A": "AA".
std::string ColumnName(std::size_t column) {
    std::string name;
    for (std::size_t number = column + 1; number > 0; number = (number - 1) / 26) {
        name.insert(name.begin(), static_cast<char>('A' + (number - 1) % 26));
    }
    return name;
}

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// A cell's text as XML holds it: markup's characters as references, and
// what XML cannot hold as it is (controls, a CR) as Office's _xHHHH_, whose
// "_" is itself written so where the text would read as one.
std::string CellXml(const std::string& text) {
    std::string xml;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Seven characters must be there, "_xHHHH_", with digits of either case, as the import's
        // decoder takes both. The text "_x0041_" becomes "_x005F_x0041_", which reads back as
        // itself and not as "A".
        const bool readsAsEscape = c == '_' && i + 6 < text.size() && text[i + 1] == 'x' && IsHex(text[i + 2]) &&
                                   IsHex(text[i + 3]) && IsHex(text[i + 4]) && IsHex(text[i + 5]) &&
                                   text[i + 6] == '_';
        // Quotes stay as they are, since the result is used as element content and not in an
        // attribute. Bytes from 0x80 up pass through unchanged, so the text has to be UTF-8
        // already.
        if (c == '&') {
            xml += "&amp;";
        } else if (c == '<') {
            xml += "&lt;";
        } else if (c == '>') {
            xml += "&gt;";
        } else if ((c < 0x20 && c != '\t' && c != '\n') || readsAsEscape) {
            static const char HEX[] = "0123456789ABCDEF";
            // Two hex digits after "_x00" are enough, because c is either a control below 0x20 or
            // "_", 0x5F: a CR gives "_x000D_".
            xml += std::string("_x00") + HEX[c >> 4] + HEX[c & 15] + "_";
        } else {
            xml.push_back(static_cast<char>(c));
        }
    }
    return xml;
}

std::string Sheet(const std::vector<std::vector<std::string>>& rows) {
    // Starts at 1 so that the column range, which begins at 1, stays valid when there are no rows
    // or all are empty.
    std::size_t columns = 1;
    for (const std::vector<std::string>& row : rows) columns = std::max(columns, row.size());
    std::string xml = std::string(XML_DECLARATION) + "<worksheet xmlns=\"" + MAIN_NAMESPACE + "\">" +
                      "<cols><col min=\"1\" max=\"" + std::to_string(columns) + "\" width=\"24\" style=\"" +
                      TEXT_STYLE + "\" customWidth=\"1\"/></cols><sheetData>";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string number = std::to_string(r + 1);
        xml += "<row r=\"" + number + "\">";
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            // An empty cell is left out, so each written cell needs its own reference: {"a", "",
            // "b"} as the second row gives A2 and C2. The column's style still makes the skipped
            // cell a text one.
            if (rows[r][c].empty()) continue;
            // Without xml:space a spreadsheet may drop the blanks at either end of the text.
            xml += "<c r=\"" + ColumnName(c) + number + "\" s=\"" + TEXT_STYLE + "\" t=\"inlineStr\"><is>" +
                   "<t xml:space=\"preserve\">" + CellXml(rows[r][c]) + "</t></is></c>";
        }
        xml += "</row>";
    }
    return xml + "</sheetData></worksheet>";
}

}  // namespace

std::string WriteXlsxWorkbook(const std::vector<std::vector<std::string>>& rows) {
    MemoryOutput output;
    // In the order of minizip's fields; the last is the opaque pointer that OpenOutput returns.
    zlib_filefunc_def functions = {OpenOutput, ReadNothing, WriteOutput, TellOutput,
                                   SeekOutput, CloseOutput, OutputError, &output};
    zipFile zip = zipOpen2("workbook", APPEND_STATUS_CREATE, nullptr, &functions);
    // Targets are relative to the folder of the part that they belong to, so the sheet is
    // "worksheets/sheet1.xml" from xl/ but the workbook "xl/workbook.xml" from the root.
    const std::pair<const char*, std::string> parts[] = {
        {"[Content_Types].xml", ContentTypes()},
        {"_rels/.rels", Relationships({{"officeDocument", "xl/workbook.xml"}})},
        {"xl/workbook.xml", Workbook()},
        {"xl/_rels/workbook.xml.rels", Relationships({{"worksheet", "worksheets/sheet1.xml"}, {"styles", "styles.xml"}})},
        {"xl/styles.xml", Styles()},
        {"xl/worksheets/sheet1.xml", Sheet(rows)},
    };
    // One fixed time for every part, so that a workbook's bytes depend on
    // its cells alone.
    zip_fileinfo info{};
    // 1980 is the first year a zip's date can hold. Months count from 0, so the zeroed month is
    // January, while days count from 1 and must be set.
    info.tmz_date.tm_year = 1980;
    info.tmz_date.tm_mday = 1;
    for (const auto& part : parts) {
        zipOpenNewFileInZip(zip, part.first, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_BEST_COMPRESSION);
        zipWriteInFileInZip(zip, part.second.data(), static_cast<unsigned>(part.second.size()));
        zipCloseFileInZip(zip);
    }
    // Closing writes the zip's central directory through the callbacks, so the bytes are a whole
    // zip just after this, and output must live until then.
    zipClose(zip, nullptr);
    return output.bytes;
}

}  // namespace exchange
