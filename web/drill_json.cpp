/*
 * Writes a bank's counts, a whole bank and a drill screen as JSON, appended piece by piece to one
 * string that each writer hands down by pointer. Bank texts are decoded from code page 932 and
 * program texts go in as they are, then both pass through the same escaping. A caller opens an
 * object with a brace, and AppendField adds the comma and key before the one value that the caller
 * must append next. No state is kept between calls.
 */
#include "web/drill_json.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "drill/box_texts.h"
#include "picture/picture_set.h"
#include "text/cp932.h"

using namespace bank;

namespace web {

namespace {

// JSON string contents of UTF-8 text.
void AppendEscaped(const std::string& utf8, std::string* json) {
    // The quotes are written here, so callers add none of their own.
    json->push_back('"');
    // Unsigned, so that the bytes of a multi-byte letter, all 0x80 or above, don't compare as
    // negative and fall among the control codes.
    for (unsigned char c : utf8) {
        if (c == '"' || c == '\\') {
            json->push_back('\\');
            json->push_back(static_cast<char>(c));
        } else if (c == '\n') {
            json->append("\\n");
        } else if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04X", c);
            json->append(escaped);
        } else {
            json->push_back(static_cast<char>(c));
        }
    }
    json->push_back('"');
}

// Decoding must come before escaping: in code page 932 the second byte of a letter can be 0x5C,
// the backslash's value, and escaping the raw bytes would tear such a letter apart.
void AppendBankText(const std::string& bytes, std::string* json) {
    AppendEscaped(text::DecodeCp932(bytes.data(), bytes.size(), nullptr), json);
}

// The program's own texts are UTF-8 in every build but the Windows one,
// which has no browser drill.
void AppendProgramText(const std::string& utf8, std::string* json) { AppendEscaped(utf8, json); }

void AppendBankTexts(const std::vector<std::string>& texts, std::string* json) {
    json->push_back('[');
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i) json->push_back(',');
        AppendBankText(texts[i], json);
    }
    json->push_back(']');
}

void AppendNumbers(const std::vector<int32_t>& numbers, std::string* json) {
    json->push_back('[');
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i) json->push_back(',');
        json->append(std::to_string(numbers[i]));
    }
    json->push_back(']');
}

// The last character decides the comma: none right after the opening brace, one after a value. So
// the string must not be empty, and the name goes in unescaped, which suits only plain keys.
void AppendField(const char* name, std::string* json) {
    if (json->back() != '{') json->push_back(',');
    json->push_back('"');
    json->append(name);
    json->append("\":");
}

void AppendPicture(const Screen& screen, std::string* json) {
    // The layout decides, not the name: DrillSession::ShowAt resets pictureLayout but leaves
    // pictureName from an earlier picture question.
    if (!screen.pictureLayout) {
        json->append("null");
        return;
    }
    const PictureEntry* picture = FindPicture(screen.pictureName);
    json->push_back('{');
    AppendField("name", json);
    if (picture) {
        AppendEscaped(picture->name, json);
    } else {
        AppendBankText(screen.pictureName, json);
    }
    AppendField("width", json);
    // A picture wider than the band is given the band's width; the height is the band's, whatever
    // the picture's own.
    json->append(std::to_string(picture ? std::min(picture->width, PICTURE_BAND_WIDTH) : 0));
    AppendField("height", json);
    json->append(std::to_string(picture ? PICTURE_BAND_HEIGHT : 0));
    json->push_back('}');
}

// {"right", "chosen"}: the rows selected at the "OK", by their numbers from 1.
void AppendVerdict(const Screen& screen, std::string* json) {
    if (screen.verdict == Screen::NO_VERDICT) {
        json->append("null");
        return;
    }
    json->push_back('{');
    AppendField("right", json);
    json->append(screen.verdict == Screen::RIGHT ? "true" : "false");
    AppendField("chosen", json);
    std::vector<int32_t> chosen;
    // Bit 0 stands for the first row, so chosenRows 5 (binary 101) over three rows gives [1,3];
    // bits past the last row are dropped.
    for (std::size_t row = 0; row < screen.rows.size(); ++row)
        if ((screen.chosenRows >> row) & 1u) chosen.push_back(static_cast<int32_t>(row + 1));
    AppendNumbers(chosen, json);
    json->push_back('}');
}

// The first letters of a question's text, by which a list names it.
std::string OpeningOf(const std::string& bytes) {
    const std::string utf8 = text::DecodeCp932(bytes.data(), bytes.size(), nullptr);
    std::size_t end = 0;
    // Each turn takes a lead byte and then its continuation bytes (10xxxxxx), so the cut never
    // splits a letter: a three-byte kana moves the end from 0 to 3 and counts once. A shorter text
    // is kept whole.
    for (std::size_t letters = 0; end < utf8.size() && letters < OPENING_LETTERS; ++letters) {
        ++end;
        while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) ++end;
    }
    return utf8.substr(0, end);
}

void AppendHash(OpenedBank& opened, std::string* json) {
    // Sixteen digits and the zero byte. It goes out as a string because JavaScript's numbers are
    // exact only up to 2^53.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016" PRIx64, opened.Hash());
    AppendField("hash", json);
    AppendEscaped(hash, json);
}

}  // namespace

std::string CountJson(OpenedBank& opened) {
    std::string json = "{";
    AppendHash(opened, &json);
    AppendField("headerCount", &json);
    json.append(std::to_string(opened.HeaderCount()));
    AppendField("askedCount", &json);
    json.append(std::to_string(opened.AskedCount()));
    json.push_back('}');
    return json;
}

std::string BankJson(OpenedBank& opened) {
    // morivane_bank asks ReadWhole() after this call before it frees the bank's bytes, so the
    // whole view has to be requested here.
    const DrillView& view = opened.Whole();
    std::string json = "{";
    AppendHash(opened, &json);
    AppendField("questions", &json);
    json.push_back('[');
    // Questions that can't be shown keep their place with "shown" false, so the entry at index 4
    // is always question 5.
    for (int32_t number = 1; number <= view.AskedCount(); ++number) {
        const QuestionVerdict& verdict = view.Verdict(number);
        if (number > 1) json.push_back(',');
        json.push_back('{');
        AppendField("number", &json);
        json.append(std::to_string(number));
        AppendField("shown", &json);
        json.append(verdict.Shown() ? "true" : "false");
        AppendField("tags", &json);
        AppendBankTexts(verdict.tags, &json);
        AppendField("opening", &json);
        AppendEscaped(verdict.Shown() ? OpeningOf(verdict.text) : std::string(), &json);
        json.push_back('}');
    }
    json.append("]}");
    return json;
}

// Every field is written in a fixed order, even when it holds nothing; moving one changes the
// bytes that the native trace is compared on.
std::string ScreenJson(const Screen& screen) {
    std::string json = "{";
    AppendField("caption", &json);
    AppendProgramText(screen.caption, &json);
    AppendField("seed", &json);
    json.append(std::to_string(screen.seed));
    AppendField("position", &json);
    json.append(std::to_string(screen.position));
    AppendField("count", &json);
    json.append(std::to_string(screen.count));
    AppendField("missCount", &json);
    json.append(std::to_string(screen.missCount));
    AppendField("unanswered", &json);
    json.append(std::to_string(screen.unanswered));
    AppendField("number", &json);
    json.append(std::to_string(screen.number));
    AppendField("text", &json);
    AppendBankText(screen.text, &json);
    AppendField("rows", &json);
    json.push_back('[');
    // Rows go out in their shuffled order, the same order that the bits of morivane_ok's
    // selectedRows and the numbers in "chosen" refer to.
    for (std::size_t row = 0; row < screen.rows.size(); ++row) {
        if (row) json.push_back(',');
        json.push_back('{');
        AppendField("text", &json);
        AppendBankText(screen.rows[row].bytes, &json);
        AppendField("mark", &json);
        // The mark follows the row's key, not whether the learner selected it.
        AppendProgramText(!screen.checked ? "" : screen.rows[row].correct ? CORRECT_MARK : WRONG_MARK, &json);
        // The key only once the marks show it.
        AppendField("correct", &json);
        json.append(!screen.checked ? "null" : screen.rows[row].correct ? "true" : "false");
        json.push_back('}');
    }
    json.push_back(']');
    AppendField("picture", &json);
    AppendPicture(screen, &json);
    AppendField("checked", &json);
    json.append(screen.checked ? "true" : "false");
    AppendField("sound", &json);
    AppendProgramText(screen.sound, &json);
    AppendField("verdict", &json);
    AppendVerdict(screen, &json);
    AppendField("notes", &json);
    AppendBankTexts(screen.notes, &json);
    AppendField("tags", &json);
    AppendBankTexts(screen.tags, &json);
    AppendField("box", &json);
    // "ended" doesn't imply a box: End() stops the drill without one, and only that ending can
    // GoOn() undo. The summary and a refusal both bring one.
    if (screen.hasBox) {
        json.push_back('{');
        AppendField("caption", &json);
        AppendProgramText(screen.boxCaption, &json);
        AppendField("text", &json);
        AppendProgramText(screen.boxText, &json);
        json.push_back('}');
    } else {
        json.append("null");
    }
    AppendField("ended", &json);
    json.append(screen.ended ? "true" : "false");
    AppendField("refusal", &json);
    // A refusal fills "box" as well, while the closing summary leaves this null.
    if (screen.refused) {
        json.push_back('{');
        AppendField("line", &json);
        json.append(std::to_string(screen.faultLine));
        json.push_back('}');
    } else {
        json.append("null");
    }
    // Holds each number once, unlike "missCount", which grows with every wrong "OK": question 7
    // failed twice adds 2 there and a single 7 here. Skipped questions are listed here too,
    // without adding to that count.
    AppendField("missed", &json);
    AppendNumbers(screen.missed, &json);
    AppendField("skipped", &json);
    AppendNumbers(screen.skipped, &json);
    json.push_back('}');
    return json;
}

}  // namespace web
