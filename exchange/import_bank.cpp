#include "exchange/import_bank.h"

#include <algorithm>

#include "bank/bank_file.h"
#include "exchange/aiken_format.h"
#include "exchange/csv_format.h"
#include "exchange/gift_format.h"
#include "exchange/text_words.h"

namespace {

std::string LowerExtension(const std::string& fileName) {
    std::size_t slash = fileName.find_last_of("/\\");
    std::size_t dot = fileName.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string extension = fileName.substr(dot + 1);
    for (char& c : extension) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return extension;
}

}  // namespace

bool ParseImportFormat(const std::string& name, ImportFormat* format) {
    if (name == "csv") *format = IMPORT_CSV;
    else if (name == "gift") *format = IMPORT_GIFT;
    else if (name == "aiken") *format = IMPORT_AIKEN;
    else return false;
    return true;
}

bool GuessImportFormat(const std::string& fileName, const std::string& utf8, ImportFormat* format) {
    std::string extension = LowerExtension(fileName);
    if (extension == "csv" || extension == "tsv") return *format = IMPORT_CSV, true;
    if (extension == "gift") return *format = IMPORT_GIFT, true;
    for (const std::string& line : SplitLines(utf8)) {
        std::string trimmed = TrimBlanks(line);
        if (trimmed.compare(0, 7, "ANSWER:") == 0) return *format = IMPORT_AIKEN, true;
    }
    std::size_t open = utf8.find('{');
    if (open != std::string::npos && utf8.find('}', open) != std::string::npos) {
        return *format = IMPORT_GIFT, true;
    }
    std::string firstLine = utf8.substr(0, utf8.find('\n'));
    if (firstLine.find(',') != std::string::npos || firstLine.find('\t') != std::string::npos) {
        return *format = IMPORT_CSV, true;
    }
    return false;
}

ImportResult ImportQuestions(const std::string& utf8, ImportFormat format, const RecordRules& rules) {
    ImportResult result;
    std::vector<DraftQuestion> drafts;
    switch (format) {
    case IMPORT_CSV: drafts = ReadCsvQuestions(utf8, &result.findings); break;
    case IMPORT_GIFT: drafts = ReadGiftQuestions(utf8, &result.findings); break;
    case IMPORT_AIKEN: drafts = ReadAikenQuestions(utf8, &result.findings); break;
    }
    for (const Finding& finding : result.findings) {
        if (finding.kind == FINDING_REFUSAL) ++result.refused;
    }
    std::vector<EncodedRecord> records;
    for (const DraftQuestion& draft : drafts) {
        EncodedRecord record;
        if (!EncodeBankRecord(draft, rules, &record, &result.findings)) {
            ++result.refused;
        } else if (records.size() >= MAX_QUESTIONS) {
            AddFinding(&result.findings, draft.offset, FINDING_REFUSAL, EXCHANGE_TOO_MANY_QUESTIONS,
                       {{"limit", std::to_string(MAX_QUESTIONS)}});
            ++result.refused;
        } else {
            records.push_back(record);
        }
    }
    result.written = static_cast<int>(records.size());
    if (!records.empty()) result.bank = WriteBank(records);
    std::stable_sort(result.findings.begin(), result.findings.end(),
                     [](const Finding& a, const Finding& b) { return a.offset < b.offset; });
    return result;
}
