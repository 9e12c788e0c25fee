#pragma once
// What morivane-stats says on the console, in both languages.
#include "cli/catalog.h"

namespace stats {

enum StatsMessage {
    STATS_OVERVIEW,
    STATS_EXIT_STATUS,
    STATS_VALUE_RECORD,
    STATS_VALUE_CSV,
    STATS_HELP_CSV,
    STATS_NO_RECORD,
    STATS_NOT_OWN_PAGE,
    STATS_NOT_OWN_CSV,
    STATS_PAGE_WRITTEN,
    STATS_CSV_WRITTEN,
};

extern const cli::ToolCatalogs STATS_CATALOGS;

}  // namespace stats
