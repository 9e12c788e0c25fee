#pragma once
// The records of a bank as morivane-export and morivane-pick take them,
// read in one pass through the bank walk: every header line with its body
// lines, tags and explanation, in code page 932 bytes as the file has them.
#include <cstdint>
#include <string>
#include <vector>

#include "bank/bank_walk.h"
#include "cli/tool.h"
#include "exchange/draft.h"

struct BankRecord {
    uint64_t headerLine;
    int32_t number;
    // The drill shows the record as written: its header line is complete
    // and decides its number, which the drill asks for, and its body lines
    // give what the header asks for, with no item or text cut.
    bool usable;
    std::string picture;
    std::vector<std::string> tags;
    std::string text;
    std::vector<std::string> correct;
    std::vector<std::string> incorrect;
    // The free lines after the record up to the next header line, but for
    // the one empty line that parts two records.
    std::vector<std::string> explanation;
};

class BankRecordCollector : public BankWalkObserver {
public:
    void OnLine(const WalkedLine& line) override;
    void OnMissingBodyLine(const MissingBodyLine& missing) override;
    void OnEnd(const WalkEnd& end) override;

    const std::vector<BankRecord>& Records() const { return records_; }

private:
    BankRecord* RecordOf(uint64_t headerLine);

    std::vector<BankRecord> records_;
};

// Reads the bank (a path, or "-" for the standard input) in one walk; false,
// with the error reported, when it cannot be read.
bool CollectBankRecords(const ToolRun& run, const std::string& input, BankRecordCollector* collector);

// The record in UTF-8, its explanation without empty lines at its edges.
DraftQuestion DraftOfRecord(const BankRecord& record);
