#pragma once
// The page's fixed parts, which the build writes: the template, with its
// style, its script and its security policy in place (the policy names the
// hashes of both; web/page/fill_template.cmake), the drill core's module
// and the opener's.
#include "assets/embedded_file.h"

namespace web {

// The whole page but for three marks, which DrillPage fills: "@LANG@",
// "@DATA@" (what the drill needs at once, before the script) and
// "@ASSETS@" (what it needs later, after the script, so that the script
// starts while the browser still reads them). As it is only.
extern const assets::EmbeddedFile PAGE_TEMPLATE;

// Deflated only.
extern const assets::EmbeddedFile CORE_MODULE;
extern const assets::EmbeddedFile OPENER_MODULE;

}  // namespace web
