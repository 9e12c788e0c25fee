#pragma once
// The import of a file in one pass: its format, its questions record by
// record, and the bank that holds every question it can. Only the record
// being read and the questions imported so far are kept.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "exchange/csv/csv_format.h"
#include "exchange/draft.h"
#include "exchange/exchange_format.h"
#include "exchange/format_reader.h"
#include "exchange/record_encoding.h"
#include "exchange/source_text/input_text.h"
#include "exchange/workbook/workbook.h"

namespace exchange {

// The drill folders of a split import: the folder's name, then "-1", "-2"
// ... for each MAX_QUESTIONS questions in order (by count), or the field's
// name for the questions whose first field it is, with "-1", "-2" ... past
// MAX_QUESTIONS (by field); a question without a field goes into the folder
// itself.
enum SplitKind { SPLIT_BY_COUNT, SPLIT_BY_FIELD };

struct SplitBank {
    std::string suffix;  // UTF-8, after the folder's name
    std::string bank;
    int written;
};

std::vector<SplitBank> SplitBanks(const std::vector<bank::RecordBytes>& records, SplitKind kind);

// How much of the text's start the guess of its format looks at: every file
// of these formats shows its kind in its first question.
const std::size_t FORMAT_GUESS_BYTES = 64 << 10;

// From the file name's extension, else from the contents (the first
// FORMAT_GUESS_BYTES of the text): a header row of a table among the first
// lines before anything else, since a cell may hold GIFT's braces ("\frac{1}{2}");
// false when neither tells.
bool GuessImportFormat(const std::string& fileName, const std::string& utf8, ExchangeFormat* format);

// The most one record (a CSV row, a GIFT question up to its blank line, an
// Aiken question up to its answer) may take as UTF-8. The largest question
// a bank holds, a text and ten items near their byte limits with a hundred
// lines of explanation, takes a little over 100 KiB even at three bytes a
// character. A record that goes on past it is no question: a CSV quote that
// is never closed, most often, or no text at all. It is refused together
// with the rest of the file, which is then no longer kept.
const std::size_t MAX_RECORD_KIB = 256;
const std::size_t MAX_RECORD_BYTES = MAX_RECORD_KIB << 10;

struct ImportResult {
    std::string bank;  // code page 932, CR LF; empty when no question could be written, or when split
    std::vector<bank::RecordBytes> records;  // when split: every question's record, the bank's limit aside
    int written = 0;
    int refused = 0;
    int skipped = 0;  // questions of a kind the drill cannot ask: nothing to select
    Findings findings;  // in the order of their offsets, each with its place
};

// Whether a finding tells of a question skipped for its kind (essay,
// numerical, matching, short answer), which the summary counts.
bool SkipsQuestion(const Finding& finding);

// Takes each finding, with its place, as soon as nothing that comes later
// can precede it: in the order of their offsets.
using FindingReport = std::function<void(const Finding& finding)>;

class QuestionImport : private QuestionSink {
public:
    // With a report, the findings go there as the text is read, and the
    // result holds none: a file of a million faulty rows is then reported
    // in the memory of one.
    // A table is read as the command line tells (csv).
    QuestionImport(ExchangeFormat format, const RecordRules& rules, FindingReport report = nullptr,
                   const CsvOptions& csv = {});
    // Keeps every question, past the bank's limit too, as records to split
    // among banks, rather than writing one bank.
    void Split() { split_ = true; }
    void ReadLine(const InputLine& line);
    // A workbook's row, for a workbook's format; its findings are placed at
    // its row and the column of their cell (A is 1).
    void ReadRow(const SheetRow& row);
    ImportResult Finish();

private:
    void TakeQuestion(const DraftQuestion& question) override;
    Findings* FindingsOut() override { return &result_.findings; }
    void SettleBefore(std::size_t offset) override;
    void CountReaderRefusals();
    void ReportSettled(std::size_t offset);
    TextPlace PlaceOf(std::size_t offset) const;

    // Where the cells of the row being read begin, for their findings'
    // places: a workbook's cells stand one after another at made-up
    // offsets, as a CSV's fields would.
    struct CellStart {
        std::size_t offset;
        TextPlace place;
    };

    RecordRules rules_;
    std::unique_ptr<FormatReader> reader_;      // for a text
    std::unique_ptr<CsvRowReader> rowReader_;   // for a workbook
    TextWindow window_;
    std::vector<CellStart> cellStarts_;
    std::size_t nextCellOffset_ = 0;
    bool stopped_ = false;  // a record went past its limit: the rest is not read
    std::size_t placed_ = 0;   // of the findings, those with their places
    std::size_t counted_ = 0;  // of the findings, those whose refusals are counted
    std::vector<bank::RecordBytes> records_;
    bool pastLimitTold_ = false;  // the questions past the bank's limit are told of once
    bool split_ = false;
    ImportResult result_;
    FindingReport report_;
};

// The import of a whole text that is in memory already.
ImportResult ImportQuestions(const std::string& utf8, ExchangeFormat format, const RecordRules& rules,
                             const CsvOptions& csv = {});

}  // namespace exchange
