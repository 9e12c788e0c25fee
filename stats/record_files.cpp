/*
 * Turns the record paths of the command line and the bank's drill view into the data that the
 * report is drawn from. A path goes from ReadRecordFiles to ReadPath, which hands a folder to
 * ReadFolder and opens anything else; ReadFolder sends its files back through ReadPath.
 * ReadRecordFile then loads the bytes, and the parser's callbacks fill ClassRecords between
 * BeginFile and EndFile. A false from any of these steps ends the whole reading, while a file that
 * is merely refused or not counted gives true, and the next one follows.
 */
#include "stats/record_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <memory>

#include "cli/bank_text.h"
#include "cli/tool_output.h"
#include "cli/tool_path.h"
#include "record/question_key.h"
#include "record/record_messages.h"
#include "record/record_reader.h"
#include "stats/figure_texts.h"
#include "text/cp932.h"

namespace stats {

using namespace cli;

namespace {

std::string Utf8OfBank(const std::string& bytes) { return text::DecodeCp932(bytes.data(), bytes.size(), nullptr); }

// The reader's calls go to the class's records as they come.
class RecordsVisitor : public record::RecordVisitor {
public:
    explicit RecordsVisitor(ClassRecords* records) : records_(records) {}
    // An attempt is passed on without its question's key, so the key has to go first: a question
    // with three attempts makes one OnQuestion call and then three OnAttempt calls.
    void OnQuestion(const record::QuestionRecord& question) override {
        records_->OnQuestion(question.key);
        for (const record::Attempt& attempt : question.attempts) records_->OnAttempt(attempt);
    }
    void OnHeader(const record::RecordHeader& header) override { records_->OnLearner(header.learner); }

private:
    // Borrowed, not owned: it has to outlive the visitor, which lives for one ReadRecord call.
    ClassRecords* records_;
};

// One record file, its bytes up to one past the reader's limit: a file
// larger than that is refused by the reader without being read on.
bool ReadRecordFile(const ToolRun& run, const std::string& path, const std::string& shown, std::FILE* stream,
                    ClassRecords* records) {
    std::string bytes;
    char block[64 * 1024];
    std::size_t got;
    // The size is tested before each read, so the bytes end at most one block, 64 KiB, above the
    // limit. A file of exactly the limit gets one more read, which finds its end.
    while (bytes.size() <= record::MAX_FILE_BYTES && (got = std::fread(block, 1, sizeof block, stream)) > 0)
        bytes.append(block, got);
    // fread gives 0 both at the end and on an error; only ferror tells them apart, and it must be
    // asked before fclose ends the stream.
    const bool failed = std::ferror(stream) != 0;
    std::fclose(stream);
    if (failed) {
        ReportError(path, SayShared(run, SHARED_READ_FAILED, {{"reason", DescribeSystemError(run, EIO)}}));
        return false;
    }
    // Begun only once the bytes are in hand, so a failed read opens no entry; from here on EndFile
    // is reached whatever the parser finds.
    records->BeginFile(shown);
    RecordsVisitor visitor(records);
    const record::ReadFault fault = record::ReadRecord(bytes.data(), bytes.size(), &visitor);
    std::string where = path, problem;
    if (!fault.Fine()) {
        const std::string message = record::SayFault(run.language, fault);
        if (fault.line > 0) where += ":" + std::to_string(fault.line) + ":" + std::to_string(fault.column);
        problem = ProgramTextToUtf8(message.c_str());
        if (fault.line > 0) problem = std::to_string(fault.line) + ":" + std::to_string(fault.column) + ": " + problem;
        ReportError(where, message);
    }
    // An empty problem means that the parser found no fault; the verdict may still leave the file
    // out for another reason, which is then told below.
    const RecordFile& file = records->EndFile(problem);
    const std::string verdict = ConsoleText(SayFileVerdict(file, records->Files(), run.language));
    if (file.verdict == FILE_EMPTY) ReportWarning(where, verdict);
    // The reader's refusal has been told.
    if (file.verdict != FILE_COUNTED && file.verdict != FILE_EMPTY && problem.empty()) ReportError(where, verdict);
    // Such a file still counts: the unmatched answers bring a warning, not an exclusion.
    if (file.verdict == FILE_COUNTED && file.unmatched > 0)
        ReportWarning(where, ConsoleText(Say(FIGURE_CATALOGS, run.language, REPORT_FILE_EDITED,
                                             {{"count", std::to_string(file.unmatched)}})));
    return true;
}

bool IsRecordFileName(const std::string& name) { return LowerExtension(name) == "json"; }

// Declared ahead because ReadFolder and ReadPath call each other; inFolder keeps that to one
// level, as no folder is walked from within a folder.
bool ReadPath(const ToolRun& run, const std::string& path, const std::string& shown, bool inFolder,
              ClassRecords* records, std::vector<std::string>* passedOver);

// A file of a folder as the report names it: with "/" on every system, so
// that both builds write the same page.
std::string ShownInFolder(const std::string& folder, const std::string& name) {
    // An empty folder is treated as ending in a slash, so the name stays bare, and back() is not
    // called on an empty string. "class" and "class/" both give "class/a.json".
    const char last = folder.empty() ? '/' : folder.back();
    return last == '/' || last == '\\' ? folder + name : folder + "/" + name;
}

bool ReadFolder(const ToolRun& run, const std::string& folder, const std::string& shown, ClassRecords* records,
                std::vector<std::string>* passedOver) {
    std::vector<std::string> names;
    if (!ListFolder(run, folder, &names)) return false;
    for (const std::string& name : names) {
        const std::string path = JoinPath(folder, name);
        // Only files: a FIFO or a device in a folder might never end, and
        // a folder in it is no learner's.
        if (!IsRecordFileName(name) || KindOfPath(path) != PATH_FILE) {
            passedOver->push_back(ShownInFolder(shown, name));
            continue;
        }
        if (!ReadPath(run, path, ShownInFolder(shown, name), true, records, passedOver)) return false;
    }
    return true;
}

bool ReadPath(const ToolRun& run, const std::string& path, const std::string& shown, bool inFolder,
              ClassRecords* records, std::vector<std::string>* passedOver) {
    // Windows opens no folder as a file.
    if (!inFolder && KindOfPath(path) == PATH_FOLDER) return ReadFolder(run, path, shown, records, passedOver);
    std::FILE* stream = OpenFile(path, "rb");
    if (!stream) {
        ReportError(path, SayShared(run, SHARED_CANNOT_OPEN, {{"reason", DescribeSystemError(run, errno)}}));
        return false;
    }
    struct stat status;
    // The type is asked of the open stream, not of the path, so the answer is about the very file
    // that will be read.
    if (fstat(fileno(stream), &status) == 0) {
        if (!S_ISREG(status.st_mode) && !S_ISFIFO(status.st_mode)) {
            std::fclose(stream);
            ReportError(path, SayShared(run, S_ISDIR(status.st_mode) ? SHARED_IS_FOLDER : SHARED_IS_DEVICE));
            return false;
        }
    }
    return ReadRecordFile(run, path, shown, stream, records);
}

}  // namespace

void TakeBankQuestions(const bank::DrillView& view, std::vector<KeyedQuestion>* keyed,
                       std::vector<ReportQuestion>* shown) {
    for (int32_t number = 1; number <= view.AskedCount(); ++number) {
        const bank::QuestionVerdict& verdict = view.Verdict(number);
        // Hidden questions leave gaps: if number 2 is not shown, the lists hold 1 and 3, so an
        // index must not be used as a question number.
        if (!verdict.Shown()) continue;
        KeyedQuestion question;
        question.key = record::QuestionKey(verdict);
        question.question.number = number;
        question.question.itemCount = static_cast<int>(verdict.items.size());
        ReportQuestion report;
        report.number = number;
        report.headerLine = verdict.headerLine;
        report.key = record::KeyText(question.key);
        report.text = Utf8OfBank(verdict.text);
        for (const bank::ShownItem& item : verdict.items) {
            question.question.correctCount += item.correct ? 1 : 0;
            report.items.push_back(Utf8OfBank(item.bytes));
        }
        report.correctCount = question.question.correctCount;
        // The tags stay in the bank's own encoding here; FieldNames converts them for display.
        question.question.fields = verdict.tags;
        // Both lists grow together, so the same index means the same question in each.
        keyed->push_back(question);
        shown->push_back(report);
    }
}

bool ReadRecordFiles(const ToolRun& run, const std::vector<std::string>& paths, ClassRecords* records,
                     std::vector<std::string>* passedOver) {
    for (const std::string& path : paths)
        if (!ReadPath(run, path, path, false, records, passedOver)) return false;
    return true;
}

// Keeps the order of figures.fields, so that name i belongs to field i.
std::vector<std::string> FieldNames(const ClassFigures& figures) {
    std::vector<std::string> names;
    for (const FieldFigures& field : figures.fields) names.push_back(Utf8OfBank(field.name));
    return names;
}

}  // namespace stats
