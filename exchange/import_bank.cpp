#include "exchange/import_bank.h"

#include <algorithm>

#include "bank/bank_file.h"
#include "exchange/aiken/aiken_format.h"
#include "exchange/csv/csv_format.h"
#include "exchange/gift/gift_format.h"
#include "exchange/source_text/text_words.h"

namespace exchange {

using namespace bank;

bool GuessImportFormat(const std::string& fileName, const std::string& utf8, ExchangeFormat* format) {
    if (FormatOfFileRead(fileName, format)) return true;
    for (const std::string& line : SplitLines(utf8)) {
        std::string trimmed = TrimBlanks(line);
        if (trimmed.compare(0, 7, "ANSWER:") == 0) return *format = FORMAT_AIKEN, true;
    }
    std::size_t open = utf8.find('{');
    if (open != std::string::npos && utf8.find('}', open) != std::string::npos) {
        return *format = FORMAT_GIFT, true;
    }
    std::string firstLine = utf8.substr(0, utf8.find('\n'));
    if (firstLine.find(',') != std::string::npos || firstLine.find('\t') != std::string::npos) {
        return *format = FORMAT_CSV, true;
    }
    return false;
}

namespace {

void SortFindings(Findings* findings) {
    std::stable_sort(findings->begin(), findings->end(),
                     [](const Finding& a, const Finding& b) { return a.offset < b.offset; });
}

std::unique_ptr<FormatReader> NewFormatReader(ExchangeFormat format, QuestionSink* sink,
                                              const std::vector<ColumnChoice>& choices) {
    switch (format) {
    case FORMAT_CSV: return NewCsvReader(sink, choices);
    case FORMAT_GIFT: return NewGiftReader(sink);
    case FORMAT_AIKEN: return NewAikenReader(sink);
    case FORMAT_XLSX:
    case FORMAT_ODS: break;
    }
    return nullptr;
}

}  // namespace

QuestionImport::QuestionImport(ExchangeFormat format, const RecordRules& rules, FindingReport report,
                               const std::vector<ColumnChoice>& choices)
    : rules_(rules),
      reader_(NewFormatReader(format, this, choices)),
      rowReader_(IsWorkbook(format) ? NewCsvRowReader(this, choices) : nullptr),
      report_(std::move(report)) {}

void QuestionImport::ReadLine(const InputLine& line) {
    if (stopped_) return;
    window_.Add(line);
    if (window_.Bytes() > MAX_RECORD_BYTES) {
        AddFinding(&result_.findings, window_.FirstOffset(), FINDING_REFUSAL, EXCHANGE_RECORD_TOO_LONG,
                   {{"limit", std::to_string(MAX_RECORD_KIB)}});
        SettleAll();
        stopped_ = true;
        return;
    }
    reader_->ReadLine(line);
}

void QuestionImport::ReadRow(const SheetRow& sheetRow) {
    if (stopped_) return;
    CsvRow row{nextCellOffset_, {}};
    cellStarts_.clear();
    for (std::size_t i = 0; i < sheetRow.cells.size(); ++i) {
        row.fields.push_back({sheetRow.cells[i], nextCellOffset_});
        cellStarts_.push_back({nextCellOffset_, {sheetRow.number, i + 1}});
        nextCellOffset_ += sheetRow.cells[i].size() + 1;
    }
    if (cellStarts_.empty()) cellStarts_.push_back({row.offset, {sheetRow.number, 1}});
    if (sheetRow.tooLong) {
        AddFinding(&result_.findings, row.offset, FINDING_REFUSAL, EXCHANGE_ROW_TOO_LONG,
                   {{"limit", std::to_string(MAX_RECORD_KIB)}});
        SettleAll();
        stopped_ = true;
        return;
    }
    rowReader_->ReadRow(std::move(row));
    SettleAll();
}

TextPlace QuestionImport::PlaceOf(std::size_t offset) const {
    if (!rowReader_) return window_.PlaceOf(offset);
    // A sheet without rows has its findings at its first cell.
    TextPlace place = {1, 1};
    for (const CellStart& cell : cellStarts_) {
        if (cell.offset <= offset) place = cell.place;
    }
    return place;
}

ImportResult QuestionImport::Finish() {
    if (!stopped_) {
        if (reader_) reader_->Finish();
        if (rowReader_) rowReader_->Finish();
    }
    SettleAll();
    result_.written = static_cast<int>(records_.size());
    if (!records_.empty()) result_.bank = WriteBankRecords(records_);
    SortFindings(&result_.findings);
    return std::move(result_);
}

void QuestionImport::TakeQuestion(const DraftQuestion& question) {
    CountReaderRefusals();
    RecordBytes record;
    if (!EncodeBankRecord(question, rules_, &record, &result_.findings)) {
        ++result_.refused;
    } else if (records_.size() >= MAX_QUESTIONS) {
        AddFinding(&result_.findings, question.offset, FINDING_REFUSAL, EXCHANGE_TOO_MANY_QUESTIONS,
                   {{"limit", std::to_string(MAX_QUESTIONS)}});
        ++result_.refused;
    } else {
        records_.push_back(std::move(record));
    }
    counted_ = result_.findings.size();
}

void QuestionImport::SettleBefore(std::size_t offset) {
    CountReaderRefusals();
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

ImportResult ImportQuestions(const std::string& utf8, ExchangeFormat format, const RecordRules& rules,
                             const std::vector<ColumnChoice>& choices) {
    QuestionImport import(format, rules, nullptr, choices);
    InputLines lines(MAX_RECORD_BYTES);
    auto read = [&](const InputLine& line) { import.ReadLine(line); };
    lines.Add(utf8, read);
    lines.Finish(read);
    return import.Finish();
}

}  // namespace exchange
