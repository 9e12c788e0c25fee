#pragma once
// The texts of the proof page, in both languages. They are written as u8
// literals: the page is UTF-8 in both builds, whatever code page the
// Windows build compiles its console texts for.
#include <initializer_list>
#include <string>

#include "cli/catalog.h"

namespace proof {

enum PageText {
    PAGE_TITLE,
    PAGE_COUNTS,
    PAGE_CHECK_SUMMARY,
    PAGE_FILE_FINDINGS,
    PAGE_NO_FILE_FINDINGS,
    PAGE_TAGS,
    PAGE_NO_TAGS,
    PAGE_INDEX,
    PAGE_NUMBER_MISSING,
    PAGE_LINE,
    PAGE_LINE_COLUMN,
    PAGE_WHOLE_FILE,
    PAGE_ERROR,
    PAGE_WARNING,
    PAGE_REFUSAL,
    PAGE_REFUSAL_AT_END,
    PAGE_NO_NUMBER,
    PAGE_NOTES,
    PAGE_NOTES_LEFT_OUT,
    PAGE_CARD_TAGS,
    PAGE_PICTURE,
    PAGE_NO_PICTURE,
    PAGE_CORRECT,
    PAGE_INCORRECT,
    PAGE_BLANK,
    PAGE_TAB,
    PAGE_WIDE_BLANK,
    PAGE_BAD_BYTE,
    PAGE_CONTROL_BYTE,
    PAGE_TICK,
    PAGE_BACK_TO_TOP,
    PAGE_STANDARD_INPUT,
    PAGE_NOT_A_RECORD,
    PAGE_UNREACHED_RECORDS,
    PAGE_UNREACHED_FINDINGS_LEFT_OUT,
    PAGE_UNREAD_LINE,
    PAGE_BOX_CUT,
};

extern const cli::ToolCatalogs PAGE_CATALOGS;

}  // namespace proof
