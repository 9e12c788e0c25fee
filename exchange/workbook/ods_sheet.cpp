// A sheet of an OpenDocument spreadsheet: every sheet is a table of
// content.xml, whose cells hold the text that the spreadsheet shows in
// their paragraphs. Runs of like cells and rows are written once with their
// count, and so are the blanks of a text.
#include <algorithm>
#include <charconv>

#include "exchange/workbook/workbook_parts.h"

namespace exchange {

namespace {

// A count attribute (table:number-columns-repeated, text:c), 1 when absent.
std::size_t CountOf(const XmlAttributes& attributes, const char* name) {
    const std::string value = attributes.Get(name);
    std::size_t count = 0;
    if (std::from_chars(value.data(), value.data() + value.size(), count).ptr != value.data() + value.size() ||
        count == 0) {
        return 1;
    }
    return count;
}

// A cell's value as its attributes hold it, for a cell without paragraphs.
std::string ValueOf(const XmlAttributes& attributes) {
    for (const char* name : {"string-value", "value", "date-value", "time-value", "boolean-value"}) {
        const std::string value = attributes.Get(name);
        if (!value.empty()) return value;
    }
    return "";
}

class ContentReader : public XmlPartReader {
public:
    ContentReader(const std::string& sheetName, SheetRows* rows, WorkbookReading* reading)
        : sheetName_(sheetName), rows_(rows), reading_(reading) {}

    void Start(const std::string& name, const XmlAttributes& attributes) override {
        if (name == "table") {
            ++tableDepth_;
            if (tableDepth_ > 1) return;
            reading_->sheets.push_back(attributes.Get("name"));
            inChosen_ = !found_ && (sheetName_.empty() || reading_->sheets.back() == sheetName_);
            found_ = found_ || inChosen_;
            return;
        }
        if (!inChosen_ || tableDepth_ > 1) return;
        if (name == "annotation") ++hidden_;
        if (hidden_ > 0) return;
        if (name == "table-row") {
            rowRepeat_ = std::min(CountOf(attributes, "number-rows-repeated"), MAX_SHEET_ROWS + 1);
            rows_->StartRow(rowNumber_);
            column_ = 0;
        } else if (name == "table-cell" || name == "covered-table-cell") {
            inCell_ = name == "table-cell";  // a cell that a merged cell covers shows nothing
            cellRepeat_ = std::min(CountOf(attributes, "number-columns-repeated"), MAX_SHEET_COLUMNS + 1);
            cellText_.clear();
            cellValue_ = inCell_ ? ValueOf(attributes) : "";
            paragraphs_ = 0;
        } else if (inCell_ && (name == "p" || name == "h")) {
            if (paragraphs_++ > 0) Add("\n", 1);
            ++inParagraph_;
        } else if (inParagraph_ > 0 && name == "s") {
            const std::size_t blanks = std::min(CountOf(attributes, "c"), rows_->CellLimit());
            Add(std::string(blanks, ' ').data(), blanks);
        } else if (inParagraph_ > 0 && name == "tab") {
            Add("\t", 1);
        } else if (inParagraph_ > 0 && name == "line-break") {
            Add("\n", 1);
        }
    }

    void End(const std::string& name) override {
        if (name == "table") {
            if (--tableDepth_ == 0) inChosen_ = false;
            return;
        }
        if (!inChosen_ || tableDepth_ > 1) return;
        if (name == "annotation") {
            --hidden_;
            return;
        }
        if (hidden_ > 0) return;
        if (name == "table-row") {
            fault_ = rows_->EndRow(rowRepeat_);
            rowNumber_ += rowRepeat_;
            // Empty rows repeated to the sheet's edge are how LibreOffice ends a sheet.
            if (rowNumber_ > MAX_SHEET_ROWS + 1 && fault_ == WORKBOOK_READ) fault_ = WORKBOOK_PAST_SHEET_EDGE;
        } else if (name == "table-cell" || name == "covered-table-cell") {
            const std::string& text = paragraphs_ > 0 ? cellText_ : cellValue_;
            fault_ = rows_->AddCells(column_, text, cellRepeat_);
            column_ = std::min(column_ + cellRepeat_, MAX_SHEET_COLUMNS);
            inCell_ = false;
        } else if (name == "p" || name == "h") {
            if (inParagraph_ > 0) --inParagraph_;
        }
    }

    void Text(const char* text, std::size_t length) override {
        if (inChosen_ && tableDepth_ == 1 && hidden_ == 0 && inParagraph_ > 0) Add(text, length);
    }

    WorkbookFault Fault() const override { return fault_; }
    bool Found() const { return found_; }

private:
    void Add(const char* text, std::size_t length) { AppendWithin(&cellText_, text, length, rows_->CellLimit()); }

    const std::string& sheetName_;
    SheetRows* rows_;
    WorkbookReading* reading_;
    WorkbookFault fault_ = WORKBOOK_READ;
    int tableDepth_ = 0;  // tables inside a table's cells are not its rows
    bool inChosen_ = false, found_ = false;
    int hidden_ = 0;      // inside a comment, which the sheet does not show
    std::size_t rowNumber_ = 1, rowRepeat_ = 1;
    std::size_t column_ = 0, cellRepeat_ = 1;
    bool inCell_ = false;
    int inParagraph_ = 0;
    std::size_t paragraphs_ = 0;
    std::string cellText_, cellValue_;
};

}  // namespace

WorkbookFault ReadOdsSheet(ZipContainer* zip, const std::string& sheetName, SheetRows* rows,
                           WorkbookReading* reading) {
    ContentReader content(sheetName, rows, reading);
    if (WorkbookFault fault = zip->ReadXmlPart("content.xml", &content, reading)) return fault;
    return content.Found() ? WORKBOOK_READ : WORKBOOK_NO_SUCH_SHEET;
}

}  // namespace exchange
