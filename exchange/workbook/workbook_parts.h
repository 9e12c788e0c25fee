#pragma once
// The parts of a workbook: the zip container in memory, through minizip,
// and each XML part as expat reads it, streamed as it is unpacked, so that
// no part is ever held whole.
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "exchange/workbook/workbook.h"

namespace exchange {

// An element's attributes by their local names, namespaces left out: no
// two attributes that a workbook reader asks for share one.
class XmlAttributes {
public:
    explicit XmlAttributes(const char** pairs) : pairs_(pairs) {}
    // Empty when the element has none of the name.
    std::string Get(const char* localName) const;

private:
    const char** pairs_;
};

// What a reader of an XML part does with it, element by element; local
// names, namespaces left out. Text comes in pieces.
class XmlPartReader {
public:
    virtual void Start(const std::string& name, const XmlAttributes& attributes) = 0;
    virtual void End(const std::string& name) = 0;
    virtual void Text(const char* text, std::size_t length) = 0;
    // A fault that the reader met, which stops the reading; WORKBOOK_READ while none.
    virtual WorkbookFault Fault() const { return WORKBOOK_READ; }

protected:
    ~XmlPartReader() = default;
};

class ZipContainer {
public:
    explicit ZipContainer(const std::string& bytes);
    ~ZipContainer();
    ZipContainer(const ZipContainer&) = delete;
    ZipContainer& operator=(const ZipContainer&) = delete;

    bool IsOpen() const { return zip_ != nullptr; }
    bool Has(const std::string& part);
    // The part's bytes, for a small one (the ODS mimetype); empty when missing.
    std::string SmallPart(const std::string& part, std::size_t limit);
    // Streams the part through expat to reader. Gives WORKBOOK_READ, the
    // reader's fault, or the container's or the XML's (with *reading's part
    // and detail filled in).
    WorkbookFault ReadXmlPart(const std::string& part, XmlPartReader* reader, WorkbookReading* reading);

    // minizip's view of the bytes.
    struct Memory {
        const std::string* bytes;
        unsigned long at;
    };

private:
    Memory memory_;
    void* zip_;
};

// Gathers the cells of a row as a reader meets them and gives each row
// that holds text, within the row's limit and the limit of all the text that
// a sheet may give, MAX_WORKBOOK_BYTES, however often its rows repeat.
class SheetRows {
public:
    SheetRows(std::size_t rowLimit, const std::function<void(const SheetRow& row)>& take)
        : rowLimit_(rowLimit), take_(take) {}

    void StartRow(std::size_t number);
    // A cell of the row from column (from 0) on, repeated count times.
    WorkbookFault AddCells(std::size_t column, const std::string& text, std::size_t count = 1);
    // The row ends; it is given count times, as rows number, number + 1...
    WorkbookFault EndRow(std::size_t count = 1);
    // The text a cell may gather: past it, the row is too long in any case.
    std::size_t CellLimit() const { return rowLimit_ + 1; }

private:
    std::size_t rowLimit_;
    const std::function<void(const SheetRow& row)>& take_;
    SheetRow row_{0, {}, false};
    std::size_t rowBytes_ = 0;
    std::size_t given_ = 0;  // the bytes of text given so far
};

// Appends to text as much of the piece as keeps it within limit bytes.
void AppendWithin(std::string* text, const char* piece, std::size_t length, std::size_t limit);

// The readers of the two kinds: the named sheet, or the first, row by row.
WorkbookFault ReadXlsxSheet(ZipContainer* zip, const std::string& sheetName, SheetRows* rows,
                            WorkbookReading* reading);
WorkbookFault ReadOdsSheet(ZipContainer* zip, const std::string& sheetName, SheetRows* rows,
                           WorkbookReading* reading);

// The place of a part that a relationship's target names, from the folder
// of the part that names it: "worksheets/sheet1.xml" from "xl/" is
// "xl/worksheets/sheet1.xml", and "/xl/styles.xml" is "xl/styles.xml".
std::string PartOfTarget(const std::string& folder, const std::string& target);

}  // namespace exchange
