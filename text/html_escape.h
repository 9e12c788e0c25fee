#pragma once
// The characters that HTML gives a meaning, as the pages that the tools
// write and the HTML that the exchange formats write spell them.
#include <string>

namespace text {

// The character reference that stands for c in an element's content or in
// a quoted attribute, or null when c stands for itself.
inline const char* HtmlReference(char c) {
    switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    case '\'': return "&#39;";
    default: return nullptr;
    }
}

// UTF-8 text as the content of an element or of a quoted attribute: the
// five characters that HTML gives a meaning are written as references.
void AppendHtmlEscaped(const std::string& utf8, std::string* html);

}  // namespace text
