/*
 * Unpacks XML parts from a zip held in memory and turns the cells found in them into rows.
 * ReadXmlPart feeds each unpacked block to expat, whose callbacks go to an XmlPartReader; a
 * sheet's reader then calls StartRow, AddCells and EndRow in that order, and EndRow hands the row
 * on. Faults travel back as WorkbookFault values and end the parse. A part's unpacked bytes, a
 * row's text and the sum of the rows given are each bounded.
 */
#include "exchange/workbook/workbook_parts.h"

#include <expat.h>
#include <minizip/unzip.h>

#include <algorithm>
#include <cstring>

namespace exchange {

namespace {

// minizip reads the container through these, from the bytes in memory.
using MemoryFile = ZipContainer::Memory;

// The opaque pointer is the container's own Memory and serves as the stream too, so a container
// has one read position.
voidpf ZCALLBACK OpenMemory(voidpf opaque, const char*, int) { return opaque; }

uLong ZCALLBACK ReadMemory(voidpf, voidpf stream, void* buffer, uLong size) {
    MemoryFile* file = static_cast<MemoryFile*>(stream);
    // Cannot wrap, since SeekMemory refuses to move past the end and a read advances by no more
    // than what is left.
    const unsigned long left = file->bytes->size() - file->at;
    const unsigned long got = size < left ? size : left;
    std::memcpy(buffer, file->bytes->data() + file->at, got);
    file->at += got;
    return got;
}

uLong ZCALLBACK WriteNothing(voidpf, voidpf, const void*, uLong) { return 0; }

long ZCALLBACK TellMemory(voidpf, voidpf stream) { return static_cast<long>(static_cast<MemoryFile*>(stream)->at); }

long ZCALLBACK SeekMemory(voidpf, voidpf stream, uLong offset, int origin) {
    MemoryFile* file = static_cast<MemoryFile*>(stream);
    unsigned long base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR) base = file->at;
    if (origin == ZLIB_FILEFUNC_SEEK_END) base = file->bytes->size();
    // Comparing with the room left avoids an overflow of base + offset. With 100 bytes and base
    // 40, an offset of 60 lands on the end and 61 is refused.
    if (offset > file->bytes->size() - base) return -1;
    file->at = base + offset;
    return 0;
}

int ZCALLBACK CloseMemory(voidpf, voidpf) { return 0; }

int ZCALLBACK MemoryError(voidpf, voidpf) { return 0; }

const char NAMESPACE_SEPARATOR = '\x01';

// Expat joins a namespace's URI and the local name with the separator; a name without a namespace
// has none and is returned whole. Readers thus match names whatever prefix the document chose.
const char* LocalName(const char* name) {
    const char* separator = std::strrchr(name, NAMESPACE_SEPARATOR);
    return separator ? separator + 1 : name;
}

// expat's calls, handed on to the part's reader; a fault of the reader
// stops expat at once.
struct ExpatContext {
    XML_Parser parser;
    XmlPartReader* reader;
};

void StopOnFault(ExpatContext* context) {
    // XML_FALSE makes the stop final: XML_Parse then reports an error, and ReadXmlPart asks the
    // reader for its fault.
    if (context->reader->Fault() != WORKBOOK_READ) XML_StopParser(context->parser, XML_FALSE);
}

void XMLCALL StartElement(void* data, const XML_Char* name, const XML_Char** attributes) {
    ExpatContext* context = static_cast<ExpatContext*>(data);
    context->reader->Start(LocalName(name), XmlAttributes(attributes));
    StopOnFault(context);
}

void XMLCALL EndElement(void* data, const XML_Char* name) {
    ExpatContext* context = static_cast<ExpatContext*>(data);
    context->reader->End(LocalName(name));
    StopOnFault(context);
}

void XMLCALL CharacterData(void* data, const XML_Char* text, int length) {
    ExpatContext* context = static_cast<ExpatContext*>(data);
    context->reader->Text(text, static_cast<std::size_t>(length));
    StopOnFault(context);
}

}  // namespace

std::string XmlAttributes::Get(const char* localName) const {
    // Expat's list alternates names and values up to a null name. An absent attribute and an empty
    // one both give "".
    for (const char** pair = pairs_; pair[0]; pair += 2) {
        if (std::strcmp(LocalName(pair[0]), localName) == 0) return pair[1];
    }
    return "";
}

// Only a pointer to the bytes is kept, so they must outlive the container. Minizip also holds the
// address of memory_ until unzClose.
ZipContainer::ZipContainer(const std::string& bytes) : memory_{&bytes, 0}, zip_(nullptr) {
    zlib_filefunc_def functions = {OpenMemory, ReadMemory, WriteNothing, TellMemory,
                                   SeekMemory, CloseMemory, MemoryError, &memory_};
    zip_ = unzOpen2("workbook", &functions);
}

ZipContainer::~ZipContainer() {
    if (zip_) unzClose(zip_);
}

// A successful lookup also makes the part minizip's current file, which SmallPart and ReadXmlPart
// rely on when they open it next.
bool ZipContainer::Has(const std::string& part) { return zip_ && unzLocateFile(zip_, part.c_str(), 1) == UNZ_OK; }

std::string ZipContainer::SmallPart(const std::string& part, std::size_t limit) {
    std::string bytes(limit, '\0');
    if (!Has(part) || unzOpenCurrentFile(zip_) != UNZ_OK) return "";
    const int got = unzReadCurrentFile(zip_, &bytes[0], static_cast<unsigned>(limit));
    unzCloseCurrentFile(zip_);
    bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return bytes;
}

WorkbookFault ZipContainer::ReadXmlPart(const std::string& part, XmlPartReader* reader, WorkbookReading* reading) {
    reading->part = part;
    if (!Has(part)) return WORKBOOK_NOT_A_WORKBOOK;
    unz_file_info info;
    if (unzGetCurrentFileInfo(zip_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return WORKBOOK_DAMAGED;
    // Bit 0 of a zip entry's flags marks encryption. Testing it before the open lets a password be
    // told apart from damage.
    if (info.flag & 1) return WORKBOOK_ENCRYPTED;
    if (unzOpenCurrentFile(zip_) != UNZ_OK) return WORKBOOK_DAMAGED;

    XML_Parser parser = XML_ParserCreateNS(nullptr, NAMESPACE_SEPARATOR);
    ExpatContext context = {parser, reader};
    XML_SetUserData(parser, &context);
    XML_SetElementHandler(parser, StartElement, EndElement);
    XML_SetCharacterDataHandler(parser, CharacterData);
    WorkbookFault fault = WORKBOOK_READ;
    std::size_t unpacked = 0;
    char block[1 << 14];
    for (bool atEnd = false; !atEnd && fault == WORKBOOK_READ;) {
        const int got = unzReadCurrentFile(zip_, block, sizeof block);
        if (got < 0) {
            fault = WORKBOOK_DAMAGED;
            break;
        }
        // A read of 0 bytes still goes to expat as the final block, so that a document cut off
        // before its last end tag is reported as bad XML.
        atEnd = got == 0;
        unpacked += static_cast<std::size_t>(got);
        // Counts the bytes really unpacked instead of relying on the size that the zip's directory
        // states.
        if (unpacked > MAX_WORKBOOK_BYTES) {
            fault = WORKBOOK_PART_TOO_LARGE;
            break;
        }
        if (XML_Parse(parser, block, got, atEnd) != XML_STATUS_OK) {
            // A parse stopped by StopOnFault fails here as well, so the reader's own fault comes
            // first and only without one is the XML to blame.
            fault = reader->Fault();
            if (fault == WORKBOOK_READ) {
                fault = WORKBOOK_BAD_XML;
                reading->detail = std::string(XML_ErrorString(XML_GetErrorCode(parser))) + ", line " +
                                  std::to_string(XML_GetCurrentLineNumber(parser));
            }
        }
    }
    XML_ParserFree(parser);
    // The check of the part's CRC, at its end.
    if (unzCloseCurrentFile(zip_) != UNZ_OK && fault == WORKBOOK_READ) fault = WORKBOOK_DAMAGED;
    return fault;
}

void SheetRows::StartRow(std::size_t number) {
    row_ = {number, {}, false};
    rowBytes_ = 0;
}

namespace {

// A cell's line ends as a text's reach the CSV reader: LF, whether the cell
// held CR LF (Excel's _x000D_ before a line feed) or a lone CR.
std::string WithLineFeeds(const std::string& text) {
    std::string lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            lines.push_back(text[i]);
        } else if (i + 1 >= text.size() || text[i + 1] != '\n') {
            lines.push_back('\n');
        }
    }
    return lines;
}

}  // namespace

WorkbookFault SheetRows::AddCells(std::size_t column, const std::string& cell, std::size_t count) {
    // Empty cells leave before the edge check, so a run of blanks repeated out to the sheet's edge
    // is no fault.
    if (cell.empty() || row_.tooLong) return WORKBOOK_READ;
    const std::string text = WithLineFeeds(cell);
    if (column + count > MAX_SHEET_COLUMNS) return WORKBOOK_PAST_SHEET_EDGE;
    for (std::size_t i = 0; i < count; ++i) {
        // Every cell takes a byte at least, as a CSV's separator does.
        rowBytes_ += text.size() + 1;
        // With a limit of 10, "abc" repeated three times counts 4, 8, then 12: two cells are kept,
        // the row is marked too long and its later cells are ignored. It is no fault, as the row
        // is still given.
        if (rowBytes_ > rowLimit_) {
            row_.tooLong = true;
            return WORKBOOK_READ;
        }
        // Growing only when needed fills skipped columns with empty cells and never cuts off cells
        // already set.
        if (row_.cells.size() <= column + i) row_.cells.resize(column + i + 1);
        row_.cells[column + i] = text;
    }
    return WORKBOOK_READ;
}

WorkbookFault SheetRows::EndRow(std::size_t count) {
    // A row whose very first cell was past the limit has no cells either, but must still be given
    // so that its length can be reported.
    if (row_.cells.empty() && !row_.tooLong) return WORKBOOK_READ;
    // Checks the number of the last copy before any is given: two copies from row 1048575 fit,
    // three do not.
    if (row_.number + count - 1 > MAX_SHEET_ROWS) return WORKBOOK_PAST_SHEET_EDGE;
    for (std::size_t i = 0; i < count; ++i) {
        // Each copy counts in full, which bounds a short row repeated many times. If nothing was
        // given before, a row counting 64 bytes can fill all 1048576 rows, while one of 65 ends in
        // the fault.
        given_ += rowBytes_;
        if (given_ > MAX_WORKBOOK_BYTES) return WORKBOOK_TOO_MUCH_TEXT;
        take_(row_);
        ++row_.number;
    }
    return WORKBOOK_READ;
}

void AppendWithin(std::string* text, const char* piece, std::size_t length, std::size_t limit) {
    // The size test also keeps limit - size from wrapping once the text is full; what does not fit
    // is dropped silently.
    if (text->size() < limit) text->append(piece, std::min(length, limit - text->size()));
}

// Resolves a target to a part's name without a leading slash. A relative one is appended to folder
// as it stands, so folder must end in a slash: "xl/" with "../a/b.xml" gives "a/b.xml", and
// "/xl/b.xml" gives "xl/b.xml".
std::string PartOfTarget(const std::string& folder, const std::string& target) {
    std::string path = !target.empty() && target[0] == '/' ? target.substr(1) : folder + target;
    std::vector<std::string> segments;
    for (std::size_t at = 0; at <= path.size();) {
        std::size_t slash = path.find('/', at);
        if (slash == std::string::npos) slash = path.size();
        const std::string segment = path.substr(at, slash - at);
        if (segment == "..") {
            // A ".." with nothing left to remove is ignored, so the path stays within the
            // container's root.
            if (!segments.empty()) segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        at = slash + 1;
    }
    std::string part;
    for (const std::string& segment : segments) part += (part.empty() ? "" : "/") + segment;
    return part;
}

}  // namespace exchange
