// The proof page's style, on screen and in print: proof/proof.css, with the
// picture band at the size of the drill's, which the sheet leaves to two
// marks so that the size is said once, in picture/picture_set.h.
#include "picture/picture_set.h"
#include "proof/page_html.h"
#include "proof/style_sheet.h"

namespace proof {

namespace {

void FillMark(std::string* style, const std::string& mark, int value) {
    const std::size_t at = style->find(mark);
    if (at != std::string::npos) style->replace(at, mark.size(), std::to_string(value));
}

}  // namespace

std::string ProofStyle() {
    std::string style(reinterpret_cast<const char*>(PROOF_STYLE.bytes), PROOF_STYLE.size);
    FillMark(&style, "@BAND_WIDTH@", PICTURE_BAND_WIDTH);
    FillMark(&style, "@BAND_HEIGHT@", PICTURE_BAND_HEIGHT);
    return style;
}

}  // namespace proof
