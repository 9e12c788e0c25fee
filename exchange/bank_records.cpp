#include "exchange/bank_records.h"

#include <algorithm>

#include "cli/tool_input.h"
#include "text/cp932.h"

namespace {

std::string Utf8(const std::string& bytes) { return DecodeCp932(bytes.data(), bytes.size(), nullptr); }

}  // namespace

BankRecord* BankRecordCollector::RecordOf(uint64_t headerLine) {
    // The records that still take body lines are the last few.
    for (std::size_t i = records_.size(); i-- > 0;) {
        if (records_[i].headerLine == headerLine) return &records_[i];
    }
    return nullptr;
}

void BankRecordCollector::OnLine(const WalkedLine& line) {
    for (int i = 0; i < line.useCount; ++i) {
        const BodyUse& use = line.uses[i];
        BankRecord* record = RecordOf(use.headerLine);
        if (!record) continue;
        if (line.piece != 0 || line.cut) record->usable = false;
        if (use.role == BODY_QUESTION_TEXT) {
            record->text = LineWithoutEnd(line);
            continue;
        }
        const ItemLineDescription& items = use.items;
        if (items.itemCount != use.itemsWanted || items.end == ITEMS_END_AT_CUT_FIELD) record->usable = false;
        std::vector<std::string>& into = use.role == BODY_CORRECT_ITEMS ? record->correct : record->incorrect;
        for (int k = 0; k < items.itemCount; ++k) {
            if (items.items[k].fieldLength > MAX_ITEM_BYTES) record->usable = false;
            into.emplace_back(line.bytes + items.items[k].taken.begin, items.items[k].taken.Length());
        }
    }
    if (line.isHeader) {
        const HeaderLineDescription& header = line.header;
        BankRecord record{};
        record.headerLine = line.number;
        record.number = header.fieldsRead >= HEADER_NUMBER ? header.numbers[0].value : 0;
        record.usable = HeaderIsComplete(header) &&
                        JudgeQuestionCounts(header.numbers[1].value, header.numbers[2].value) == COUNTS_FIT &&
                        !line.cut;
        if (record.usable && header.kind == PICTURE_QUESTION) {
            record.picture.assign(line.bytes + header.pictureName.begin, header.pictureName.Length());
        }
        for (const ByteSpan& tag : HeaderTags(line.bytes, header)) {
            record.tags.emplace_back(line.bytes + tag.begin, tag.Length());
        }
        // Of two header lines with one number the first decides.
        for (const BankRecord& earlier : records_) {
            if (earlier.number == record.number) record.usable = false;
        }
        records_.push_back(record);
    } else if (line.useCount == 0 && line.notesOf != 0) {
        BankRecord* record = RecordOf(line.notesOf);
        if (record) record->explanation.push_back(LineWithoutEnd(line));
    }
}

void BankRecordCollector::OnMissingBodyLine(const MissingBodyLine& missing) {
    BankRecord* record = RecordOf(missing.headerLine);
    if (record) record->usable = false;
}

void BankRecordCollector::OnEnd(const WalkEnd& end) {
    for (std::size_t i = 0; i < records_.size(); ++i) {
        BankRecord& record = records_[i];
        if (record.number < 1 || record.number > end.headerCount || end.headerCount > MAX_QUESTIONS) {
            record.usable = false;
        }
        if (i + 1 < records_.size() && !record.explanation.empty() && record.explanation.back().empty()) {
            record.explanation.pop_back();
        }
    }
}

DraftQuestion DraftOfRecord(const BankRecord& record) {
    DraftQuestion draft{};
    draft.text = Utf8(record.text);
    draft.picture = Utf8(record.picture);
    for (const std::string& item : record.correct) draft.items.push_back({Utf8(item), true, 0});
    for (const std::string& item : record.incorrect) draft.items.push_back({Utf8(item), false, 0});
    for (const std::string& tag : record.tags) draft.tags.push_back(Utf8(tag));
    std::size_t first = 0, last = record.explanation.size();
    while (first < last && record.explanation[first].empty()) ++first;
    while (last > first && record.explanation[last - 1].empty()) --last;
    for (std::size_t i = first; i < last; ++i) draft.explanation.push_back(Utf8(record.explanation[i]));
    return draft;
}

bool CollectBankRecords(const ToolRun& run, const std::string& input, BankRecordCollector* collector) {
    ToolInput bank;
    if (!OpenToolInput(run, input, &bank)) return false;
    WalkBank(&bank.bank, {collector});
    const bool failed = ToolInputFailed(run, bank);
    CloseToolInput(&bank);
    return !failed;
}
