#include "exchange/gift/gift_format.h"

#include <cstdio>
#include <cstdlib>

#include "cli/text_blanks.h"
#include "exchange/source_text/html_text.h"
#include "exchange/source_text/text_words.h"

namespace exchange {

using namespace cli;

namespace {

const char* const PICTURE_COMMENT = "// picture: ";
// Moodle reads a question's tags from its comments, "// [tag:NAME]" each.
const char* const TAG_OPEN = "[tag:";
const char* const CATEGORY_LINE = "$CATEGORY:";
const char* const MISSING_WORD_BLANK = "\xEF\xBC\x88\xE3\x80\x80\xE3\x80\x80\xEF\xBC\x89";  // （　　）
const char* const TRUE_ITEM = "\xE6\xAD\xA3\xE3\x81\x97\xE3\x81\x84";  // 正しい
const char* const FALSE_ITEM = "\xE8\xAA\xA4\xE3\x82\x8A";  // 誤り

// One question's lines with their blank-line separation and comments taken
// out, and where each of its characters stood in the file.
struct GiftChunk {
    std::string text;
    std::vector<std::size_t> lineStarts;  // in text
    std::vector<std::size_t> lineOffsets; // in the file
    std::string picture;
    std::size_t pictureOffset = 0;
    std::vector<std::string> tags;  // its category's field, then those of its [tag:] comments

    std::size_t OffsetOf(std::size_t at) const {
        std::size_t line = 0;
        while (line + 1 < lineStarts.size() && lineStarts[line + 1] <= at) ++line;
        return lineOffsets[line] + (at - lineStarts[line]);
    }
};

bool IsBlankLine(const std::string& line) { return line.empty() || TrimBlanks(line).empty(); }

bool StartsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// The first of the characters at or after from that is not escaped by a
// backslash, or npos.
std::size_t FindUnescaped(const std::string& text, std::size_t from, const std::string& wanted) {
    for (std::size_t at = from; at < text.size(); ++at) {
        if (text[at] == '\\') {
            ++at;
        } else if (wanted.find(text[at]) != std::string::npos) {
            return at;
        }
    }
    return std::string::npos;
}

std::size_t FindUnescapedText(const std::string& text, std::size_t from, const char* wanted) {
    for (std::size_t at = from; at < text.size(); ++at) {
        if (text[at] == '\\') {
            ++at;
        } else if (text.compare(at, std::char_traits<char>::length(wanted), wanted) == 0) {
            return at;
        }
    }
    return std::string::npos;
}

// The characters that GIFT's syntax gives a meaning; after a backslash each
// is a plain one.
bool IsGiftSpecial(char c) {
    switch (c) {
    case '~': case '=': case '#': case '{': case '}': case ':': case '\\': return true;
    default: return false;
    }
}

// Characters that mean something only in one place: '-' before '>' in an
// answer (a matching pair), '%' at an answer's start (its weight) and '['
// at the text's start (its format). The export escapes them only there, so
// that Moodle shows no backslash elsewhere; the import takes the backslash
// off wherever it stands.
bool IsGiftSpecialInPlace(char c) { return c == '-' || c == '%' || c == '['; }

const char* const TEXT_FORMATS[] = {"[moodle]", "[plain]", "[html]", "[markdown]"};

std::string Unescape(const std::string& text) {
    std::string plain;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\\' && at + 1 < text.size()) {
            char next = text[at + 1];
            if (next == 'n') {
                plain.push_back('\n');
                ++at;
                continue;
            }
            if (IsGiftSpecial(next) || IsGiftSpecialInPlace(next)) {
                plain.push_back(next);
                ++at;
                continue;
            }
        }
        plain.push_back(text[at]);
    }
    return plain;
}

// Every line break as \n, whether LF, CR LF or CR: a raw one would end the
// line, and a blank line the question.
std::string Escape(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size() + text.size() / 8);
    for (std::size_t at = 0; at < text.size(); ++at) {
        char c = text[at];
        if (c == '\r' || c == '\n') {
            escaped += "\\n";
            if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
            continue;
        }
        if (IsGiftSpecial(c)) escaped.push_back('\\');
        escaped.push_back(c);
    }
    return escaped;
}

// A text that must not read as a format at its start, after the blanks
// that the import skips there: the question's, an answer's, the feedback's.
std::string EscapeText(const std::string& text) {
    std::string escaped = Escape(text);
    std::size_t start = 0;
    while (std::size_t blank = BlankLengthAt(escaped, start)) start += blank;
    for (const char* format : TEXT_FORMATS) {
        if (escaped.compare(start, std::char_traits<char>::length(format), format) == 0) {
            escaped.insert(start, 1, '\\');
        }
    }
    return escaped;
}

// An answer's text, which must read neither as a weight at its start nor
// as a matching pair.
std::string EscapeAnswer(const std::string& text) {
    std::string escaped = EscapeText(text);
    // Escape leaves '-' and '>' as they are: each "->" of the text is one of
    // the escaped text.
    for (std::size_t arrow = escaped.find("->"); arrow != std::string::npos; arrow = escaped.find("->", arrow + 3)) {
        escaped.insert(arrow, 1, '\\');
    }
    return (StartsWith(text, "%") ? "\\" : "") + escaped;
}

struct GiftAnswer {
    char sign;
    bool weighted;
    double weight;
    std::string text;
    std::string feedback;
    std::size_t textAt;  // in the chunk
};

class GiftQuestionReader {
public:
    GiftQuestionReader(const GiftChunk& chunk, Findings* findings)
        : chunk_(chunk), text_(chunk.text), findings_(findings) {}

    bool Read(DraftQuestion* question) {
        *question = DraftQuestion{};
        question->offset = chunk_.OffsetOf(0);
        question->explanationOffset = question->offset;
        question->picture = chunk_.picture;
        question->pictureOffset = chunk_.pictureOffset;
        question->tags = chunk_.tags;
        std::size_t at = 0;
        // The name is the question's title in Moodle's question bank, often
        // its page and number ("U3 p30 4.1"): no field of the drill's.
        if (text_.compare(0, 2, "::") == 0) {
            std::size_t end = FindUnescapedText(text_, 2, "::");
            if (end == std::string::npos) return Skip(EXCHANGE_GIFT_NAME_NOT_CLOSED, 0);
            at = end + 2;
        }
        while (std::size_t blank = BlankLengthAt(text_, at)) at += blank;
        std::size_t formatAt = at;
        const TextFormat format = FormatAt(&at, true);
        plain_ = format == FORMAT_PLAIN;
        html_ = format == FORMAT_HTML;
        std::size_t open = FindUnescaped(text_, at, "{");
        if (open == std::string::npos) return Skip(EXCHANGE_GIFT_DESCRIPTION, 0);
        std::size_t close = FindUnescaped(text_, open + 1, "}");
        if (close == std::string::npos) return Skip(EXCHANGE_GIFT_BLOCK_NOT_CLOSED, open);
        std::string before = text_.substr(at, open - at);
        std::string after = text_.substr(close + 1);
        // Two questions with no blank line between them read as one, whose
        // text would go on with the second question, its answers as text.
        std::size_t second = FindUnescaped(after, 0, "{");
        if (second != std::string::npos) {
            AddFinding(findings_, chunk_.OffsetOf(close + 1 + second), FINDING_REFUSAL, EXCHANGE_GIFT_SECOND_BLOCK);
            return false;
        }
        // Some writers put the general feedback after the block: read there
        // as text, it would show the learner the explanation.
        std::string feedbackAfter;
        std::size_t general = FindUnescapedText(after, 0, "####");
        if (general != std::string::npos) {
            AddFinding(findings_, chunk_.OffsetOf(close + 1 + general), FINDING_WARNING,
                       EXCHANGE_GIFT_FEEDBACK_AFTER_BLOCK);
            feedbackAfter = TextOf(after.substr(general + 4));
            after = after.substr(0, general);
        }
        question->textOffset = chunk_.OffsetOf(at);
        question->text = TextOf(before);
        if (!TrimBlanks(after).empty()) question->text += MISSING_WORD_BLANK + TextOf(after);
        // A question over several lines is one text, as Moodle shows it.
        for (char& c : question->text) {
            if (c == '\n') c = ' ';
        }
        if (!ReadBlock(open + 1, close, question)) return false;
        AddExplanation(question, feedbackAfter);
        if (sawHtml_) AddFinding(findings_, chunk_.OffsetOf(formatAt), FINDING_WARNING, EXCHANGE_HTML_AS_TEXT);
        return true;
    }

private:
    enum TextFormat { FORMAT_NONE, FORMAT_PLAIN, FORMAT_HTML, FORMAT_OTHER };

    // Takes off the format prefix that stands at *at, after blanks, as
    // Moodle does before a question's text and before each answer and
    // feedback; Markdown, whose marks the bank cannot show, is warned of
    // where the question's text names it.
    TextFormat FormatAt(std::size_t* at, bool warn) {
        std::size_t start = *at;
        while (std::size_t blank = BlankLengthAt(text_, start)) start += blank;
        for (const char* format : TEXT_FORMATS) {
            const std::size_t length = std::char_traits<char>::length(format);
            if (text_.compare(start, length, format) != 0) continue;
            if (warn && std::string(format) == "[markdown]") {
                AddFinding(findings_, chunk_.OffsetOf(start), FINDING_WARNING, EXCHANGE_GIFT_FORMAT_STRIPPED,
                           {{"format", format}});
            }
            *at = start + length;
            if (std::string(format) == "[plain]") return FORMAT_PLAIN;
            return std::string(format) == "[html]" ? FORMAT_HTML : FORMAT_OTHER;
        }
        return FORMAT_NONE;
    }

    // A text of the question as the learner reads it. Moodle reads every
    // format but [plain] as HTML, its own auto-format included: tags are
    // tags there too, and a picture is 〔図〕 rather than its data. Only
    // [html] makes a text without tags HTML.
    std::string TextOf(const std::string& gift) {
        const std::string text = Unescape(gift);
        if (plain_ || (!html_ && !ReadsAsHtml(text))) return text;
        sawHtml_ = true;
        return HtmlToText(text);
    }

    // A text of the block, from its format prefix on.
    std::string BlockTextOf(const std::string& block, std::size_t blockAt, std::size_t from, std::size_t to) {
        std::size_t at = blockAt + from;
        FormatAt(&at, false);
        const std::size_t begin = std::min(at - blockAt, to);
        return TextOf(block.substr(begin, to - begin));
    }

    bool Skip(ExchangeMessage message, std::size_t at) {
        AddFinding(findings_, chunk_.OffsetOf(at), FINDING_WARNING, message);
        return false;
    }

    bool ReadBlock(std::size_t begin, std::size_t end, DraftQuestion* question) {
        std::string block = text_.substr(begin, end - begin);
        std::string trimmed = TrimBlanks(block);
        if (trimmed.empty()) return Skip(EXCHANGE_GIFT_ESSAY, begin);
        if (trimmed[0] == '#') return Skip(EXCHANGE_GIFT_NUMERICAL, begin);

        std::size_t general = FindUnescapedText(block, 0, "####");
        if (general != std::string::npos) {
            AddExplanation(question, BlockTextOf(block, begin, general + 4, block.size()));
            block = block.substr(0, general);
        }
        if (ReadTrueFalse(block, begin, question)) return true;

        std::vector<GiftAnswer> answers;
        for (std::size_t at = FindUnescaped(block, 0, "=~"); at != std::string::npos;) {
            GiftAnswer answer{block[at], false, 0, "", "", begin + at + 1};
            // Moodle reads "~=" as "=": some writers mark every answer with
            // "~" first.
            if (block.compare(at, 2, "~=") == 0) {
                AddFinding(findings_, chunk_.OffsetOf(begin + at), FINDING_WARNING, EXCHANGE_GIFT_TILDE_EQUALS);
                answer.sign = '=';
                ++at;
                ++answer.textAt;
            }
            std::size_t next = FindUnescaped(block, at + 1, "=~");
            std::size_t bodyAt = at + 1, bodyEnd = next == std::string::npos ? block.size() : next;
            if (bodyEnd - bodyAt > 1 && block[bodyAt] == '%') {
                std::size_t percent = block.find('%', bodyAt + 1);
                if (percent != std::string::npos && percent < bodyEnd) {
                    answer.weighted = true;
                    answer.weight = std::atof(block.substr(bodyAt + 1, percent - bodyAt - 1).c_str());
                    answer.textAt += percent + 1 - bodyAt;
                    bodyAt = percent + 1;
                }
            }
            std::size_t feedback = FindUnescaped(block.substr(0, bodyEnd), bodyAt, "#");
            if (feedback != std::string::npos) {
                answer.feedback = TrimBlanks(BlockTextOf(block, begin, feedback + 1, bodyEnd));
                bodyEnd = feedback;
            }
            if (FindUnescapedText(block.substr(bodyAt, bodyEnd - bodyAt), 0, "->") != std::string::npos) {
                return Skip(EXCHANGE_GIFT_MATCHING, begin);
            }
            answer.text = TrimBlanks(BlockTextOf(block, begin, bodyAt, bodyEnd));
            answers.push_back(answer);
            at = next;
        }
        bool anyFull = false, anyWrong = false;
        for (const GiftAnswer& answer : answers) {
            anyFull |= answer.sign == '=';
            anyWrong |= answer.sign == '~';
        }
        if (!anyWrong) return Skip(EXCHANGE_GIFT_SHORT_ANSWER, begin);
        for (const GiftAnswer& answer : answers) {
            bool correct = anyFull ? answer.sign == '=' : answer.weighted && answer.weight > 0;
            if (anyFull && answer.sign == '~' && answer.weighted && answer.weight > 0) {
                AddFinding(findings_, chunk_.OffsetOf(answer.textAt), FINDING_WARNING,
                           EXCHANGE_GIFT_PARTIAL_CREDIT_AS_WRONG);
            }
            question->items.push_back({answer.text, correct, chunk_.OffsetOf(answer.textAt)});
            if (!answer.feedback.empty()) {
                AddExplanation(question, TrimBlanks(answer.text) + ": " + answer.feedback);
            }
        }
        bool anyCorrect = false;
        for (const DraftItem& item : question->items) anyCorrect |= item.correct;
        if (!anyCorrect) AddFinding(findings_, chunk_.OffsetOf(begin), FINDING_WARNING, EXCHANGE_NO_CORRECT_ITEM);
        return true;
    }

    // {T}, {TRUE}, {F} or {FALSE}, each with up to two feedbacks: Moodle
    // shows the first for the wrong answer, the second for the right one, so
    // each is written as the feedback of that item.
    bool ReadTrueFalse(const std::string& block, std::size_t begin, DraftQuestion* question) {
        std::size_t feedback = FindUnescaped(block, 0, "#");
        std::string head = TrimBlanks(block.substr(0, feedback));
        for (char& c : head) {
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        }
        bool isTrue = head == "T" || head == "TRUE";
        if (!isTrue && head != "F" && head != "FALSE") return false;
        question->items.push_back({TRUE_ITEM, isTrue, chunk_.OffsetOf(begin)});
        question->items.push_back({FALSE_ITEM, !isTrue, chunk_.OffsetOf(begin)});
        if (feedback == std::string::npos) return true;
        std::size_t right = FindUnescaped(block, feedback + 1, "#");
        std::string wrongText = TrimBlanks(TextOf(block.substr(
            feedback + 1, right == std::string::npos ? std::string::npos : right - feedback - 1)));
        if (!wrongText.empty()) AddExplanation(question, std::string(isTrue ? FALSE_ITEM : TRUE_ITEM) + ": " + wrongText);
        if (right == std::string::npos) return true;
        std::string rightText = TrimBlanks(TextOf(block.substr(right + 1)));
        if (!rightText.empty()) AddExplanation(question, std::string(isTrue ? TRUE_ITEM : FALSE_ITEM) + ": " + rightText);
        return true;
    }

    void AddExplanation(DraftQuestion* question, const std::string& text) {
        for (const std::string& line : SplitLines(TrimBlanks(text))) question->explanation.push_back(line);
    }

    const GiftChunk& chunk_;
    const std::string& text_;
    Findings* findings_;
    bool plain_ = false;
    bool html_ = false;
    bool sawHtml_ = false;
};

// A question is the run of lines up to a blank line; its comments are
// taken out, but for the picture that the export notes in one.
class GiftReader : public FormatReader {
public:
    explicit GiftReader(QuestionSink* sink) : sink_(sink) {}

    void ReadLine(const InputLine& line) override {
        if (IsBlankLine(line.text)) {
            Finish();
            sink_->SettleAll();
            return;
        }
        std::string trimmed = TrimBlanks(line.text);
        if (StartsWith(trimmed, PICTURE_COMMENT)) {
            chunk_.picture = TrimBlanks(trimmed.substr(std::char_traits<char>::length(PICTURE_COMMENT)));
            chunk_.pictureOffset = line.offset;
        } else if (StartsWith(trimmed, CATEGORY_LINE)) {
            category_ = FieldOfCategory(trimmed.substr(std::char_traits<char>::length(CATEGORY_LINE)));
        } else if (StartsWith(trimmed, "//")) {
            for (std::size_t open = trimmed.find(TAG_OPEN); open != std::string::npos;) {
                const std::size_t from = open + std::char_traits<char>::length(TAG_OPEN);
                // A field holds no blank, so the ']' before a blank or the
                // line's end closes it: "[tag:a[1]]" is the field "a[1]".
                std::size_t close = trimmed.find(']', from);
                while (close != std::string::npos && close + 1 < trimmed.size() &&
                       !BlankLengthAt(trimmed, close + 1)) {
                    close = trimmed.find(']', close + 1);
                }
                if (close == std::string::npos) break;
                const std::string field = FieldOfName(trimmed.substr(from, close - from));
                if (!field.empty()) commentTags_.push_back(field);
                open = trimmed.find(TAG_OPEN, close + 1);
            }
        } else {
            if (!chunk_.text.empty()) chunk_.text += '\n';
            chunk_.lineStarts.push_back(chunk_.text.size());
            chunk_.lineOffsets.push_back(line.offset);
            chunk_.text += line.text;
        }
    }

    void Finish() override {
        DraftQuestion question;
        if (!chunk_.text.empty()) {
            if (!category_.empty()) chunk_.tags.push_back(category_);
            for (const std::string& tag : commentTags_) {
                if (tag != category_) chunk_.tags.push_back(tag);
            }
            if (GiftQuestionReader(chunk_, sink_->FindingsOut()).Read(&question)) sink_->TakeQuestion(question);
            commentTags_.clear();
        }
        chunk_ = GiftChunk();
    }

private:
    // A name as one field: a field is one word of the header line.
    static std::string FieldOfName(const std::string& name) {
        std::string field;
        for (const std::string& word : SplitWords(name)) field += (field.empty() ? "" : "_") + word;
        return field;
    }

    // The field of "$CATEGORY: $course$/top/Unit 3/Vocabulary" is its last
    // part, "Vocabulary"; Moodle's own top levels name no field.
    static std::string FieldOfCategory(const std::string& path) {
        const std::string trimmed = TrimBlanks(path);
        const std::string last = trimmed.substr(trimmed.find_last_of('/') + 1);
        const std::string field = FieldOfName(Unescape(last));
        return field == "top" || StartsWith(field, "$") ? "" : field;
    }

    QuestionSink* sink_;
    GiftChunk chunk_;
    std::string category_;  // the field of the questions from the last $CATEGORY: on
    std::vector<std::string> commentTags_;  // of the comments before the question's text, or among its lines
};

// Moodle reads a text with tags as HTML, whatever its format: a text that
// the import would read so goes as the HTML of its very text.
std::string GiftText(const std::string& text) { return ReadsAsHtml(text) ? TextAsHtml(text) : text; }

std::string Weight(std::size_t correctCount) {
    char text[32];
    std::snprintf(text, sizeof text, "%.5f", 100.0 / static_cast<double>(correctCount));
    std::string weight = text;
    while (weight.back() == '0') weight.pop_back();
    if (weight.back() == '.') weight.pop_back();
    return weight;
}

}  // namespace

std::unique_ptr<FormatReader> NewGiftReader(QuestionSink* sink) { return std::make_unique<GiftReader>(sink); }

std::string WriteGiftQuestion(const DraftQuestion& question, bool first) {
    std::string gift = first ? "" : "\n";
    if (!question.picture.empty()) gift += PICTURE_COMMENT + question.picture + "\n";
    if (!question.tags.empty()) {
        gift += "//";
        for (const std::string& tag : question.tags) gift += " " + std::string(TAG_OPEN) + tag + "]";
        gift += "\n";
    }
    // A line that begins with // is a comment, and GIFT has no escape for
    // it: an empty name before the text keeps the text off the line's start.
    const std::string text = EscapeText(GiftText(question.text));
    if (StartsWith(TrimBlanks(text), "//")) gift += "::::";
    gift += text + " {\n";
    std::size_t correctCount = 0;
    for (const DraftItem& item : question.items) correctCount += item.correct ? 1 : 0;
    // The same mark for every item of a kind: the weight is worked out once.
    // A lone item that is correct takes a weight too: with = and no wrong
    // answer it would be a short-answer question.
    const bool weighted = correctCount > 1 || (correctCount == 1 && question.items.size() == 1);
    const std::string correctMark = weighted ? "\t~%" + Weight(correctCount) + "%" : "\t=";
    const std::string incorrectMark = correctCount == 1 ? "\t~" : "\t~%-100%";
    for (const DraftItem& item : question.items) {
        gift += item.correct ? correctMark : incorrectMark;
        gift += EscapeAnswer(GiftText(item.text)) + "\n";
    }
    if (!question.explanation.empty()) {
        // Read as HTML, the explanation's line breaks would be blanks: its
        // lines are then apart by <br>.
        bool html = false;
        for (const std::string& line : question.explanation) html |= ReadsAsHtml(line);
        std::vector<std::string> lines;
        for (const std::string& line : question.explanation) lines.push_back(html ? TextAsHtml(line) : line);
        gift += "\t####" + EscapeText(JoinLines(lines, html ? "<br>" : "\n")) + "\n";
    }
    gift += "}\n";
    return gift;
}

}  // namespace exchange
