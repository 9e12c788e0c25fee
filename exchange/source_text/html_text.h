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

// Whether a text of a spreadsheet's cell is HTML: it holds a tag of HTML's
// own, such as <p>, </b> or <br/> ("a < b" and "<設問>" hold none), or a
// character reference with its ';', such as &amp; or &#8211; ("AT&T" holds
// none).
bool ReadsAsHtml(const std::string& text);

// A cell that holds one item, or an answer that names items, as plain text:
// where it reads as HTML, its text with every line break a blank, for an
// item is one field of its line; else as it stands.
std::string ItemCellAsText(const std::string& cell);

// Those of the question's text, items and explanation lines that read as
// HTML, as plain text. Gives whether any did.
bool TakeMarkupOff(DraftQuestion* question);

// The text as HTML that reads back as the very text: what a cell needs
// when it would read as HTML, a bank's question about HTML for one.
std::string TextAsHtml(const std::string& text);

}  // namespace exchange
