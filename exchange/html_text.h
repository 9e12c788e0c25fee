#pragma once
// HTML as the plain text a bank holds: what Moodle writes in an [html]
// question, and what a spreadsheet cell holds when it was pasted from a page.
#include <string>

#include "exchange/draft.h"

namespace exchange {

// The text of the HTML: the tags taken off; <br> and the end of a paragraph,
// a division or a list item as a line break; every character reference
// decoded; a picture as its alt text, or as 〔図〕; blanks and line ends of
// the source as one blank each, as a browser shows them.
std::string HtmlToText(const std::string& html);

// Whether the text holds a tag of HTML's own, such as <p>, </b> or <br/>:
// "a < b" and "<設問>" hold none.
bool HoldsMarkup(const std::string& text);

// The question's text, items and explanation as plain text: every one when
// the whole question is HTML, else those that hold markup. Gives whether
// any was HTML.
enum MarkupScope { ALL_HTML, WHERE_MARKUP };
bool TakeMarkupOff(DraftQuestion* question, MarkupScope scope);

}  // namespace exchange
