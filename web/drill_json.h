#pragma once
// The bank and the screen as the page reads them: JSON in UTF-8, the bank's
// texts converted from code page 932 as Windows maps it. The same writer
// serves the WebAssembly exports and the native trace, so the two can be
// compared byte for byte.
#include <string>

#include "web/opened_bank.h"
#include "web/drill_session.h"

namespace web {

// {"hash", "headerCount", "askedCount"}: what is known of a bank before it is
// read whole.
std::string CountJson(OpenedBank& opened);

// The letters of a question's text that "opening" keeps.
const std::size_t OPENING_LETTERS = 40;

// {"hash", "questions": [{"number", "shown", "tags", "opening"}]}, the bank
// read whole first if it is not yet (its counts are CountJson's); "opening" is the
// first OPENING_LETTERS letters of a shown question's text, "" for another.
std::string BankJson(OpenedBank& opened);

// Every field of the screen that the page reads. Each row's "correct" is
// null until "OK" has marked the rows; "verdict" is null until an "OK",
// then {"right", "chosen"}, the rows selected by their numbers from 1;
// "refusal" is null, or {"line"} of the question refused. The picture is null in the full layout; in the
// picture layout it names the picture of the set that the band paints, at
// the size it is seen, or the bank's name at 0 x 0 when the set has none
// of that name.
std::string ScreenJson(const Screen& screen);

}  // namespace web
