/*
 * Turns Aiken lines into question drafts and a draft back into Aiken lines. The reader is fed line
 * by line: each trimmed line is judged by its shape and by whether a question is open, and an
 * ANSWER line closes the question, which goes to the sink if it passes the checks. Refusals go
 * into the sink's findings. Finish has to follow the last line, or a question still open there
 * would vanish unreported. The writer uses the reader's own line tests to turn down a text that
 * would be read back wrongly.
 */
#include "exchange/aiken/aiken_format.h"

#include "exchange/source_text/text_words.h"

namespace exchange {

using namespace cli;

namespace {

// "A) text", "B. text", or without the blank: "C.text".
bool IsOptionLine(const std::string& line, char* letter, std::string* text) {
    // The length is tested first because line[1] is read; whether the letter is the expected one
    // is left to the caller.
    if (line.size() < 2 || line[0] < 'A' || line[0] > 'Z' || (line[1] != '.' && line[1] != ')')) {
        return false;
    }
    *letter = line[0];
    *text = TrimBlanks(line.substr(2));
    return true;
}

bool IsAnswerLine(const std::string& line, std::string* answer) {
    if (line.compare(0, 7, "ANSWER:") != 0) return false;
    *answer = TrimBlanks(line.substr(7));
    return true;
}

// A question is open from its text line to its ANSWER line; the lines
// around questions are done with as soon as they are read.
class AikenReader : public FormatReader {
public:
    explicit AikenReader(QuestionSink* sink) : sink_(sink), findings_(sink->FindingsOut()) {}

    void ReadLine(const InputLine& line) override {
        ReadTrimmedLine(TrimBlanks(line.text), line.offset);
        if (!open_) sink_->SettleAll();
    }

    void Finish() override {
        if (open_) Refuse(question_.offset, EXCHANGE_AIKEN_NO_ANSWER);
    }

private:
    void ReadTrimmedLine(const std::string& line, std::size_t offset) {
        if (line.empty()) return;
        char letter;
        std::string text, answer;
        if (IsAnswerLine(line, &answer)) {
            if (!open_) {
                Refuse(offset, EXCHANGE_AIKEN_ANSWER_WITHOUT_QUESTION);
            } else {
                CloseQuestion(answer, offset);
            }
        } else if (open_ && IsOptionLine(line, &letter, &text)) {
            // The number of items so far gives the expected letter: with two items held it is 'C'.
            // A refused option is still added below, so after A and C the next letter expected is
            // again C.
            if (letter != static_cast<char>('A' + question_.items.size())) {
                Refuse(offset, EXCHANGE_AIKEN_OPTION_OUT_OF_ORDER, {{"letter", std::string(1, letter)}});
                broken_ = true;
            }
            question_.items.push_back({text, false, offset + 2});
        } else if (!open_ && IsOptionLine(line, &letter, &text)) {
            Refuse(offset, EXCHANGE_AIKEN_OPTION_WITHOUT_QUESTION);
        } else if (open_ && question_.items.empty()) {
            // Until the first option, further lines continue the question text, each joined by one
            // blank.
            question_.text += " " + line;
        } else {
            // Reached with no open question, or when a plain line follows the options; the latter
            // starts a new question, so the old one is refused for its missing answer before its
            // draft is overwritten.
            if (open_) Refuse(question_.offset, EXCHANGE_AIKEN_NO_ANSWER);
            sink_->SettleBefore(offset);
            question_ = DraftQuestion{};
            question_.offset = question_.textOffset = question_.explanationOffset = offset;
            question_.text = line;
            open_ = true;
            broken_ = false;
        }
    }

    void CloseQuestion(const std::string& answer, std::size_t offset) {
        // Cleared before the checks, so that a refused question ends here too and the next text
        // line starts a new one.
        open_ = false;
        if (broken_) return;
        if (question_.items.size() < 2) {
            Refuse(question_.offset, EXCHANGE_AIKEN_TOO_FEW_OPTIONS);
            return;
        }
        // 'C' gives index 2. An answer of any other length takes the item count, which the range
        // test below refuses, and a character before 'A' becomes a huge unsigned value that fails
        // the same test.
        std::size_t index = answer.size() == 1 ? static_cast<std::size_t>(answer[0] - 'A') : question_.items.size();
        if (index >= question_.items.size()) {
            Refuse(offset, EXCHANGE_AIKEN_BAD_ANSWER, {{"answer", answer}});
            return;
        }
        question_.items[index].correct = true;
        sink_->TakeQuestion(question_);
    }

    void Refuse(std::size_t offset, ExchangeMessage message, std::vector<MessageArgument> arguments = {}) {
        AddFinding(findings_, offset, FINDING_REFUSAL, message, std::move(arguments));
    }

    QuestionSink* sink_;
    Findings* findings_;
    DraftQuestion question_{};
    bool open_ = false;    // a question text was read, its ANSWER line not yet
    bool broken_ = false;  // and it was refused already
};

}  // namespace

std::unique_ptr<FormatReader> NewAikenReader(QuestionSink* sink) { return std::make_unique<AikenReader>(sink); }

// The checks all come before the first assignment to aiken, so a question that does not fit leaves
// the caller's string as it was.
AikenFit WriteAikenQuestion(const DraftQuestion& question, bool first, std::string* aiken) {
    std::size_t correctCount = 0, answer = 0;
    for (std::size_t k = 0; k < question.items.size(); ++k) {
        if (question.items[k].correct) {
            ++correctCount;
            // Holds the last correct item, which is the right answer only once the count below has
            // proved to be one.
            answer = k;
        }
    }
    if (correctCount != 1) return AIKEN_NOT_ONE_CORRECT;
    if (question.items.size() < 2) return AIKEN_ONE_ITEM;
    char letter;
    std::string rest;
    const std::string text = TrimBlanks(question.text);
    // Tested in trimmed form because ReadLine trims too: a text such as "B. subtilis" would come
    // back as an option.
    if (IsOptionLine(text, &letter, &rest) || IsAnswerLine(text, &rest)) return AIKEN_TEXT_READS_AS_LINE;
    *aiken = first ? "" : "\n";
    *aiken += question.text + "\n";
    for (std::size_t k = 0; k < question.items.size(); ++k) {
        *aiken += std::string(1, static_cast<char>('A' + k)) + ". " + question.items[k].text + "\n";
    }
    *aiken += "ANSWER: " + std::string(1, static_cast<char>('A' + answer)) + "\n";
    return AIKEN_WRITTEN;
}

}  // namespace exchange
