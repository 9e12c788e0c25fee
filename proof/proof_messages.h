#pragma once
// What morivane-proof says on the console, in both languages.
#include "cli/catalog.h"

enum ProofMessage {
    PROOF_USAGE,
    PROOF_NOT_OWN_PAGE,
    PROOF_PAGE_WRITTEN,
};

extern const ToolCatalogs PROOF_CATALOGS;
