#pragma once
// What morivane-web says on the console, in both languages. The page's own
// texts live in web/page/texts.js.
#include "cli/catalog.h"

namespace web {

enum WebMessage {
    WEB_OVERVIEW,
    WEB_EXIT_STATUS,
    WEB_HELP_EMPTY,
    WEB_NOT_OWN_PAGE,
    WEB_PAGE_WRITTEN,
    WEB_EMPTY_PAGE_WRITTEN,
    WEB_EMPTY_TAKES_NO_BANK,
    WEB_SOUND_NOT_READ,
    WEB_BANK_TOO_LARGE,
};

extern const cli::ToolCatalogs WEB_CATALOGS;

}  // namespace web
