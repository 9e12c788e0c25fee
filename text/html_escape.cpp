/*
 * Copies byte by byte; the escaped characters are ASCII, so multibyte UTF-8 sequences stay intact.
 */
#include "text/html_escape.h"

namespace text {

void AppendHtmlEscaped(const std::string& utf8, std::string* html) {
    for (char c : utf8) {
        if (const char* reference = HtmlReference(c))
            *html += reference;
        else
            *html += c;
    }
}

}  // namespace text
