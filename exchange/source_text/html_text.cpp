#include "exchange/source_text/html_text.h"

#include <algorithm>
#include <cstring>

#include "exchange/source_text/html_entities.h"
#include "exchange/source_text/text_words.h"
#include "text/html_escape.h"
#include "text/unicode.h"

namespace exchange {

namespace {

const char* const PICTURE_MARK = "\xE3\x80\x94\xE5\x9B\xB3\xE3\x80\x95";  // 〔図〕
const char* const NO_BREAK_SPACE = "\xC2\xA0";

bool IsHtmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsAny(const std::string& name, std::initializer_list<const char*> names) {
    for (const char* one : names) {
        if (name == one) return true;
    }
    return false;
}

// The elements whose tags tell that a text is HTML.
bool IsHtmlElement(const std::string& name) {
    return IsAny(name, {"a", "b", "big", "blockquote", "br", "code", "div", "em", "font", "h1", "h2", "h3", "h4",
                        "h5", "h6", "hr", "i", "img", "li", "ol", "p", "pre", "s", "small", "span", "strong", "sub",
                        "sup", "table", "tbody", "td", "th", "thead", "tr", "tt", "u", "ul"});
}

// The elements that begin a new line where they end, and those that stand
// apart from the words beside them.
bool EndsALine(const std::string& name) {
    return IsAny(name, {"p", "div", "li", "tr", "h1", "h2", "h3", "h4", "h5", "h6", "blockquote", "pre", "table"});
}
bool StandsApart(const std::string& name) {
    return EndsALine(name) || IsAny(name, {"td", "th", "ul", "ol", "thead", "tbody"});
}

struct Tag {
    std::string name;  // in small letters
    bool closing = false;
    std::string attributes;
    std::size_t end = 0;  // just after its '>'
};

// The tag whose '<' is at at; false when the '<' begins none, as in "a < b".
bool ReadTag(const std::string& html, std::size_t at, Tag* tag) {
    std::size_t p = at + 1;
    tag->closing = p < html.size() && html[p] == '/';
    if (tag->closing) ++p;
    if (p >= html.size() || !IsAsciiLetter(html[p])) return false;
    tag->name.clear();
    for (; p < html.size() && (IsAsciiLetter(html[p]) || IsAsciiDigit(html[p])); ++p) tag->name += LowerAscii(html[p]);
    const std::size_t attributesBegin = p;
    for (char quote = 0; p < html.size(); ++p) {
        if (quote) {
            if (html[p] == quote) quote = 0;
        } else if (html[p] == '"' || html[p] == '\'') {
            quote = html[p];
        } else if (html[p] == '>') {
            tag->attributes = html.substr(attributesBegin, p - attributesBegin);
            tag->end = p + 1;
            return true;
        } else if (html[p] == '<') {
            return false;
        }
    }
    return false;
}

const HtmlEntity* FindEntity(const std::string& name) {
    const HtmlEntity* end = HTML_ENTITIES + HTML_ENTITY_COUNT;
    const HtmlEntity* found = std::lower_bound(HTML_ENTITIES, end, name, [](const HtmlEntity& entity, const std::string& wanted) {
        return std::strcmp(entity.name, wanted.c_str()) < 0;
    });
    return found != end && name == found->name ? found : nullptr;
}

// The character a numeric reference stands for, as HTML reads it.
char32_t ReferencedCharacter(unsigned long value) {
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return text::REPLACEMENT_CHARACTER;
    if (value >= 0x80 && value <= 0x9F) return HTML_C1_REFERENCES[value - 0x80];
    return static_cast<char32_t>(value);
}

// The reference whose '&' is at *at, decoded, with *at moved past it;
// false, and nothing moved, when no reference begins there.
bool ReadReference(const std::string& html, std::size_t* at, std::string* decoded) {
    std::size_t p = *at + 1;
    if (p < html.size() && html[p] == '#') {
        ++p;
        const bool hex = p < html.size() && (html[p] == 'x' || html[p] == 'X');
        if (hex) ++p;
        const std::size_t digits = p;
        unsigned long value = 0;
        for (; p < html.size(); ++p) {
            const char c = LowerAscii(html[p]);
            int digit = IsAsciiDigit(c) ? c - '0' : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            if (digit < 0) break;
            // Past the last character, any larger value reads alike.
            if (value <= 0x10FFFF) value = value * (hex ? 16 : 10) + static_cast<unsigned long>(digit);
        }
        if (p == digits) return false;
        if (p < html.size() && html[p] == ';') ++p;
        decoded->clear();
        text::AppendUtf8(ReferencedCharacter(value), decoded);
        *at = p;
        return true;
    }
    // The longest name of the table that the text goes on with.
    for (std::size_t length = std::min(HTML_ENTITY_LONGEST, html.size() - p); length > 0; --length) {
        if (const HtmlEntity* entity = FindEntity(html.substr(p, length))) {
            *decoded = entity->utf8;
            *at = p + length;
            return true;
        }
    }
    return false;
}

std::string DecodeReferences(const std::string& html) {
    std::string text;
    for (std::size_t at = 0; at < html.size();) {
        std::string decoded;
        if (html[at] == '&' && ReadReference(html, &at, &decoded)) {
            text += decoded;
        } else {
            text += html[at++];
        }
    }
    return text;
}

// The text of the attribute, its references decoded; false when the tag has
// none of the name.
bool FindAttribute(const std::string& attributes, const char* wanted, std::string* value) {
    std::size_t p = 0;
    while (p < attributes.size()) {
        while (p < attributes.size() && (IsHtmlSpace(attributes[p]) || attributes[p] == '/')) ++p;
        std::string name;
        while (p < attributes.size() && !IsHtmlSpace(attributes[p]) && attributes[p] != '=' && attributes[p] != '/')
            name += LowerAscii(attributes[p++]);
        while (p < attributes.size() && IsHtmlSpace(attributes[p])) ++p;
        std::string text;
        if (p < attributes.size() && attributes[p] == '=') {
            ++p;
            while (p < attributes.size() && IsHtmlSpace(attributes[p])) ++p;
            if (p < attributes.size() && (attributes[p] == '"' || attributes[p] == '\'')) {
                const char quote = attributes[p++];
                const std::size_t close = std::min(attributes.find(quote, p), attributes.size());
                text = attributes.substr(p, close - p);
                p = close + 1;
            } else {
                while (p < attributes.size() && !IsHtmlSpace(attributes[p])) text += attributes[p++];
            }
        }
        if (name == wanted) {
            *value = DecodeReferences(text);
            return true;
        }
        if (name.empty()) ++p;
    }
    return false;
}

// The text as a browser lays it out: each run of blanks and line ends of
// the source one blank, none at a line's edges, no empty line.
class PlainText {
public:
    void Put(const std::string& characters) {
        if (characters.empty()) return;
        if (blankDue_ && !text_.empty() && text_.back() != '\n') text_ += ' ';
        blankDue_ = false;
        text_ += characters;
    }
    void PutBlank() { blankDue_ = true; }
    void PutLineBreak() {
        blankDue_ = false;
        while (!text_.empty() && text_.back() == ' ') text_.pop_back();
        if (!text_.empty() && text_.back() != '\n') text_ += '\n';
    }
    std::string Text() {
        PutLineBreak();
        if (!text_.empty()) text_.pop_back();
        return text_;
    }

private:
    std::string text_;
    bool blankDue_ = false;
};

// Past the element's end tag, for the elements whose contents are no text.
std::size_t SkipContents(const std::string& html, std::size_t from, const std::string& name) {
    for (std::size_t at = html.find("</", from); at != std::string::npos; at = html.find("</", at + 2)) {
        Tag tag;
        if (ReadTag(html, at, &tag) && tag.name == name) return tag.end;
    }
    return html.size();
}

}  // namespace

std::string HtmlToText(const std::string& html) {
    PlainText plain;
    for (std::size_t at = 0; at < html.size();) {
        const char c = html[at];
        Tag tag;
        std::string decoded;
        if (IsHtmlSpace(c)) {
            plain.PutBlank();
            ++at;
        } else if (c == '&' && ReadReference(html, &at, &decoded)) {
            // A non-breaking blank is a blank to the bank, which has no other.
            plain.Put(decoded == NO_BREAK_SPACE ? " " : decoded);
        } else if (c == '<' && html.compare(at, 4, "<!--") == 0) {
            const std::size_t close = html.find("-->", at + 4);
            at = close == std::string::npos ? html.size() : close + 3;
        } else if (c == '<' && at + 1 < html.size() && (html[at + 1] == '!' || html[at + 1] == '?')) {
            const std::size_t close = html.find('>', at);
            at = close == std::string::npos ? html.size() : close + 1;
        } else if (c == '<' && ReadTag(html, at, &tag)) {
            at = tag.end;
            if (!tag.closing && (tag.name == "script" || tag.name == "style")) {
                at = SkipContents(html, at, tag.name);
            } else if (tag.name == "br" || tag.name == "hr" || (tag.closing && EndsALine(tag.name))) {
                plain.PutLineBreak();
            } else if (tag.name == "img" && !tag.closing) {
                std::string alt;
                plain.Put(FindAttribute(tag.attributes, "alt", &alt) && !TrimBlanks(alt).empty() ? TrimBlanks(alt)
                                                                                                  : PICTURE_MARK);
            } else if (StandsApart(tag.name)) {
                plain.PutBlank();
            }
        } else {
            plain.Put(std::string(1, c));
            ++at;
        }
    }
    return plain.Text();
}

bool ReadsAsHtml(const std::string& text) {
    for (std::size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
        Tag tag;
        if (ReadTag(text, at, &tag) && IsHtmlElement(tag.name)) return true;
    }
    for (std::size_t at = text.find('&'); at != std::string::npos; at = text.find('&', at + 1)) {
        std::size_t end = at;
        std::string decoded;
        if (ReadReference(text, &end, &decoded) && text[end - 1] == ';') return true;
    }
    return false;
}

std::string TextAsHtml(const std::string& text) {
    std::string html;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        // Quotes mean nothing outside a tag: a cell keeps them as written.
        const char* reference = c == '"' || c == '\'' ? nullptr : text::HtmlReference(c);
        if (reference) {
            html += reference;
        } else if (IsHtmlSpace(c) && (c != ' ' || (at > 0 && IsHtmlSpace(text[at - 1])))) {
            // HTML would make one blank of a run, and of any other blank.
            html += "&#" + std::to_string(static_cast<int>(c)) + ";";
        } else {
            html += c;
        }
    }
    return html;
}

std::string ItemCellAsText(const std::string& cell) {
    if (!ReadsAsHtml(cell)) return cell;
    std::string text = HtmlToText(cell);
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

bool TakeMarkupOff(DraftQuestion* question) {
    bool any = false;
    if (ReadsAsHtml(question->text)) {
        question->text = HtmlToText(question->text);
        any = true;
    }
    for (DraftItem& item : question->items) {
        if (!ReadsAsHtml(item.text)) continue;
        item.text = ItemCellAsText(item.text);
        any = true;
    }
    // Line by line: the lines of an explanation are the bank's own.
    std::vector<std::string> explanation;
    for (const std::string& line : question->explanation) {
        if (!ReadsAsHtml(line)) {
            explanation.push_back(line);
            continue;
        }
        for (const std::string& plainLine : SplitLines(HtmlToText(line))) explanation.push_back(plainLine);
        any = true;
    }
    question->explanation = explanation;
    return any;
}

}  // namespace exchange
