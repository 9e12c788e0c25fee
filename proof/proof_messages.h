#pragma once
// What morivane-proof says on the console, in both languages.
#include "cli/catalog.h"

namespace proof {

enum ProofMessage {
    PROOF_OVERVIEW,
    PROOF_EXIT_STATUS,
    PROOF_NOT_OWN_PAGE,
    PROOF_PAGE_WRITTEN,
};

extern const cli::ToolCatalogs PROOF_CATALOGS;

}  // namespace proof
