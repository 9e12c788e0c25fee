#include "exchange/csv/csv_format.h"

#include <algorithm>

#include "bank/bank_file.h"
#include "cli/spreadsheet_csv.h"
#include "cli/text_blanks.h"
#include "exchange/csv/csv_answers.h"
#include "exchange/source_text/html_text.h"
#include "exchange/source_text/text_words.h"

namespace exchange {

using namespace bank;
using namespace cli;

namespace {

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

bool IsBlankRow(const CsvRow& row) {
    for (const CsvField& field : row.fields) {
        for (char c : field.text) {
            if (!IsBankSpace(static_cast<unsigned char>(c))) return false;
        }
    }
    return true;
}

void TakeOffApostrophe(CsvField* field) {
    if (field->text.empty() || field->text[0] != '\'' || !NeedsApostrophe(field->text.substr(1))) return;
    field->text.erase(0, 1);
    ++field->offset;
}

// How many rows may stand above the header row, a title most often.
const std::size_t MAX_TITLE_ROWS = 5;

// How many of the cells name columns, by the names that the table knows or
// those that --columns gives; a header row names two at least.
std::size_t KnownColumns(const std::vector<CsvField>& cells, const std::vector<ColumnChoice>& choices) {
    std::size_t known = 0;
    for (const CsvField& cell : cells) {
        bool chosen = false;
        for (const ColumnChoice& choice : choices) {
            chosen |= SameColumnName(cell.text, choice.first) ||
                      (!choice.last.empty() && SameColumnName(cell.text, choice.last));
        }
        if (chosen || ColumnOfName(cell.text).role != COLUMN_UNKNOWN) ++known;
    }
    return known;
}

bool NamesColumns(const std::vector<CsvField>& cells, const std::vector<ColumnChoice>& choices) {
    return KnownColumns(cells, choices) >= 2;
}

// The header row is the first row that names columns, after any blank ones
// and up to MAX_TITLE_ROWS others, which are passed over with a warning;
// else the first row. Each row after it is a question.
class TableReader : public CsvRowReader {
public:
    TableReader(QuestionSink* sink, std::vector<ColumnChoice> choices)
        : sink_(sink), findings_(sink->FindingsOut()), choices_(std::move(choices)) {}

    void ReadRow(CsvRow row) override {
        if (done_) return;
        for (CsvField& field : row.fields) TakeOffApostrophe(&field);
        if (IsBlankRow(row)) return;
        if (headerRead_) return ReadQuestion(row);
        if (!NamesColumns(row.fields, choices_)) {
            held_.push_back(std::move(row));
            if (held_.size() > MAX_TITLE_ROWS) ReadHeldRows();
            return;
        }
        for (const CsvRow& title : held_) {
            AddFinding(findings_, title.offset, FINDING_WARNING, EXCHANGE_CSV_TITLE_ROW);
        }
        held_.clear();
        headerRead_ = true;
        done_ = !ReadHeader(row);
    }

    bool HoldsRows() const override { return !held_.empty(); }

    void Finish() override {
        if (!headerRead_) ReadHeldRows();
        if (!headerRead_ && !done_) AddFinding(findings_, 0, FINDING_ERROR, EXCHANGE_CSV_NO_HEADER);
    }

private:
    // No row named columns: the first is the header row, which tells why.
    void ReadHeldRows() {
        std::vector<CsvRow> held;
        held.swap(held_);
        for (CsvRow& row : held) {
            if (done_) return;
            if (!headerRead_) {
                headerRead_ = true;
                done_ = !ReadHeader(row);
            } else {
                ReadQuestion(row);
            }
        }
    }

    // False when the rows cannot be read by it.
    bool ReadHeader(const CsvRow& row) {
        for (const CsvField& field : row.fields) {
            columns_.push_back(ColumnOfName(field.text));
            headerNames_.push_back(field.text);
        }
        if (!ApplyChoices(row)) return false;
        PassOverPrefixedTwins();
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            const CsvField& field = row.fields[i];
            const Column column = columns_[i];
            if (column.role == COLUMN_UNKNOWN) {
                if (!field.text.empty()) {
                    AddFinding(findings_, field.offset, FINDING_WARNING, EXCHANGE_CSV_UNKNOWN_COLUMN,
                               {{"column", field.text}});
                }
                continue;
            }
            // Several columns of tags give their words together.
            if (column.role == COLUMN_NUMBER || column.role == COLUMN_TAGS) continue;
            for (std::size_t j = 0; j < i; ++j) {
                // Two columns named by a role and more are compared row by row.
                if (column.byPrefix && columns_[j].byPrefix) continue;
                const bool itemsTwice = (column.role == COLUMN_ITEM_LIST && columns_[j].role == COLUMN_ITEM) ||
                                        (column.role == COLUMN_ITEM && columns_[j].role == COLUMN_ITEM_LIST);
                if ((columns_[j].role == column.role && columns_[j].item == column.item) || itemsTwice) {
                    AddFinding(findings_, field.offset, FINDING_ERROR, EXCHANGE_CSV_COLUMN_TWICE,
                               {{"column", field.text}});
                    return false;
                }
            }
        }
        auto has = [this](ColumnRole role) {
            return std::any_of(columns_.begin(), columns_.end(), [role](const Column& c) { return c.role == role; });
        };
        // An answer column decides; the columns of each item's correctness
        // are then not read.
        if (has(COLUMN_ANSWER)) {
            for (std::size_t i = 0; i < columns_.size(); ++i) {
                if (columns_[i].role != COLUMN_ITEM_CORRECT) continue;
                AddFinding(findings_, row.fields[i].offset, FINDING_WARNING, EXCHANGE_CSV_UNKNOWN_COLUMN,
                           {{"column", row.fields[i].text}});
                columns_[i].role = COLUMN_UNKNOWN;
            }
        }
        std::vector<ExchangeMessage> missing;
        auto need = [&](bool present, ColumnRole role) {
            if (!present) missing.push_back(RoleMessage(role));
        };
        need(has(COLUMN_QUESTION), COLUMN_QUESTION);
        need(has(COLUMN_ITEM) || has(COLUMN_ITEM_LIST), COLUMN_ITEM_LIST);
        need(has(COLUMN_ANSWER) || has(COLUMN_ITEM_CORRECT), COLUMN_ANSWER);
        if (!missing.empty()) {
            std::string seen;
            bool unread = false;
            for (std::size_t i = 0; i < row.fields.size(); ++i) {
                seen += (seen.empty() ? "" : ", ") + ("'" + row.fields[i].text + "'");
                unread |= columns_[i].role == COLUMN_UNKNOWN && !TrimBlanks(row.fields[i].text).empty();
            }
            // --columns can give a role only to a column that is there.
            AddFinding(findings_, row.offset, FINDING_ERROR,
                       unread ? EXCHANGE_CSV_COLUMNS_MISSING : EXCHANGE_CSV_COLUMNS_ABSENT, {{"columns", seen}});
            findings_->back().saidLists.push_back({"roles", missing});
            return false;
        }
        return true;
    }

    // A column named by a role's name and more ("question_id") beside one
    // named by the name alone ("question") is not read, and warned of so.
    void PassOverPrefixedTwins() {
        auto sameRole = [](const Column& a, const Column& b) {
            return a.role == b.role || (a.role == COLUMN_ITEM_LIST && b.role == COLUMN_ITEM) ||
                   (a.role == COLUMN_ITEM && b.role == COLUMN_ITEM_LIST);
        };
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            if (!columns_[i].byPrefix || columns_[i].role == COLUMN_TAGS) continue;
            for (std::size_t j = 0; j < columns_.size(); ++j) {
                if (columns_[j].byPrefix || !sameRole(columns_[i], columns_[j])) continue;
                columns_[i] = {COLUMN_UNKNOWN, 0};
                break;
            }
        }
    }

    // The columns that --columns names take their roles from it, and the
    // columns whose names alone gave those roles are not read.
    bool ApplyChoices(const CsvRow& row) {
        std::vector<bool> chosen(columns_.size(), false);
        std::vector<Column> given(columns_.size(), Column{COLUMN_UNKNOWN, 0});
        for (const ColumnChoice& choice : choices_) {
            std::size_t first = FindColumn(row, choice.first), last = first;
            if (!choice.last.empty()) last = FindColumn(row, choice.last);
            const std::string& missing = first == NOT_FOUND ? choice.first : choice.last;
            if (first == NOT_FOUND || last == NOT_FOUND) {
                AddFinding(findings_, row.offset, FINDING_ERROR, EXCHANGE_CSV_CHOSEN_COLUMN_MISSING,
                           {{"column", missing}});
                return false;
            }
            if (last < first) std::swap(first, last);
            // Past the items read, a range's columns are not read.
            for (std::size_t i = first; i <= last; ++i) {
                const int item = static_cast<int>(std::min<std::size_t>(i - first + 1, MAX_ITEM_COLUMN + 1));
                chosen[i] = true;
                given[i] = choice.last.empty()            ? Column{choice.role, 0}
                           : item <= MAX_ITEM_COLUMN ? Column{COLUMN_ITEM, item}
                                                     : Column{COLUMN_UNKNOWN, 0};
            }
        }
        for (const ColumnChoice& choice : choices_) {
            for (std::size_t i = 0; i < columns_.size(); ++i) {
                const bool sameRole = columns_[i].role == choice.role ||
                                      (choice.role == COLUMN_ITEM_LIST && columns_[i].role == COLUMN_ITEM) ||
                                      (choice.role == COLUMN_ANSWER && columns_[i].role == COLUMN_ITEM_CORRECT);
                if (!chosen[i] && sameRole) columns_[i] = {COLUMN_UNKNOWN, 0};
            }
        }
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            if (chosen[i]) columns_[i] = given[i];
        }
        return true;
    }

    static constexpr std::size_t NOT_FOUND = static_cast<std::size_t>(-1);

    std::size_t FindColumn(const CsvRow& row, const std::string& name) const {
        for (std::size_t i = 0; i < row.fields.size(); ++i) {
            if (row.fields[i].text == name) return i;
        }
        for (std::size_t i = 0; i < row.fields.size(); ++i) {
            if (SameColumnName(row.fields[i].text, name)) return i;
        }
        return NOT_FOUND;
    }

    void ReadQuestion(const CsvRow& row) {
        DraftQuestion question{};
        question.offset = row.offset;
        question.textOffset = row.offset;
        question.explanationOffset = row.offset;
        std::vector<const CsvField*> items(MAX_ITEM_COLUMN + 1, nullptr), flags(MAX_ITEM_COLUMN + 1, nullptr);
        std::vector<bool> weights(MAX_ITEM_COLUMN + 1, false);
        std::vector<CsvField> listed;  // the items of one cell
        const CsvField* answer = nullptr;
        std::size_t answerColumn = 0;
        // The first column of each role that gave the row's cell, for the
        // columns named by a role's name and more that give it again.
        std::vector<std::size_t> given(COLUMN_EXPLANATION + 1, NOT_FOUND);
        std::vector<std::size_t> answerTwins;
        for (std::size_t i = 0; i < row.fields.size(); ++i) {
            const CsvField& field = row.fields[i];
            if (i >= columns_.size()) {
                if (!field.text.empty()) {
                    AddFinding(findings_, field.offset, FINDING_WARNING, EXCHANGE_CSV_FIELD_OUTSIDE_COLUMNS);
                }
                continue;
            }
            const ColumnRole role = columns_[i].role;
            if (columns_[i].byPrefix && role != COLUMN_TAGS && role != COLUMN_NUMBER) {
                if (given[role] != NOT_FOUND) {
                    if (role == COLUMN_ANSWER) {
                        answerTwins.push_back(i);
                    } else if (TrimBlanks(row.fields[given[role]].text) != TrimBlanks(field.text)) {
                        return Disagree(row, given[role], i);
                    }
                    continue;
                }
                given[role] = i;
            }
            switch (role) {
            case COLUMN_QUESTION:
                question.text = field.text;
                question.textOffset = field.offset;
                break;
            case COLUMN_PICTURE:
                question.picture = SplitWords(field.text).empty() ? "" : SplitWords(field.text)[0];
                question.pictureOffset = field.offset;
                break;
            case COLUMN_ITEM: items[columns_[i].item] = &field; break;
            case COLUMN_ITEM_LIST:
                for (const CellItem& item : SplitItemCell(field.text)) {
                    listed.push_back({item.text, field.offset + item.offset});
                }
                break;
            case COLUMN_ITEM_CORRECT:
                flags[columns_[i].item] = &field;
                weights[columns_[i].item] = columns_[i].weight;
                break;
            case COLUMN_ANSWER:
                answer = &field;
                answerColumn = i;
                break;
            case COLUMN_TAGS:
                for (const std::string& tag : SplitWords(field.text)) question.tags.push_back(tag);
                break;
            case COLUMN_EXPLANATION:
                question.explanation = SplitLines(field.text);
                question.explanationOffset = field.offset;
                break;
            case COLUMN_NUMBER:
            case COLUMN_UNKNOWN: break;
            }
        }
        for (std::size_t i = 0; i < listed.size() && i < MAX_ITEM_COLUMN; ++i) items[i + 1] = &listed[i];
        std::vector<bool> correct(MAX_ITEM_COLUMN + 1, false);
        if (!(answer ? ReadAnswerCell(*answer, items, &correct) : ReadCorrectCells(flags, weights, &correct))) return;
        for (std::size_t twin : answerTwins) {
            std::vector<bool> again(MAX_ITEM_COLUMN + 1, false);
            if (!ReadAnswerCell(row.fields[twin], items, &again)) return;
            if (again != correct) return Disagree(row, answerColumn, twin);
        }
        bool anyCorrect = false;
        for (int number = 1; number <= MAX_ITEM_COLUMN; ++number) {
            if (!items[number] || items[number]->text.empty()) continue;
            question.items.push_back({items[number]->text, correct[number], items[number]->offset});
            anyCorrect |= correct[number];
        }
        if (!anyCorrect) {
            AddFinding(findings_, answer ? answer->offset : row.offset, FINDING_WARNING, EXCHANGE_NO_CORRECT_ITEM);
        }
        // A cell of items that no mark parts is most often parted by a mark
        // of its author's own.
        if (listed.size() == 1 && question.items.size() == 1) {
            AddFinding(findings_, question.items[0].offset, FINDING_WARNING, EXCHANGE_CSV_ONE_ITEM);
        }
        // Cells pasted from a page, or saved by a quiz tool, hold HTML.
        if (TakeMarkupOff(&question)) {
            AddFinding(findings_, row.offset, FINDING_WARNING, EXCHANGE_HTML_AS_TEXT);
        }
        sink_->TakeQuestion(question);
    }

    // False, with its refusal, when the answer names no item of the question.
    // An answer names an item in HTML by the text that the item becomes.
    bool ReadAnswerCell(const CsvField& answer, const std::vector<const CsvField*>& items,
                        std::vector<bool>* correct) {
        std::vector<AnswerItem> texts;
        for (int number = 1; number <= MAX_ITEM_COLUMN; ++number) {
            if (items[number] && !SplitWords(items[number]->text).empty()) {
                texts.push_back({number, ItemCellAsText(items[number]->text)});
            }
        }
        AnswerReading reading;
        if (!ReadAnswer(ItemCellAsText(answer.text), texts, &reading)) {
            AddFinding(findings_, answer.offset, FINDING_REFUSAL, EXCHANGE_CSV_BAD_ANSWER,
                       {{"answer", reading.unread}});
            return false;
        }
        for (int number : reading.numbers) {
            if (number < 1 || number > MAX_ITEM_COLUMN || !items[number] || SplitWords(items[number]->text).empty()) {
                AddFinding(findings_, answer.offset, FINDING_REFUSAL, EXCHANGE_CSV_ANSWER_NOT_AN_ITEM,
                           {{"item", std::to_string(number)}});
                return false;
            }
            (*correct)[number] = true;
        }
        for (const AmbiguousAnswer& ambiguous : reading.ambiguous) {
            AddFinding(findings_, answer.offset, FINDING_WARNING, EXCHANGE_CSV_ANSWER_AMBIGUOUS,
                       {{"answer", ambiguous.part}, {"item", std::to_string(ambiguous.taken)},
                        {"other", std::to_string(ambiguous.other)}});
        }
        return true;
    }

    // Two columns of one role that give the row different cells: which is
    // meant, the import cannot tell.
    void Disagree(const CsvRow& row, std::size_t first, std::size_t second) {
        AddFinding(findings_, row.fields[second].offset, FINDING_REFUSAL, EXCHANGE_CSV_COLUMNS_DISAGREE,
                   {{"column", headerNames_[first]}, {"other", headerNames_[second]},
                    {"value", row.fields[first].text}, {"otherValue", row.fields[second].text}});
        findings_->back().saidLists.push_back({"role", {RoleMessage(columns_[first].role)}});
    }

    bool ReadCorrectCells(const std::vector<const CsvField*>& flags, const std::vector<bool>& weights,
                          std::vector<bool>* correct) {
        for (int number = 1; number <= MAX_ITEM_COLUMN; ++number) {
            if (!flags[number]) continue;
            bool isCorrect = false;
            if (!(weights[number] ? ReadItemWeight : ReadItemCorrect)(flags[number]->text, &isCorrect)) {
                AddFinding(findings_, flags[number]->offset, FINDING_REFUSAL, EXCHANGE_CSV_BAD_CORRECT_CELL,
                           {{"value", flags[number]->text}, {"item", std::to_string(number)}});
                return false;
            }
            (*correct)[number] = isCorrect;
        }
        return true;
    }

    QuestionSink* sink_;
    Findings* findings_;
    bool headerRead_ = false;
    bool done_ = false;  // a header row that cannot be read
    std::vector<ColumnChoice> choices_;
    std::vector<Column> columns_;
    std::vector<std::string> headerNames_;
    std::vector<CsvRow> held_;  // the rows before the header row, while none named columns
};

// Rows are gathered line by line until no quote is open. The delimiter is
// the one by which a line among the first parts into named columns: the
// lines are held until one does, or until MAX_TITLE_ROWS have not, when the
// first line that holds anything tells it.
class CsvReader : public FormatReader {
public:
    CsvReader(QuestionSink* sink, const CsvOptions& options)
        : sink_(sink), findings_(sink->FindingsOut()), options_(options), table_(sink, options.columns) {}

    void ReadLine(const InputLine& line) override {
        if (delimiterKnown_) return ReadRowLine(line);
        held_.push_back(line);
        if (!line.text.empty() && HeaderDelimiter(line.text, options_, &separator_)) {
            ReadHeldLines();
        } else if (held_.size() > MAX_TITLE_ROWS) {
            separator_ = FirstDelimiter();
            ReadHeldLines();
        }
    }

    void Finish() override {
        if (!delimiterKnown_) {
            separator_ = FirstDelimiter();
            ReadHeldLines();
        }
        // A quote open at the end: the scanner refuses the row.
        if (quoteOpen_ && !done_) ReadRow();
        if (!done_) table_.Finish();
    }

private:
    void ReadHeldLines() {
        delimiterKnown_ = true;
        std::vector<InputLine> held;
        held.swap(held_);
        for (const InputLine& line : held) ReadRowLine(line);
    }

    // The given delimiter, else the first line's that holds anything: a
    // tab with no comma, semicolons with neither, else the comma.
    char FirstDelimiter() const {
        if (options_.delimiter) return options_.delimiter;
        for (const InputLine& line : held_) {
            if (line.text.find_first_not_of(" \t,;") == std::string::npos) continue;
            const bool comma = line.text.find(',') != std::string::npos;
            const bool tab = line.text.find('\t') != std::string::npos;
            if (tab && !comma) return '\t';
            return !comma && line.text.find(';') != std::string::npos ? ';' : ',';
        }
        return ',';
    }

    void ReadRowLine(const InputLine& line) {
        if (done_ || (!quoteOpen_ && line.text.empty())) {  // an empty line is a blank row
            Settle();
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
        Settle();
    }

    void Settle() {
        if (!table_.HoldsRows()) sink_->SettleAll();
    }

    void ReadRow() {
        CsvScanner scanner(row_, rowOffset_, separator_, findings_);
        CsvRow row{rowOffset_, {}};
        scanner.NextRow(&row);
        row_.clear();
        if (scanner.Unclosed()) {
            done_ = true;
            return;
        }
        table_.ReadRow(std::move(row));
    }

    QuestionSink* sink_;
    Findings* findings_;
    CsvOptions options_;
    TableReader table_;
    bool delimiterKnown_ = false;
    std::vector<InputLine> held_;  // the first lines, while none tells the delimiter
    char separator_ = ',';
    std::string row_;  // the lines of the row being gathered
    std::size_t rowOffset_ = 0;
    bool quoteOpen_ = false;
    bool done_ = false;  // a quote never closed
};

}  // namespace

std::unique_ptr<FormatReader> NewCsvReader(QuestionSink* sink, const CsvOptions& options) {
    return std::make_unique<CsvReader>(sink, options);
}

bool HeaderDelimiter(const std::string& line, const CsvOptions& options, char* delimiter) {
    std::size_t best = 1;
    for (char candidate : CSV_DELIMITERS) {
        if (options.delimiter && candidate != options.delimiter) continue;
        Findings ignored;
        CsvScanner scanner(line, 0, candidate, &ignored);
        CsvRow row;
        scanner.NextRow(&row);
        const std::size_t known = KnownColumns(row.fields, options.columns);
        if (known > best) {
            best = known;
            *delimiter = candidate;
        }
    }
    return best > 1;
}

bool ParseDelimiter(const std::string& value, char* delimiter) {
    const struct {
        const char* name;
        char delimiter;
    } names[] = {{",", ','}, {"comma", ','}, {";", ';'}, {"semicolon", ';'}, {"tab", '\t'}, {"\t", '\t'}};
    for (const auto& name : names) {
        if (value == name.name) return *delimiter = name.delimiter, true;
    }
    return false;
}

std::unique_ptr<CsvRowReader> NewCsvRowReader(QuestionSink* sink, const std::vector<ColumnChoice>& choices) {
    return std::make_unique<TableReader>(sink, choices);
}

std::vector<std::string> ExportHeaderCells(std::size_t itemColumns) {
    std::vector<std::string> cells = {"question", "picture"};
    for (std::size_t i = 1; i <= itemColumns; ++i) cells.push_back("item" + std::to_string(i));
    for (const char* name : {"answer", "tags", "explanation"}) cells.push_back(name);
    return cells;
}

namespace {

// A text that the import would read as HTML goes as HTML, and comes back.
std::string CellText(const std::string& text) { return ReadsAsHtml(text) ? TextAsHtml(text) : text; }

}  // namespace

std::vector<std::string> ExportQuestionCells(const DraftQuestion& question, std::size_t itemColumns) {
    std::string answer, tags, explanation;
    std::vector<std::string> cells = {CellText(question.text), question.picture};
    for (std::size_t i = 0; i < itemColumns; ++i) {
        cells.push_back(i < question.items.size() ? CellText(question.items[i].text) : "");
        if (i < question.items.size() && question.items[i].correct) {
            // "1,3" is a number or a date to a spreadsheet, "1 3" is text.
            answer += (answer.empty() ? "" : " ") + std::to_string(i + 1);
        }
    }
    for (const std::string& tag : question.tags) tags += (tags.empty() ? "" : " ") + tag;
    for (std::size_t i = 0; i < question.explanation.size(); ++i) {
        explanation += (i ? "\n" : "") + CellText(question.explanation[i]);
    }
    for (const std::string& cell : {answer, tags, explanation}) cells.push_back(cell);
    return cells;
}

std::string WriteCsvHeader(std::size_t itemColumns) { return SPREADSHEET_CSV_START + SpreadsheetTextRow(ExportHeaderCells(itemColumns)); }

std::string WriteCsvQuestion(const DraftQuestion& question, std::size_t itemColumns) {
    return SpreadsheetTextRow(ExportQuestionCells(question, itemColumns));
}

std::string TextCellKeepingApostrophes(const std::string& cell) {
    return !cell.empty() && cell[0] == '\'' && NeedsApostrophe(cell) ? "'" + cell : cell;
}

}  // namespace exchange
