#pragma once
// A question as the exchange formats hold it, in UTF-8, before it becomes a
// record of the bank or after it was read from one; and the findings about
// it, each at a byte offset of the text it was read from.
#include <cstddef>
#include <string>
#include <vector>

#include "cli/catalog.h"
#include "exchange/exchange_messages.h"

namespace exchange {

struct DraftItem {
    std::string text;
    bool correct;
    std::size_t offset;
};

struct DraftQuestion {
    std::size_t offset;  // where the question begins
    std::string text;
    std::size_t textOffset;
    std::string picture;  // empty for a plain question
    std::size_t pictureOffset;
    std::vector<DraftItem> items;  // in the order the author wrote them
    std::vector<std::string> tags;
    std::vector<std::string> explanation;  // its lines
    std::size_t explanationOffset;
};

enum FindingKind {
    FINDING_WARNING,
    FINDING_ERROR,     // about the input as a whole
    FINDING_REFUSAL,   // an error that leaves its question out
};

struct TextPlace {
    std::size_t line;    // from 1
    std::size_t column;  // from 1, in characters
};

// An argument that is a list of the catalog's own words, such as the
// names of roles, said in the run's language when the finding is told.
struct SaidList {
    const char* name;
    std::vector<ExchangeMessage> words;
};

struct Finding {
    std::size_t offset;
    FindingKind kind;
    ExchangeMessage message;
    std::vector<cli::MessageArgument> arguments;  // values in UTF-8
    TextPlace place;  // of the offset, told by the import once the finding is made
    std::vector<SaidList> saidLists = {};
};

using Findings = std::vector<Finding>;

inline void AddFinding(Findings* findings, std::size_t offset, FindingKind kind,
                       ExchangeMessage message, std::vector<cli::MessageArgument> arguments = {}) {
    findings->push_back({offset, kind, message, std::move(arguments), {0, 0}});
}

}  // namespace exchange
