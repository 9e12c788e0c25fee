// A sheet of an Office Open XML workbook: the package's relationships lead
// to the workbook part, which lists the sheets and leads to each sheet's
// part and to the shared strings that its cells refer to.
#include <algorithm>
#include <charconv>
#include <cstdint>

#include "exchange/workbook/workbook_parts.h"

namespace exchange {

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The relationships of a part: which part each id names, and the first of
// each type.
struct Relationship {
    std::string id, type, target;
};

class RelationshipsReader : public XmlPartReader {
public:
    void Start(const std::string& name, const XmlAttributes& attributes) override {
        if (name == "Relationship") list.push_back({attributes.Get("Id"), attributes.Get("Type"), attributes.Get("Target")});
    }
    void End(const std::string&) override {}
    void Text(const char*, std::size_t) override {}

    std::string TargetOfType(const std::string& typeEnd) const {
        for (const Relationship& relationship : list) {
            if (EndsWith(relationship.type, typeEnd)) return relationship.target;
        }
        return "";
    }
    std::string TargetOfId(const std::string& id) const {
        for (const Relationship& relationship : list) {
            if (relationship.id == id) return relationship.target;
        }
        return "";
    }

    std::vector<Relationship> list;
};

struct SheetEntry {
    std::string name, relationship;
};

class WorkbookPartReader : public XmlPartReader {
public:
    void Start(const std::string& name, const XmlAttributes& attributes) override {
        if (name == "sheet") sheets.push_back({attributes.Get("name"), attributes.Get("id")});
    }
    void End(const std::string&) override {}
    void Text(const char*, std::size_t) override {}

    std::vector<SheetEntry> sheets;
};

// "_x000D_" stands for a character that XML cannot hold as it is, and
// "_x005F_" for the "_" of a text that reads as such an escape.
std::string DecodeEscapes(const std::string& text) {
    std::string decoded;
    for (std::size_t at = 0; at < text.size();) {
        unsigned code = 0;
        if (text.compare(at, 2, "_x") == 0 && at + 7 <= text.size() && text[at + 6] == '_' &&
            std::from_chars(text.data() + at + 2, text.data() + at + 6, code, 16).ptr == text.data() + at + 6) {
            if (code < 0x80) {
                decoded.push_back(static_cast<char>(code));
            } else if (code < 0x800) {
                decoded.push_back(static_cast<char>(0xC0 | (code >> 6)));
                decoded.push_back(static_cast<char>(0x80 | (code & 0x3F)));
            } else {
                decoded.push_back(static_cast<char>(0xE0 | (code >> 12)));
                decoded.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
                decoded.push_back(static_cast<char>(0x80 | (code & 0x3F)));
            }
            at += 7;
        } else {
            decoded.push_back(text[at++]);
        }
    }
    return decoded;
}

// The text of a string item (a shared string, or a cell's inline string):
// its <t> elements, plain or in rich text runs, but not the reading aids of
// <rPh>, the phonetic guide that Japanese Excel keeps of what was typed.
class StringText {
public:
    explicit StringText(std::size_t limit) : limit_(limit) {}

    void Start(const std::string& name) {
        if (name == "rPh") ++phonetic_;
        if (name == "t" && phonetic_ == 0) inText_ = true;
    }
    void End(const std::string& name) {
        if (name == "rPh") --phonetic_;
        if (name == "t") inText_ = false;
    }
    void Text(const char* text, std::size_t length) {
        if (inText_) AppendWithin(&text_, text, length, limit_);
    }
    std::string Take() {
        std::string text = DecodeEscapes(text_);
        text_.clear();
        return text;
    }

private:
    std::size_t limit_;
    int phonetic_ = 0;
    bool inText_ = false;
    std::string text_;
};

// Every shared string, in one block of text, so that even a million empty
// ones take four bytes each.
class SharedStringsReader : public XmlPartReader {
public:
    explicit SharedStringsReader(std::size_t limit) : item_(limit) {}

    void Start(const std::string& name, const XmlAttributes&) override { item_.Start(name); }
    void End(const std::string& name) override {
        item_.End(name);
        if (name != "si") return;
        text_ += item_.Take();
        ends_.push_back(static_cast<uint32_t>(text_.size()));
    }
    void Text(const char* text, std::size_t length) override { item_.Text(text, length); }

    // Empty for an index that names none.
    std::string At(const std::string& index) const {
        std::size_t number = 0;
        if (std::from_chars(index.data(), index.data() + index.size(), number).ptr != index.data() + index.size() ||
            number >= ends_.size()) {
            return "";
        }
        const std::size_t begin = number == 0 ? 0 : ends_[number - 1];
        return text_.substr(begin, ends_[number] - begin);
    }

private:
    StringText item_;
    std::string text_;
    std::vector<uint32_t> ends_;
};

// The number formats of the cell styles, by the style's index (a cell's
// s attribute): Excel's built-in ones by their ids, and the workbook's own.
class StylesReader : public XmlPartReader {
public:
    void Start(const std::string& name, const XmlAttributes& attributes) override {
        if (name == "numFmt") own_.push_back({attributes.Get("numFmtId"), attributes.Get("formatCode")});
        if (name == "cellXfs") inCellStyles_ = true;
        if (name == "xf" && inCellStyles_) styleFormats_.push_back(attributes.Get("numFmtId"));
    }
    void End(const std::string& name) override {
        if (name == "cellXfs") inCellStyles_ = false;
    }
    void Text(const char*, std::size_t) override {}

    // The format code of a style; empty for General and for those that
    // the import shows as General.
    std::string FormatOf(const std::string& style) const {
        std::size_t index = 0;
        if (std::from_chars(style.data(), style.data() + style.size(), index).ptr != style.data() + style.size() ||
            index >= styleFormats_.size()) {
            return "";
        }
        const std::string& id = styleFormats_[index];
        for (const auto& format : own_) {
            if (format.first == id) return format.second;
        }
        static const std::pair<const char*, const char*> BUILT_IN[] = {
            {"1", "0"}, {"2", "0.00"}, {"3", "#,##0"}, {"4", "#,##0.00"}, {"9", "0%"}, {"10", "0.00%"}};
        for (const auto& format : BUILT_IN) {
            if (id == format.first) return format.second;
        }
        return "";
    }

private:
    std::vector<std::pair<std::string, std::string>> own_;
    std::vector<std::string> styleFormats_;
    bool inCellStyles_ = false;
};

// A number format of digits alone, "0000", "0.00", "#,##0" or "0%": the
// formats that show a key such as 0011 or 0.50 as it was typed.
struct DigitsFormat {
    std::size_t integerDigits = 0, decimals = 0;
    bool grouped = false, percent = false;
};

bool ReadDigitsFormat(const std::string& code, DigitsFormat* format) {
    std::size_t at = 0;
    if (code.compare(0, 4, "#,##") == 0) {
        format->grouped = true;
        at = 4;
    }
    for (; at < code.size() && code[at] == '0'; ++at) ++format->integerDigits;
    if (at < code.size() && code[at] == '.') {
        for (++at; at < code.size() && code[at] == '0'; ++at) ++format->decimals;
        if (format->decimals == 0) return false;
    }
    if (at < code.size() && code[at] == '%') {
        format->percent = true;
        ++at;
    }
    return format->integerDigits > 0 && at == code.size();
}

// A number as the spreadsheet's General format shows it: 15 significant
// digits, the most that Excel keeps, so that 0.1 + 0.2 shows as 0.3.
std::string GeneralNumber(const std::string& value) {
    double number = 0;
    const char* end = value.data() + value.size();
    if (value.empty() || std::from_chars(value.data(), end, number).ptr != end) return value;
    char shown[32];
    std::to_chars_result written = std::to_chars(shown, shown + sizeof shown, number, std::chars_format::general, 15);
    std::string text(shown, written.ptr);
    for (char& c : text) {
        if (c == 'e') c = 'E';
    }
    return text;
}

// A number as its cell's format shows it, where the format is one of
// digits alone; as the General format shows it otherwise.
std::string ShownNumber(const std::string& value, const std::string& code) {
    DigitsFormat format;
    double number = 0;
    const char* end = value.data() + value.size();
    if (!ReadDigitsFormat(code, &format) || value.empty() || std::from_chars(value.data(), end, number).ptr != end ||
        !(number > -1e15 && number < 1e15)) {
        return GeneralNumber(value);
    }
    if (format.percent) number *= 100;
    char digits[64];
    std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, number < 0 ? -number : number,
                                                 std::chars_format::fixed, static_cast<int>(format.decimals));
    std::string text(digits, written.ptr);
    const std::size_t point = std::min(text.find('.'), text.size());
    std::string integer = text.substr(0, point);
    if (integer == "0" && format.integerDigits > 0) integer.clear();
    if (integer.size() < format.integerDigits) integer.insert(0, format.integerDigits - integer.size(), '0');
    if (format.grouped) {
        for (std::size_t at = integer.size(); at > 3; at -= 3) integer.insert(at - 3, ",");
    }
    const bool zero = text.find_first_not_of("0.") == std::string::npos;
    return (number < 0 && !zero ? "-" : "") + integer + text.substr(point) + (format.percent ? "%" : "");
}

// The column of a cell reference such as "AB12", from 0; false for none.
bool ColumnOfReference(const std::string& reference, std::size_t* column) {
    std::size_t number = 0, letters = 0;
    for (char c : reference) {
        if (c < 'A' || c > 'Z') break;
        number = number * 26 + static_cast<std::size_t>(c - 'A' + 1);
        if (number > MAX_SHEET_COLUMNS) return false;
        ++letters;
    }
    if (letters == 0) return false;
    *column = number - 1;
    return true;
}

class SheetReader : public XmlPartReader {
public:
    SheetReader(const SharedStringsReader& shared, const StylesReader& styles, SheetRows* rows)
        : shared_(shared), styles_(styles), rows_(rows), inline_(rows->CellLimit()) {}

    void Start(const std::string& name, const XmlAttributes& attributes) override {
        if (name == "row") {
            const std::string number = attributes.Get("r");
            std::size_t given = 0;
            rowNumber_ = std::from_chars(number.data(), number.data() + number.size(), given).ptr ==
                                 number.data() + number.size() && given > 0
                             ? given
                             : rowNumber_ + 1;
            if (rowNumber_ > MAX_SHEET_ROWS) fault_ = WORKBOOK_PAST_SHEET_EDGE;
            rows_->StartRow(rowNumber_);
            column_ = NO_COLUMN;
        } else if (name == "c") {
            const std::string reference = attributes.Get("r");
            std::size_t column = 0;
            if (!reference.empty() && !ColumnOfReference(reference, &column)) fault_ = WORKBOOK_PAST_SHEET_EDGE;
            column_ = reference.empty() ? column_ + 1 : column;
            type_ = attributes.Get("t");
            style_ = attributes.Get("s");
            value_.clear();
            inCell_ = true;
        } else if (name == "v" && inCell_) {
            inValue_ = true;
        } else if (inCell_) {
            inline_.Start(name);
        }
    }

    void End(const std::string& name) override {
        if (name == "row") {
            fault_ = rows_->EndRow();
        } else if (name == "c") {
            inCell_ = false;
            fault_ = rows_->AddCells(column_, CellText());
        } else if (name == "v") {
            inValue_ = false;
        } else if (inCell_) {
            inline_.End(name);
        }
    }

    void Text(const char* text, std::size_t length) override {
        if (inValue_) {
            AppendWithin(&value_, text, length, rows_->CellLimit());
        } else if (inCell_) {
            inline_.Text(text, length);
        }
    }

    WorkbookFault Fault() const override { return fault_; }

private:
    static constexpr std::size_t NO_COLUMN = static_cast<std::size_t>(-1);

    // The cell as the spreadsheet shows it, by its type.
    std::string CellText() {
        std::string inlineText = inline_.Take();
        if (type_ == "s") return shared_.At(value_);
        if (type_ == "inlineStr") return inlineText;
        if (type_ == "str") return DecodeEscapes(value_);
        if (type_ == "b") return value_ == "1" ? "TRUE" : value_ == "0" ? "FALSE" : value_;
        if (type_ == "e" || type_ == "d") return value_;
        return ShownNumber(value_, styles_.FormatOf(style_));
    }

    const SharedStringsReader& shared_;
    const StylesReader& styles_;
    SheetRows* rows_;
    StringText inline_;
    WorkbookFault fault_ = WORKBOOK_READ;
    std::size_t rowNumber_ = 0;
    std::size_t column_ = NO_COLUMN;
    std::string type_, style_, value_;
    bool inCell_ = false, inValue_ = false;
};

const char DEFAULT_WORKBOOK_PART[] = "xl/workbook.xml";

std::string FolderOf(const std::string& part) { return part.substr(0, part.rfind('/') + 1); }

// The relationships part of a part: xl/_rels/workbook.xml.rels.
std::string RelationshipsOf(const std::string& part) {
    return FolderOf(part) + "_rels/" + part.substr(FolderOf(part).size()) + ".rels";
}

}  // namespace

WorkbookFault ReadXlsxSheet(ZipContainer* zip, const std::string& sheetName, SheetRows* rows,
                            WorkbookReading* reading) {
    RelationshipsReader package;
    std::string workbookPart = DEFAULT_WORKBOOK_PART;
    if (zip->Has("_rels/.rels")) {
        if (WorkbookFault fault = zip->ReadXmlPart("_rels/.rels", &package, reading)) return fault;
        const std::string target = package.TargetOfType("/officeDocument");
        if (!target.empty()) workbookPart = PartOfTarget("", target);
    }
    WorkbookPartReader workbook;
    if (WorkbookFault fault = zip->ReadXmlPart(workbookPart, &workbook, reading)) return fault;
    RelationshipsReader relationships;
    if (WorkbookFault fault = zip->ReadXmlPart(RelationshipsOf(workbookPart), &relationships, reading)) return fault;

    const SheetEntry* chosen = nullptr;
    for (const SheetEntry& sheet : workbook.sheets) {
        reading->sheets.push_back(sheet.name);
        if (!chosen && (sheetName.empty() || sheet.name == sheetName)) chosen = &sheet;
    }
    if (!chosen) return WORKBOOK_NO_SUCH_SHEET;

    SharedStringsReader shared(rows->CellLimit());
    const std::string sharedTarget = relationships.TargetOfType("/sharedStrings");
    const std::string sharedPart = PartOfTarget(FolderOf(workbookPart), sharedTarget);
    // A workbook without a text cell may name no shared strings, or name a
    // part that is not there.
    if (!sharedTarget.empty() && zip->Has(sharedPart)) {
        if (WorkbookFault fault = zip->ReadXmlPart(sharedPart, &shared, reading)) return fault;
    }
    StylesReader styles;
    const std::string stylesPart = PartOfTarget(FolderOf(workbookPart), relationships.TargetOfType("/styles"));
    if (!relationships.TargetOfType("/styles").empty() && zip->Has(stylesPart)) {
        if (WorkbookFault fault = zip->ReadXmlPart(stylesPart, &styles, reading)) return fault;
    }
    SheetReader sheet(shared, styles, rows);
    return zip->ReadXmlPart(PartOfTarget(FolderOf(workbookPart), relationships.TargetOfId(chosen->relationship)),
                            &sheet, reading);
}

}  // namespace exchange
