#include "record/record_writer.h"

#include <algorithm>
#include <tuple>

#include <nlohmann/json.hpp>

namespace record {

namespace {

// A JSON string; bytes that are not UTF-8 become U+FFFD, so that the file
// always reads.
std::string String(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Chose(Choice chose) {
    std::string list = "[";
    for (int item = 1; item <= MAX_ITEM; ++item) {
        if (!(chose & (1u << (item - 1)))) continue;
        if (list.size() > 1) list += ", ";
        list += std::to_string(item);
    }
    return list + "]";
}

void WriteQuestion(const QuestionRecord& question, std::string* out) {
    *out += "    { \"key\": \"" + KeyText(question.key) + "\", \"number\": " + std::to_string(question.number);
    if (question.flag.set) {
        *out += std::string(", \"flag\": { \"on\": ") + (question.flag.on ? "true" : "false") +
                ", \"at\": " + std::to_string(question.flag.at) + " }";
    }
    *out += ",\n      \"attempts\": [";
    for (std::size_t a = 0; a < question.attempts.size(); ++a) {
        const Attempt& attempt = question.attempts[a];
        *out += a ? ",\n" : "\n";
        *out += "        { \"at\": " + std::to_string(attempt.at) + ", \"chose\": " + Chose(attempt.chose) +
                ", \"result\": \"" + ResultName(attempt.result) + "\" }";
    }
    *out += question.attempts.empty() ? "] }" : "\n      ] }";
}

}  // namespace

std::string WriteRecord(const Record& record) {
    const RecordHeader& header = record.header;
    std::string out = "{\n  \"morivane\": \"record\",\n  \"version\": " + std::to_string(FORMAT_VERSION) + ",\n";
    out += "  \"bank\": { \"name\": " + String(header.bankName) +
           ", \"questions\": " + std::to_string(header.bankQuestions) + " },\n";
    out += "  \"learner\": " + String(header.learner) + ",\n";
    out += "  \"saved\": " + std::to_string(header.saved) + ",\n";
    out += "  \"questions\": [";
    std::vector<const QuestionRecord*> order;
    order.reserve(record.questions.size());
    for (const QuestionRecord& question : record.questions) order.push_back(&question);
    std::sort(order.begin(), order.end(), [](const QuestionRecord* a, const QuestionRecord* b) {
        return std::tie(a->number, a->key) < std::tie(b->number, b->key);
    });
    for (std::size_t q = 0; q < order.size(); ++q) {
        out += q ? ",\n" : "\n";
        WriteQuestion(*order[q], &out);
    }
    out += order.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

}  // namespace record
