#pragma once
// What morivane-proof says on the console, in both languages.
#include "cli/catalog.h"

namespace proof {

enum ProofMessage {
    PROOF_OVERVIEW,
    PROOF_EXIT_STATUS,
    PROOF_NOT_OWN_PAGE,
    PROOF_PAGE_WRITTEN,
    PROOF_HELP_STATS,
    PROOF_VALUE_RECORD,
    PROOF_STATS_WITHOUT_RECORDS,
};

extern const cli::ToolCatalogs PROOF_CATALOGS;

}  // namespace proof
