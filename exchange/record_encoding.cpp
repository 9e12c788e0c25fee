#include "exchange/record_encoding.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "bank/bank_file.h"
#include "bank/question_box.h"
#include "bank/shown_question.h"
#include "cli/bank_text.h"
#include "cli/text_blanks.h"
#include "text/close_letters.h"
#include "exchange/source_text/text_words.h"
#include "picture/picture_set.h"
#include "text/cp932.h"
#include "text/unicode.h"

namespace exchange {

using namespace bank;
using namespace cli;
using namespace text;

namespace {

const char* const FULL_WIDTH_COMMA = "\xEF\xBC\x8C";  // U+FF0C

// A line that the bank would take for a header line, for its sign, begins
// with the sign's full-width form: it reads the same.
const char* const FULL_WIDTH_NUMBER_SIGN = "\xEF\xBC\x83";  // U+FF03
const char* const FULL_WIDTH_DOLLAR_SIGN = "\xEF\xBC\x84";  // U+FF04

std::string Hex4(char32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

// A length over its limit as a teacher counts it too: in characters, and
// the limit in full-width characters, two bytes each.
std::vector<MessageArgument> LengthArguments(const std::string& bytes, std::size_t limit) {
    return {{"bytes", std::to_string(bytes.size())},
            {"characters", std::to_string(CharacterCount(bytes.data(), bytes.size()))},
            {"limit", std::to_string(limit)},
            {"wideLimit", std::to_string(limit / 2)}};
}

// A character that code page 932 lacks cannot be shown in a report in code
// page 932: its code point shows, and its name where the table knows it.
std::string NameOfCharacter(char32_t c) {
    const CloseLetter* close = FindCloseLetter(c);
    return close && *CloseLetterName(close) ? Hex4(c) + " " + CloseLetterName(close) : Hex4(c);
}

class RecordEncoder {
public:
    RecordEncoder(const DraftQuestion& draft, const RecordRules& rules, Findings* findings)
        : draft_(draft), rules_(rules), findings_(findings) {}

    bool Encode(RecordBytes* record) {
        std::string text = draft_.text;
        std::size_t textOffset = draft_.textOffset;
        JoinLines(&text, textOffset);
        Trim(&text, &textOffset);
        std::string textBytes;
        if (text.empty()) Refuse(draft_.offset, EXCHANGE_NO_QUESTION_TEXT);
        Encode(text, textOffset, &textBytes);
        // What the drill would cut off on screen is refused, not written;
        // what its box would hide is written with a warning.
        if (textBytes.size() > ShownQuestionTextBytes()) {
            Refuse(textOffset, EXCHANGE_TEXT_TOO_LONG, LengthArguments(textBytes, ShownQuestionTextBytes()));
        } else {
            WarnIfBoxHides(textBytes, textOffset);
        }
        RefuseLineStart(textBytes, textOffset, EXCHANGE_TEXT_STARTS_WITH_SIGN);

        std::vector<std::string> correct, incorrect;
        for (std::size_t i = 0; i < draft_.items.size(); ++i) {
            std::string bytes;
            if (EncodeItem(draft_.items[i], static_cast<int>(i + 1), &bytes)) {
                (draft_.items[i].correct ? correct : incorrect).push_back(bytes);
            }
        }
        if (draft_.items.empty()) Refuse(draft_.offset, EXCHANGE_NO_ITEMS);
        if (draft_.items.size() > MAX_QUESTION_ITEMS) {
            Refuse(draft_.offset, EXCHANGE_TOO_MANY_ITEMS,
                   {{"count", std::to_string(draft_.items.size())},
                    {"limit", std::to_string(MAX_QUESTION_ITEMS)}});
        }
        WarnOfLabels();
        PlaceTenthItem(&correct);
        PlaceTenthItem(&incorrect);
        // The first item of each item line begins that line.
        for (const std::vector<std::string>* line : {&correct, &incorrect}) {
            if (!line->empty()) RefuseLineStart(line->front(), draft_.offset, EXCHANGE_ITEM_STARTS_WITH_SIGN);
        }

        std::string picture;
        if (!draft_.picture.empty()) {
            // Written as the set spells it, whatever letters the draft had.
            const PictureEntry* entry = FindPicture(draft_.picture);
            if (!entry) {
                Refuse(draft_.pictureOffset, EXCHANGE_UNKNOWN_PICTURE,
                       {{"name", draft_.picture}});
            } else {
                picture = entry->name;
            }
        }

        for (const std::string& tag : draft_.tags) {
            std::string bytes;
            Encode(tag, draft_.offset, &bytes);
            record->tags.push_back(bytes);
        }

        bool broken = false;
        for (const std::string& line : draft_.explanation) {
            std::string bytes;
            Encode(line, draft_.explanationOffset, &bytes);
            // The drill never shows the explanation: a long line is broken,
            // never a reason to leave the question out.
            if (bytes.size() + 1 <= MAX_LINE_BYTES) {
                WidenLineStart(&bytes, draft_.explanationOffset);
                record->notes.push_back(std::move(bytes));
                continue;
            }
            broken = true;
            for (std::string& piece : BreakLongLine(bytes)) {
                WidenLineStart(&piece, draft_.explanationOffset);
                record->notes.push_back(std::move(piece));
            }
        }
        if (broken) {
            Warn(draft_.explanationOffset, EXCHANGE_EXPLANATION_LINE_BROKEN,
                 {{"limit", std::to_string(MAX_LINE_BYTES - 1)}});
        }

        if (refused_) return false;
        record->pictureName = picture;
        record->text = textBytes;
        record->correct = correct;
        record->incorrect = incorrect;
        // The header with its largest number must still be one line.
        if (RecordHeaderLine(MAX_QUESTIONS, *record).size() + 1 > MAX_LINE_BYTES) {
            Refuse(draft_.offset, EXCHANGE_TAGS_TOO_LONG);
            return false;
        }
        return true;
    }

private:
    void Refuse(std::size_t offset, ExchangeMessage message,
                std::vector<MessageArgument> arguments = {}) {
        AddFinding(findings_, offset, FINDING_REFUSAL, message, std::move(arguments));
        refused_ = true;
    }

    void Warn(std::size_t offset, ExchangeMessage message,
              std::vector<MessageArgument> arguments = {}) {
        AddFinding(findings_, offset, FINDING_WARNING, message, std::move(arguments));
    }

    // The bank holds a text on one line.
    void JoinLines(std::string* text, std::size_t offset) {
        std::size_t at = text->find('\n');
        if (at == std::string::npos) return;
        if (rules_.lineBreaksAreNoted) Warn(offset + at, EXCHANGE_LINE_BREAK_AS_BLANK);
        for (; at != std::string::npos; at = text->find('\n', at)) (*text)[at] = ' ';
    }

    // Gives whether blanks were cut off.
    bool Trim(std::string* text, std::size_t* offset) {
        std::string trimmed = TrimBlanks(*text);
        if (trimmed.size() == text->size()) return false;
        std::size_t front = 0;
        while (std::size_t blank = BlankLengthAt(*text, front)) front += blank;
        *offset += trimmed.empty() ? 0 : front;
        *text = trimmed;
        return true;
    }

    // Code page 932 bytes of the text. A character that code page 932 lacks
    // is written in its close form, with a warning once a question, unless
    // the rules are strict; strict, or without a close form, it refuses the
    // question, as a control character other than the tab does (0x1A would
    // end the bank, a zero byte would end the text). Gives whether it wrote
    // the text.
    bool Encode(const std::string& written, std::size_t offset, std::string* bytes) {
        std::vector<Cp932Unmappable> lacking;
        bool fine = EncodeCp932(written.data(), written.size(), bytes, &lacking);
        // Decomposed text, as macOS and some editors write it, is composed
        // first: é is in code page 932, e and a combining accent are not.
        std::string composed;
        if (!fine) composed = ComposeMarks(written);
        const std::string& text = fine || composed == written ? written : composed;
        if (&text == &composed) {
            lacking.clear();
            bytes->clear();
            fine = EncodeCp932(text.data(), text.size(), bytes, &lacking);
        }
        fine = fine || EncodeCloseForms(text, offset, lacking, bytes);
        for (std::size_t i = 0; i < text.size(); ++i) {
            unsigned char c = static_cast<unsigned char>(text[i]);
            if ((c < 0x20 && c != '\t') || c == 0x7F) {
                Refuse(offset + i, EXCHANGE_CONTROL_CHARACTER, {{"code", Hex4(c)}});
                fine = false;
            }
        }
        return fine;
    }

    bool EncodeCloseForms(const std::string& text, std::size_t offset, const std::vector<Cp932Unmappable>& lacking,
                          std::string* bytes) {
        std::string written;
        std::size_t from = 0;
        bool fine = true;
        for (const Cp932Unmappable& missing : lacking) {
            written.append(text, from, missing.offset - from);
            char32_t c;
            bool valid;
            from = missing.offset + ReadUtf8(text.data() + missing.offset, text.size() - missing.offset, &c, &valid);
            if (missing.codePoint == REPLACEMENT_CHARACTER) {
                Refuse(offset + missing.offset, EXCHANGE_UNREADABLE_BYTE);
                fine = false;
                continue;
            }
            const CloseLetter* close = rules_.strict ? nullptr : FindCloseLetter(missing.codePoint);
            std::string formBytes;
            if (!close || close->kind == CLOSE_NONE ||
                !EncodeCp932(close->form, std::strlen(close->form), &formBytes, nullptr)) {
                Refuse(offset + missing.offset, EXCHANGE_NOT_IN_CP932, {{"code", NameOfCharacter(missing.codePoint)}});
                fine = false;
                continue;
            }
            written += close->form;
            if (std::find(closeFormsTold_.begin(), closeFormsTold_.end(), missing.codePoint) == closeFormsTold_.end()) {
                closeFormsTold_.push_back(missing.codePoint);
                const ExchangeMessage told = close->kind == CLOSE_INVISIBLE ? EXCHANGE_INVISIBLE_LEFT_OUT
                                             : close->kind == CLOSE_VARIANT ? EXCHANGE_KANJI_VARIANT
                                                                            : EXCHANGE_CLOSE_FORM;
                Warn(offset + missing.offset, told,
                     {{"code", NameOfCharacter(missing.codePoint)},
                      {"form", DecodeCp932(formBytes.data(), formBytes.size(), nullptr)}});
            }
        }
        written.append(text, from, std::string::npos);
        return fine && EncodeCp932(written.data(), written.size(), bytes, nullptr);
    }

    // A line of code page 932 bytes as lines that a bank holds, each broken
    // after the last sentence end (。 or ". ") that lets it fit, else after
    // its last whole character that does; the blanks at a break are left out.
    static std::vector<std::string> BreakLongLine(const std::string& bytes) {
        const std::size_t limit = MAX_LINE_BYTES - 1;
        std::vector<std::string> pieces;
        std::size_t start = 0;
        while (bytes.size() - start > limit) {
            std::size_t lastFit = start, lastSentence = 0;
            for (std::size_t at = start; at < bytes.size();) {
                const std::size_t length = IsCp932LeadByte(static_cast<unsigned char>(bytes[at])) ? 2 : 1;
                if (at + length - start > limit) break;
                at += length;
                lastFit = at;
                const bool fullStop = length == 2 && bytes.compare(at - 2, 2, "\x81\x42") == 0;  // 。
                const bool periodBlank = bytes[at - 1] == ' ' && at >= 2 && bytes[at - 2] == '.';
                if (fullStop || periodBlank) lastSentence = at;
            }
            const std::size_t end = lastSentence > start ? lastSentence : lastFit;
            std::size_t pieceEnd = end;
            while (pieceEnd > start && bytes[pieceEnd - 1] == ' ') --pieceEnd;
            pieces.push_back(bytes.substr(start, pieceEnd - start));
            start = end;
            while (start < bytes.size() && bytes[start] == ' ') ++start;
        }
        pieces.push_back(bytes.substr(start));
        return pieces;
    }

    // The box shows the same lines for every number the drill asks for:
    // they all have three digits.
    void WarnIfBoxHides(const std::string& textBytes, std::size_t offset) {
        char composed[QUESTION_TEXT_SIZE];
        ComposeQuestionText(MAX_QUESTIONS, (textBytes + "\n").c_str(), composed);
        const BoxFit fit = FitQuestionBox(composed);
        if (fit.Fits()) return;
        const std::string hidden = HiddenTextStart(composed, fit);
        Warn(offset, EXCHANGE_TEXT_HIDDEN_BY_BOX,
             {{"lines", std::to_string(fit.linesNeeded - 1)},
              {"shown", std::to_string(QUESTION_BOX_LINES - 1)},
              {"hidden", DecodeCp932(hidden.data(), hidden.size(), nullptr)}});
    }

    // A body line that the bank would read as a header line.
    void RefuseLineStart(const std::string& bytes, std::size_t offset, ExchangeMessage message) {
        if (IsHeaderLine(bytes.c_str())) {
            Refuse(offset, message, {{"sign", std::string(1, bytes[0])}});
        }
    }

    // A line of the explanation that would read as a header line begins
    // with the full-width sign instead.
    void WidenLineStart(std::string* bytes, std::size_t offset) {
        if (!IsHeaderLine(bytes->c_str())) return;
        const char* wide = (*bytes)[0] == '#' ? FULL_WIDTH_NUMBER_SIGN : FULL_WIDTH_DOLLAR_SIGN;
        std::string wideBytes;
        EncodeCp932(wide, std::strlen(wide), &wideBytes, nullptr);
        Warn(offset, EXCHANGE_EXPLANATION_STARTS_WITH_SIGN, {{"sign", bytes->substr(0, 1)}, {"wide", wide}});
        bytes->replace(0, 1, wideBytes);
    }

    bool EncodeItem(const DraftItem& item, int position, std::string* bytes) {
        std::string text = item.text;
        std::size_t offset = item.offset;
        JoinLines(&text, offset);
        if (Trim(&text, &offset) && !text.empty()) {
            Warn(offset, EXCHANGE_ITEM_TRIMMED, {{"item", std::to_string(position)}});
        }
        if (text.empty()) {
            Refuse(item.offset, EXCHANGE_EMPTY_ITEM, {{"item", std::to_string(position)}});
            return false;
        }
        for (std::size_t at = text.find(FIELD_SEPARATOR); at != std::string::npos; at = text.find(FIELD_SEPARATOR, at)) {
            if (rules_.strict) {
                Refuse(offset + at, EXCHANGE_COMMA_IN_ITEM_REFUSED, {{"item", std::to_string(position)}});
                return false;
            }
            Warn(offset + at, EXCHANGE_COMMA_IN_ITEM, {{"item", std::to_string(position)}});
            text.replace(at, 1, FULL_WIDTH_COMMA);
        }
        if (!Encode(text, offset, bytes)) return false;
        if (bytes->size() > MAX_ITEM_BYTES) {
            std::vector<MessageArgument> arguments = LengthArguments(*bytes, MAX_ITEM_BYTES);
            arguments.insert(arguments.begin(), {"item", std::to_string(position)});
            Refuse(offset, EXCHANGE_ITEM_TOO_LONG, std::move(arguments));
            return false;
        }
        return true;
    }

    // Items written with their labels ("ア 可用性", "B) 機密性") keep them
    // when the drill shuffles the items, so that "ア" may stand third.
    void WarnOfLabels() {
        static const char* const SERIES[][MAX_QUESTION_ITEMS] = {
            {"\xE3\x82\xA2", "\xE3\x82\xA4", "\xE3\x82\xA6", "\xE3\x82\xA8", "\xE3\x82\xAA", "\xE3\x82\xAB",
             "\xE3\x82\xAD", "\xE3\x82\xAF", "\xE3\x82\xB1", "\xE3\x82\xB3"},  // ア to コ
            {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"},
            {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"},
            {"\xE2\x91\xA0", "\xE2\x91\xA1", "\xE2\x91\xA2", "\xE2\x91\xA3", "\xE2\x91\xA4", "\xE2\x91\xA5",
             "\xE2\x91\xA6", "\xE2\x91\xA7", "\xE2\x91\xA8", "\xE2\x91\xA9"},  // ① to ⑩
        };
        // What stands after a label: a full stop, a bracket, a colon; after
        // a kana or a circled number a blank as well, which after a letter
        // would be an English word ("a cat", "I think").
        static const char* const AFTER_LABEL[] = {".", "\xEF\xBC\x8E", ")", "\xEF\xBC\x89", ":", "\xEF\xBC\x9A",
                                                  "\xE3\x80\x81", " ", "\xE3\x80\x80"};
        const std::size_t BLANKS_AFTER_LABEL = 2;  // the last of AFTER_LABEL
        const std::size_t count = draft_.items.size();
        if (count < 2 || count > MAX_QUESTION_ITEMS) return;
        const std::string first = TrimBlanks(draft_.items[0].text);
        std::vector<std::string> texts;
        for (const auto& series : SERIES) {
            const bool letters = series[0][0] == 'A' || series[0][0] == 'a';
            const std::size_t marks = std::size(AFTER_LABEL) - (letters ? BLANKS_AFTER_LABEL : 0);
            // Most items begin with no label: the first item tells.
            if (first.compare(0, std::strlen(series[0]), series[0]) != 0) continue;
            if (texts.empty()) {
                for (const DraftItem& item : draft_.items) texts.push_back(TrimBlanks(item.text));
            }
            std::string labels;
            bool all = true;
            for (std::size_t i = 0; i < count && all; ++i) {
                const std::string& text = texts[i];
                const std::string label = series[i];
                bool after = false;
                if (text.size() > label.size() && text.compare(0, label.size(), label) == 0) {
                    for (std::size_t m = 0; m < marks; ++m) {
                        after |= text.compare(label.size(), std::strlen(AFTER_LABEL[m]), AFTER_LABEL[m]) == 0;
                    }
                }
                all = after;
                labels += (i ? " " : "") + label;
            }
            if (!all) continue;
            Warn(draft_.items[0].offset, EXCHANGE_ITEMS_LABELLED, {{"labels", labels}});
            return;
        }
    }

    // The tenth item of a line is read only up to the bank's first white
    // space byte in it. Since the drill shuffles the items, an item without
    // one can stand there.
    void PlaceTenthItem(std::vector<std::string>* items) {
        if (items->size() != MAX_LINE_ITEMS) return;
        auto hasBlank = [](const std::string& item) {
            for (char c : item) {
                if (IsBankSpace(static_cast<unsigned char>(c))) return true;
            }
            return false;
        };
        if (!hasBlank(items->back())) return;
        for (std::size_t i = items->size() - 1; i-- > 0;) {
            if (!hasBlank((*items)[i])) {
                std::swap((*items)[i], items->back());
                return;
            }
        }
        Refuse(draft_.offset, EXCHANGE_TENTH_ITEM_BLANK);
    }

    const DraftQuestion& draft_;
    const RecordRules& rules_;
    Findings* findings_;
    bool refused_ = false;
    std::vector<char32_t> closeFormsTold_;
};

}  // namespace

bool EncodeBankRecord(const DraftQuestion& draft, const RecordRules& rules,
                      RecordBytes* record, Findings* findings) {
    return RecordEncoder(draft, rules, findings).Encode(record);
}

}  // namespace exchange
