#include "exchange/csv_format.h"

#include <algorithm>

#include "bank/bank_file.h"
#include "cli/text_blanks.h"
#include "exchange/html_text.h"
#include "exchange/text_words.h"

namespace exchange {

using namespace bank;
using namespace cli;

namespace {

struct CsvField {
    std::string text;
    std::size_t offset;  // of its first character, inside the quotes
};

struct CsvRow {
    std::size_t offset;
    std::vector<CsvField> fields;
};

// Reads the fields of a row's text, which begins at offset in the file.
class CsvScanner {
public:
    CsvScanner(const std::string& text, std::size_t offset, char separator, Findings* findings)
        : text_(text), base_(offset), separator_(separator), findings_(findings) {}

    // Gives false at the end of the text.
    bool NextRow(CsvRow* row) {
        if (at_ >= text_.size()) return false;
        row->offset = base_ + at_;
        row->fields.clear();
        for (;;) {
            CsvField field;
            bool endOfRow = ReadField(&field);
            row->fields.push_back(field);
            if (endOfRow) return true;
        }
    }

    // A quote ran to the end of the text: the last row is no row.
    bool Unclosed() const { return unclosed_; }

private:
    // Gives whether the row ends after the field.
    bool ReadField(CsvField* field) {
        field->offset = base_ + at_;
        if (at_ < text_.size() && text_[at_] == '"') {
            std::size_t quote = at_++;
            field->offset = base_ + at_;
            for (;;) {
                if (at_ >= text_.size()) {
                    AddFinding(findings_, base_ + quote, FINDING_REFUSAL, EXCHANGE_CSV_QUOTE_NOT_CLOSED);
                    unclosed_ = true;
                    return true;
                }
                char c = text_[at_++];
                if (c != '"') {
                    field->text.push_back(c);
                } else if (at_ < text_.size() && text_[at_] == '"') {
                    field->text.push_back('"');
                    ++at_;
                } else {
                    break;
                }
            }
        }
        // Unquoted text, or what follows a closing quote before the separator.
        while (at_ < text_.size() && text_[at_] != separator_ && text_[at_] != '\n') {
            field->text.push_back(text_[at_++]);
        }
        if (at_ >= text_.size()) return true;
        return text_[at_++] == '\n';
    }

    const std::string& text_;
    std::size_t base_;
    char separator_;
    Findings* findings_;
    std::size_t at_ = 0;
    bool unclosed_ = false;
};

// Whether a quoted field is still open at the end of the line, read as the
// scanner reads it: a quote opens a field only at its start, and a doubled
// quote inside stands for one.
bool QuoteOpenAfter(const std::string& line, char separator, bool openBefore) {
    bool open = openBefore, atFieldStart = !openBefore;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (open) {
            if (c != '"') continue;
            if (i + 1 < line.size() && line[i + 1] == '"') {
                ++i;
            } else {
                open = false;
            }
        } else if (atFieldStart && c == '"') {
            open = true;
            atFieldStart = false;
        } else {
            atFieldStart = c == separator;
        }
    }
    return open;
}

enum ColumnRole { COLUMN_UNKNOWN, COLUMN_QUESTION, COLUMN_PICTURE, COLUMN_ITEM, COLUMN_ANSWER,
                  COLUMN_TAGS, COLUMN_EXPLANATION };

// Item columns past the bank's 10 are read too, so that a question which
// fills them is refused rather than cut short.
const int MAX_ITEM_COLUMN = 99;

struct Column {
    ColumnRole role;
    int item;  // for COLUMN_ITEM: its number, 1 to MAX_ITEM_COLUMN
};

// Lower case, no blanks, full-width digits as ASCII: "Item 1", "item1" and
// "選択肢１" name the same columns as "item1" and "選択肢1".
std::string ColumnKey(const std::string& name) {
    std::string key;
    for (std::size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (std::size_t blank = BlankLengthAt(name, i)) {
            i += blank - 1;
            continue;
        }
        if (c == 0xEF && i + 2 < name.size() && static_cast<unsigned char>(name[i + 1]) == 0xBC &&
            static_cast<unsigned char>(name[i + 2]) >= 0x90 && static_cast<unsigned char>(name[i + 2]) <= 0x99) {
            key.push_back(static_cast<char>('0' + static_cast<unsigned char>(name[i + 2]) - 0x90));
            i += 2;
            continue;
        }
        key.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c));
    }
    return key;
}

Column ColumnOf(const std::string& name) {
    const std::string key = ColumnKey(name);
    struct Name { const char* key; ColumnRole role; };
    const Name names[] = {
        {"question", COLUMN_QUESTION}, {"問題", COLUMN_QUESTION}, {"問題文", COLUMN_QUESTION},
        {"picture", COLUMN_PICTURE}, {"図", COLUMN_PICTURE},
        {"answer", COLUMN_ANSWER}, {"正解", COLUMN_ANSWER},
        {"tags", COLUMN_TAGS}, {"tag", COLUMN_TAGS}, {"分野", COLUMN_TAGS},
        {"explanation", COLUMN_EXPLANATION}, {"解説", COLUMN_EXPLANATION},
    };
    for (const Name& n : names) {
        if (key == n.key) return {n.role, 0};
    }
    for (const char* prefix : {"item", "選択肢"}) {
        std::string p = prefix;
        if (key.compare(0, p.size(), p) != 0) continue;
        std::string digits = key.substr(p.size());
        if (digits.empty() || digits.size() > 2 ||
            digits.find_first_not_of("0123456789") != std::string::npos) continue;
        int number = std::stoi(digits);
        if (number >= 1 && number <= MAX_ITEM_COLUMN) return {COLUMN_ITEM, number};
    }
    return {COLUMN_UNKNOWN, 0};
}

bool IsSeparatorOfNumbers(const std::string& text, std::size_t at, std::size_t* length) {
    if (text[at] == ',' || text[at] == ';') {
        *length = 1;
        return true;
    }
    if ((*length = BlankLengthAt(text, at)) > 0) return true;
    for (const char* wide : {"\xE3\x80\x81", "\xEF\xBC\x8C"}) {  // 、 and ，
        if (text.compare(at, 3, wide) == 0) {
            *length = 3;
            return true;
        }
    }
    return false;
}

// The item numbers of an answer such as "1,3", "1 3" or "１、３"; false
// when something else stands in it.
bool ParseAnswer(const std::string& text, std::vector<int>* numbers) {
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t length;
        if (IsSeparatorOfNumbers(text, at, &length)) {
            at += length;
            continue;
        }
        int number = 0, digits = 0;
        for (;;) {
            if (at < text.size() && text[at] >= '0' && text[at] <= '9') {
                number = number * 10 + (text[at] - '0');
                ++at;
            } else if (text.compare(at, 2, "\xEF\xBC") == 0 && at + 2 < text.size() &&
                       static_cast<unsigned char>(text[at + 2]) >= 0x90 &&
                       static_cast<unsigned char>(text[at + 2]) <= 0x99) {
                number = number * 10 + (static_cast<unsigned char>(text[at + 2]) - 0x90);
                at += 3;
            } else {
                break;
            }
            if (++digits > 2) return false;
        }
        if (digits == 0) return false;
        numbers->push_back(number);
    }
    return true;
}

bool IsBlankRow(const CsvRow& row) {
    for (const CsvField& field : row.fields) {
        for (char c : field.text) {
            if (!IsBankSpace(static_cast<unsigned char>(c))) return false;
        }
    }
    return true;
}

// A cell that begins with one of these is a formula to a spreadsheet, or
// the start of one; an apostrophe before it makes it text, as OWASP advises.
// A CR reaches the reader as the line feed that ends its line, so a line
// feed is one of them too.
bool StartsAsFormula(const std::string& text, std::size_t at) {
    return at < text.size() && std::string("=+-@\t\r\n").find(text[at]) != std::string::npos;
}

// Apostrophes that stand before such a start get one more, so that the
// import, which takes one off, keeps every apostrophe an author wrote.
bool NeedsApostrophe(const std::string& text) { return StartsAsFormula(text, text.find_first_not_of('\'')); }

void TakeOffApostrophe(CsvField* field) {
    if (field->text.empty() || field->text[0] != '\'' || !NeedsApostrophe(field->text.substr(1))) return;
    field->text.erase(0, 1);
    ++field->offset;
}

std::string QuoteCsv(const std::string& cell) {
    const std::string text = NeedsApostrophe(cell) ? "'" + cell : cell;
    std::string quoted = "\"";
    for (char c : text) {
        quoted.push_back(c);
        if (c == '"') quoted.push_back('"');
    }
    return quoted + "\"";
}

// Rows are gathered line by line until no quote is open; the header row
// comes first, after any blank ones.
class CsvReader : public FormatReader {
public:
    explicit CsvReader(QuestionSink* sink) : sink_(sink), findings_(sink->FindingsOut()) {}

    void ReadLine(const InputLine& line) override {
        if (firstLine_) {
            separator_ = line.text.find('\t') != std::string::npos &&
                         line.text.find(',') == std::string::npos ? '\t' : ',';
            firstLine_ = false;
        }
        if (done_ || (!quoteOpen_ && line.text.empty())) {  // an empty line is a blank row
            sink_->SettleAll();
            return;
        }
        if (quoteOpen_) {
            row_ += '\n';
        } else {
            rowOffset_ = line.offset;
        }
        row_ += line.text;
        quoteOpen_ = QuoteOpenAfter(line.text, separator_, quoteOpen_);
        if (quoteOpen_) return;
        ReadRow();
        sink_->SettleAll();
    }

    void Finish() override {
        // A quote open at the end: the scanner refuses the row.
        if (quoteOpen_ && !done_) ReadRow();
        if (!headerRead_ && !done_) AddFinding(findings_, 0, FINDING_ERROR, EXCHANGE_CSV_NO_HEADER);
    }

private:
    void ReadRow() {
        CsvScanner scanner(row_, rowOffset_, separator_, findings_);
        CsvRow row;
        scanner.NextRow(&row);
        row_.clear();
        if (scanner.Unclosed()) {
            done_ = true;
            return;
        }
        for (CsvField& field : row.fields) TakeOffApostrophe(&field);
        if (IsBlankRow(row)) return;
        if (!headerRead_) {
            headerRead_ = true;
            done_ = !ReadHeader(row);
        } else {
            ReadQuestion(row);
        }
    }

    // False when the rows cannot be read by it.
    bool ReadHeader(const CsvRow& row) {
        bool hasQuestion = false, hasItem = false, hasAnswer = false;
        for (const CsvField& field : row.fields) {
            Column column = ColumnOf(field.text);
            for (const Column& seen : columns_) {
                if (column.role != COLUMN_UNKNOWN && seen.role == column.role && seen.item == column.item) {
                    AddFinding(findings_, field.offset, FINDING_ERROR, EXCHANGE_CSV_COLUMN_TWICE,
                               {{"column", field.text}});
                    return false;
                }
            }
            if (column.role == COLUMN_UNKNOWN && !field.text.empty()) {
                AddFinding(findings_, field.offset, FINDING_WARNING, EXCHANGE_CSV_UNKNOWN_COLUMN,
                           {{"column", field.text}});
            }
            hasQuestion |= column.role == COLUMN_QUESTION;
            hasItem |= column.role == COLUMN_ITEM;
            hasAnswer |= column.role == COLUMN_ANSWER;
            columns_.push_back(column);
        }
        if (!hasQuestion || !hasItem || !hasAnswer) {
            AddFinding(findings_, row.offset, FINDING_ERROR, EXCHANGE_CSV_COLUMNS_MISSING);
            return false;
        }
        return true;
    }

    void ReadQuestion(const CsvRow& row) {
        DraftQuestion question{};
        question.offset = row.offset;
        question.textOffset = row.offset;
        question.explanationOffset = row.offset;
        std::vector<const CsvField*> items(MAX_ITEM_COLUMN + 1, nullptr);
        const CsvField* answer = nullptr;
        for (std::size_t i = 0; i < row.fields.size(); ++i) {
            const CsvField& field = row.fields[i];
            if (i >= columns_.size()) {
                if (!field.text.empty()) {
                    AddFinding(findings_, field.offset, FINDING_WARNING, EXCHANGE_CSV_FIELD_OUTSIDE_COLUMNS);
                }
                continue;
            }
            switch (columns_[i].role) {
            case COLUMN_QUESTION:
                question.text = field.text;
                question.textOffset = field.offset;
                break;
            case COLUMN_PICTURE:
                question.picture = SplitWords(field.text).empty() ? "" : SplitWords(field.text)[0];
                question.pictureOffset = field.offset;
                break;
            case COLUMN_ITEM: items[columns_[i].item] = &field; break;
            case COLUMN_ANSWER: answer = &field; break;
            case COLUMN_TAGS: question.tags = SplitWords(field.text); break;
            case COLUMN_EXPLANATION:
                question.explanation = SplitLines(field.text);
                question.explanationOffset = field.offset;
                break;
            case COLUMN_UNKNOWN: break;
            }
        }
        std::vector<int> correct;
        if (answer && !ParseAnswer(answer->text, &correct)) {
            AddFinding(findings_, answer->offset, FINDING_REFUSAL, EXCHANGE_CSV_BAD_ANSWER,
                       {{"answer", answer->text}});
            return;
        }
        bool refused = false;
        for (int number : correct) {
            if (number < 1 || number > MAX_ITEM_COLUMN || !items[number] ||
                SplitWords(items[number]->text).empty()) {
                AddFinding(findings_, answer->offset, FINDING_REFUSAL, EXCHANGE_CSV_ANSWER_NOT_AN_ITEM,
                           {{"item", std::to_string(number)}});
                refused = true;
                break;
            }
        }
        if (refused) return;
        if (correct.empty()) {
            AddFinding(findings_, answer ? answer->offset : row.offset, FINDING_WARNING,
                       EXCHANGE_NO_CORRECT_ITEM);
        }
        for (int number = 1; number <= MAX_ITEM_COLUMN; ++number) {
            if (!items[number] || items[number]->text.empty()) continue;
            bool isCorrect = false;
            for (int c : correct) isCorrect |= c == number;
            question.items.push_back({items[number]->text, isCorrect, items[number]->offset});
        }
        // Cells pasted from a page, or saved by a quiz tool, hold HTML.
        if (TakeMarkupOff(&question)) {
            AddFinding(findings_, row.offset, FINDING_WARNING, EXCHANGE_HTML_AS_TEXT);
        }
        sink_->TakeQuestion(question);
    }

    QuestionSink* sink_;
    Findings* findings_;
    bool firstLine_ = true;
    char separator_ = ',';
    std::string row_;  // the lines of the row being gathered
    std::size_t rowOffset_ = 0;
    bool quoteOpen_ = false;
    bool headerRead_ = false;
    bool done_ = false;  // a quote never closed, or a header row that cannot be read
    std::vector<Column> columns_;
};

}  // namespace

std::unique_ptr<FormatReader> NewCsvReader(QuestionSink* sink) { return std::make_unique<CsvReader>(sink); }

std::string WriteCsvHeader(std::size_t itemColumns) {
    std::string csv = "\xEF\xBB\xBF";
    csv += "\"question\",\"picture\"";
    for (std::size_t i = 1; i <= itemColumns; ++i) csv += ",\"item" + std::to_string(i) + "\"";
    csv += ",\"answer\",\"tags\",\"explanation\"\r\n";
    return csv;
}

namespace {

// A text that the import would read as HTML goes as HTML, and comes back.
std::string CellText(const std::string& text) { return ReadsAsHtml(text) ? TextAsHtml(text) : text; }

}  // namespace

std::string WriteCsvQuestion(const DraftQuestion& question, std::size_t itemColumns) {
    std::string answer, tags, explanation;
    std::string csv = QuoteCsv(CellText(question.text)) + "," + QuoteCsv(question.picture);
    for (std::size_t i = 0; i < itemColumns; ++i) {
        csv += "," + QuoteCsv(i < question.items.size() ? CellText(question.items[i].text) : "");
        if (i < question.items.size() && question.items[i].correct) {
            // "1,3" is a number or a date to a spreadsheet, "1 3" is text.
            answer += (answer.empty() ? "" : " ") + std::to_string(i + 1);
        }
    }
    for (const std::string& tag : question.tags) tags += (tags.empty() ? "" : " ") + tag;
    for (std::size_t i = 0; i < question.explanation.size(); ++i) {
        explanation += (i ? "\n" : "") + CellText(question.explanation[i]);
    }
    csv += "," + QuoteCsv(answer) + "," + QuoteCsv(tags) + "," + QuoteCsv(explanation) + "\r\n";
    return csv;
}

}  // namespace exchange
