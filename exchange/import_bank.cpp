/*
 * Turns a question file into records of a bank, and records into one or more banks. Lines or sheet
 * rows go to a format's reader, which calls back into the import: TakeQuestion encodes each
 * question, and SettleBefore gives the findings their places and lets go of the text behind them.
 * Findings carry offsets until then, so a finding must be placed while its line or cell is still
 * held. Finish ends the reader, settles the rest and hands over the result, once.
 */
#include "exchange/import_bank.h"

#include <algorithm>

#include "bank/bank_file.h"
#include "exchange/aiken/aiken_format.h"
#include "exchange/csv/csv_format.h"
#include "exchange/gift/gift_format.h"
#include "exchange/source_text/text_words.h"
#include "text/cp932.h"

namespace exchange {

using namespace bank;

namespace {

// A title of a few rows may stand above a table's header row.
const std::size_t HEADER_ROW_GUESS_LINES = 6;

}  // namespace

// Tries the surest signs first: the extension, a header row near the top, an "ANSWER:" line, a
// pair of braces, and last a delimiter in the first line. A table or an Aiken text that has braces
// in it is therefore not taken for GIFT.
bool GuessImportFormat(const std::string& fileName, const std::string& utf8, ExchangeFormat* format) {
    if (FormatOfFileRead(fileName, format)) return true;
    const std::vector<std::string> lines = SplitLines(utf8.substr(0, FORMAT_GUESS_BYTES));
    char delimiter;
    for (std::size_t i = 0; i < lines.size() && i < HEADER_ROW_GUESS_LINES; ++i) {
        if (HeaderDelimiter(lines[i], {}, &delimiter)) return *format = FORMAT_CSV, true;
    }
    for (const std::string& line : lines) {
        std::string trimmed = TrimBlanks(line);
        if (trimmed.compare(0, 7, "ANSWER:") == 0) return *format = FORMAT_AIKEN, true;
    }
    std::size_t open = utf8.find('{');
    if (open != std::string::npos && utf8.find('}', open) != std::string::npos) {
        return *format = FORMAT_GIFT, true;
    }
    std::string firstLine = utf8.substr(0, utf8.find('\n'));
    if (firstLine.find_first_of(std::string(CSV_DELIMITERS, sizeof CSV_DELIMITERS)) != std::string::npos) {
        return *format = FORMAT_CSV, true;
    }
    return false;
}

namespace {

// Stable, so that findings at one offset stay in the order they were made.
void SortFindings(Findings* findings) {
    std::stable_sort(findings->begin(), findings->end(),
                     [](const Finding& a, const Finding& b) { return a.offset < b.offset; });
}

// Null for a workbook, whose rows go to the row reader instead.
std::unique_ptr<FormatReader> NewFormatReader(ExchangeFormat format, QuestionSink* sink, const CsvOptions& csv) {
    switch (format) {
    case FORMAT_CSV: return NewCsvReader(sink, csv);
    case FORMAT_GIFT: return NewGiftReader(sink);
    case FORMAT_AIKEN: return NewAikenReader(sink);
    case FORMAT_XLSX:
    case FORMAT_ODS: break;
    }
    return nullptr;
}

}  // namespace

QuestionImport::QuestionImport(ExchangeFormat format, const RecordRules& rules, FindingReport report,
                               const CsvOptions& csv)
    : rules_(rules),
      reader_(NewFormatReader(format, this, csv)),
      rowReader_(IsWorkbook(format) ? NewCsvRowReader(this, csv.columns) : nullptr),
      report_(std::move(report)) {}

// For the formats read by lines only: a workbook has no reader_. The line enters the window before
// it is read, so that a finding made while reading it can be placed.
void QuestionImport::ReadLine(const InputLine& line) {
    if (stopped_) return;
    window_.Add(line);
    // The window holds the lines not yet settled, so this bounds a single question that never
    // ends, not the whole file. Questions taken earlier are kept; the one under way is dropped, as
    // Finish passes over the reader once stopped_ is set.
    if (window_.Bytes() > MAX_RECORD_BYTES) {
        AddFinding(&result_.findings, window_.FirstOffset(), FINDING_REFUSAL, EXCHANGE_RECORD_TOO_LONG,
                   {{"limit", std::to_string(MAX_RECORD_KIB)}});
        SettleAll();
        stopped_ = true;
        return;
    }
    reader_->ReadLine(line);
}

// Cells have no offsets in a file, so each is given a made-up one that grows by its size plus one;
// even an empty cell has its own. Cells "ab", "" and "cde" from 0 stand at 0, 3 and 4, and the
// next row begins at 8.
void QuestionImport::ReadRow(const SheetRow& sheetRow) {
    if (stopped_) return;
    CsvRow row{nextCellOffset_, {}};
    // Cleared when the next row comes, not when the last is settled: a finding made in Finish can
    // still be placed in the last row.
    if (!rowReader_->HoldsRows()) cellStarts_.clear();
    for (std::size_t i = 0; i < sheetRow.cells.size(); ++i) {
        row.fields.push_back({sheetRow.cells[i], nextCellOffset_});
        cellStarts_.push_back({nextCellOffset_, {sheetRow.number, i + 1}});
        nextCellOffset_ += sheetRow.cells[i].size() + 1;
    }
    // A row without cells still needs a place for its findings: its first column.
    if (cellStarts_.empty()) cellStarts_.push_back({row.offset, {sheetRow.number, 1}});
    if (sheetRow.tooLong) {
        AddFinding(&result_.findings, row.offset, FINDING_REFUSAL, EXCHANGE_ROW_TOO_LONG,
                   {{"limit", std::to_string(MAX_RECORD_KIB)}});
        SettleAll();
        stopped_ = true;
        return;
    }
    rowReader_->ReadRow(std::move(row));
    if (!rowReader_->HoldsRows()) SettleAll();
}

TextPlace QuestionImport::PlaceOf(std::size_t offset) const {
    if (!rowReader_) return window_.PlaceOf(offset);
    // A sheet without rows has its findings at its first cell.
    TextPlace place = {1, 1};
    // The starts never decrease, so the last one at or before the offset is the cell: with starts
    // 0, 3 and 4, offset 5 lies in the third.
    for (const CellStart& cell : cellStarts_) {
        if (cell.offset <= offset) place = cell.place;
    }
    return place;
}

ImportResult QuestionImport::Finish() {
    if (!stopped_) {
        // May still hand on a last question, so the records are counted only after it.
        if (reader_) reader_->Finish();
        if (rowReader_) rowReader_->Finish();
    }
    SettleAll();
    // Taken before the records are moved out below.
    result_.written = static_cast<int>(records_.size());
    if (split_) {
        result_.records = std::move(records_);
    } else if (!records_.empty()) {
        result_.bank = WriteBankRecords(records_);
    }
    SortFindings(&result_.findings);
    return std::move(result_);
}

void QuestionImport::TakeQuestion(const DraftQuestion& question) {
    // Counts what the reader found since the last count, before the encoding adds findings of its
    // own.
    CountReaderRefusals();
    RecordBytes record;
    // Encoding comes before the limit check, so a question past the limit that is also faulty gets
    // its own refusals.
    if (!EncodeBankRecord(question, rules_, &record, &result_.findings)) {
        ++result_.refused;
    } else if (records_.size() >= MAX_QUESTIONS && !split_) {
        // One line tells of them all, at the first: a national exam's
        // 1,573 questions would otherwise give 574 lines of one message.
        if (!pastLimitTold_) {
            pastLimitTold_ = true;
            AddFinding(&result_.findings, question.offset, FINDING_ERROR, EXCHANGE_TOO_MANY_QUESTIONS,
                       {{"limit", std::to_string(MAX_QUESTIONS)}});
        }
        ++result_.refused;
        counted_ = result_.findings.size();
        return;
    } else {
        records_.push_back(std::move(record));
    }
    // Moves past the findings of this encoding: the question is counted already, and
    // CountReaderRefusals would add each of its refusals again.
    counted_ = result_.findings.size();
}

void QuestionImport::SettleBefore(std::size_t offset) {
    CountReaderRefusals();
    // Must come before DropBefore, which lets go of the lines that PlaceOf looks in.
    for (; placed_ < result_.findings.size(); ++placed_) {
        Finding& finding = result_.findings[placed_];
        finding.place = PlaceOf(finding.offset);
    }
    window_.DropBefore(offset);
    if (report_) ReportSettled(offset);
}

// No finding to come refers to a line before the offset, so none of them
// can come before the findings there.
void QuestionImport::ReportSettled(std::size_t offset) {
    // Sorting mixes up the indexes placed_ and counted_, which does no harm here: SettleBefore has
    // just counted and placed every finding. With offsets 10, 40 and 25 and a settling before 30,
    // those at 10 and 25 are reported and 40 stays, with both indexes at 1.
    Findings& findings = result_.findings;
    SortFindings(&findings);
    auto settled = std::partition_point(findings.begin(), findings.end(),
                                        [offset](const Finding& finding) { return finding.offset < offset; });
    std::for_each(findings.begin(), settled, report_);
    findings.erase(findings.begin(), settled);
    placed_ = counted_ = findings.size();
}

// The refusals that the reader made count one each; a question that the
// bank cannot hold counts once, however many refusals it has.
void QuestionImport::CountReaderRefusals() {
    for (; counted_ < result_.findings.size(); ++counted_) {
        if (result_.findings[counted_].kind == FINDING_REFUSAL) ++result_.refused;
        if (SkipsQuestion(result_.findings[counted_])) ++result_.skipped;
    }
}

// The question types that a drill cannot hold. A GIFT description is left out by its reader too,
// but is not counted as skipped.
bool SkipsQuestion(const Finding& finding) {
    switch (finding.message) {
    case EXCHANGE_GIFT_ESSAY:
    case EXCHANGE_GIFT_NUMERICAL:
    case EXCHANGE_GIFT_MATCHING:
    case EXCHANGE_GIFT_SHORT_ANSWER:
        return true;
    default:
        return false;
    }
}

namespace {

// A field as part of a folder's name: the characters that a file name
// cannot hold on Windows, and the controls, as '_'.
std::string FolderPartOfField(const std::string& tagBytes) {
    // Decoded first because the second byte of a CP932 character can be 0x5C, the backslash, as in
    // 表 (95 5C): replacing it there would spoil the character.
    std::string part = text::DecodeCp932(tagBytes.data(), tagBytes.size(), nullptr);
    for (char& c : part) {
        if (static_cast<unsigned char>(c) < 0x20 || std::string("\\/:*?\"<>|").find(c) != std::string::npos) c = '_';
    }
    return part;
}

// Cuts the records, in order, into banks of at most MAX_QUESTIONS. Were that 999, 2,000 records
// would make banks of 999, 999 and 2, numbered "-1" to "-3". No records make no bank.
void AddBanks(const std::string& suffix, const std::vector<RecordBytes>& records, bool numbered,
              std::vector<SplitBank>* banks) {
    for (std::size_t first = 0; first < records.size(); first += MAX_QUESTIONS) {
        const std::size_t end = std::min(records.size(), first + MAX_QUESTIONS);
        const std::vector<RecordBytes> part(records.begin() + first, records.begin() + end);
        const std::string number = numbered ? "-" + std::to_string(first / MAX_QUESTIONS + 1) : "";
        banks->push_back({suffix + number, WriteBankRecords(part), static_cast<int>(part.size())});
    }
}

}  // namespace

// By count, even a lone bank is numbered; by field, only a group too large for one bank is.
std::vector<SplitBank> SplitBanks(const std::vector<RecordBytes>& records, SplitKind kind) {
    std::vector<SplitBank> banks;
    if (kind == SPLIT_BY_COUNT) {
        AddBanks("", records, true, &banks);
        return banks;
    }
    std::vector<std::string> fields;  // in the order they first come
    std::vector<std::vector<RecordBytes>> groups;
    for (const RecordBytes& record : records) {
        // Only the first tag decides, so no record lands in two banks; those without tags form a
        // group of their own, which gets no field in its suffix.
        const std::string field = record.tags.empty() ? "" : record.tags.front();
        // An index equal to fields.size() means a field not met before. Fields A, B, A make group
        // 0 with two records and group 1 with one.
        const std::size_t group = std::find(fields.begin(), fields.end(), field) - fields.begin();
        if (group == fields.size()) {
            fields.push_back(field);
            groups.emplace_back();
        }
        groups[group].push_back(record);
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string suffix = fields[i].empty() ? "" : "-" + FolderPartOfField(fields[i]);
        AddBanks(suffix, groups[i], groups[i].size() > MAX_QUESTIONS, &banks);
    }
    return banks;
}

// Without a report function the findings all stay in the result, sorted by offset.
ImportResult ImportQuestions(const std::string& utf8, ExchangeFormat format, const RecordRules& rules,
                             const CsvOptions& csv) {
    QuestionImport import(format, rules, nullptr, csv);
    InputLines lines(MAX_RECORD_BYTES);
    auto read = [&](const InputLine& line) { import.ReadLine(line); };
    lines.Add(utf8, read);
    // Ends the lines before the import, so that a line still held back reaches the reader before
    // its Finish.
    lines.Finish(read);
    return import.Finish();
}

}  // namespace exchange
