/*
 * Turns a Record into JSON text that ReadRecord takes back. WriteRecord lays out the header and
 * passes each question, in sorted order, to WriteQuestion. The reader's limits are not checked
 * here, so a record must be within them before it is written.
 */
#include "record/record_writer.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

#include "text/unicode.h"

namespace record {

std::string JsonString(const std::string& text) {
    std::string json = "\"";
    // The bytes must be unsigned: as signed chars, those from 0x80 up would be negative, pass the
    // test for control characters and be escaped, which would spoil text beyond ASCII.
    for (unsigned char c : text::CleanUtf8(text.data(), text.size(), nullptr)) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += static_cast<char>(c);
        } else if (c == '\n') {
            json += "\\n";
        } else if (c == '\t') {
            json += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            json += escaped;
        } else {
            json += static_cast<char>(c);
        }
    }
    return json + "\"";
}

namespace {

// Lists the set bits as item numbers, lowest first: a chose of 5 has bits 0 and 2 and gives [1,
// 3], while 0 gives [].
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
    // A flag that was cleared is still written, with "on" false and its time; without the member,
    // the reader would take the flag as not set at all.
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
    out += "  \"bank\": { \"name\": " + JsonString(header.bankName) +
           ", \"questions\": " + std::to_string(header.bankQuestions) + " },\n";
    out += "  \"learner\": " + JsonString(header.learner) + ",\n";
    out += "  \"saved\": " + std::to_string(header.saved) + ",\n";
    out += "  \"questions\": [";
    std::vector<const QuestionRecord*> order;
    order.reserve(record.questions.size());
    for (const QuestionRecord& question : record.questions) order.push_back(&question);
    // Sorting pointers leaves the caller's record as it is and copies no attempts. The key settles
    // the order of questions with the same number, so it does not depend on how the record holds
    // them.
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
