#pragma once
// The proof page's style sheet, proof/proof.css, as the build carries it.
#include "assets/embedded_file.h"

namespace proof {

// As it is only.
extern const assets::EmbeddedFile PROOF_STYLE;

}  // namespace proof
