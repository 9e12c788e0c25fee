#pragma once
// The page's fixed parts, which web/page/embed_page.cmake writes at build
// time: the template with its style, its script and its security policy in
// place (the policy names the hashes of both), and the drill core's module.
#include <cstddef>

namespace web {

// The whole page but for three marks, which DrillPage fills: "@LANG@",
// "@DATA@" (what the drill needs at once, before the script) and
// "@ASSETS@" (what it needs later, after the script, so that the script
// starts while the browser still reads them).
extern const unsigned char PAGE_TEMPLATE[];
extern const std::size_t PAGE_TEMPLATE_SIZE;

// As a raw deflate stream.
extern const unsigned char CORE_MODULE_DEFLATED[];
extern const std::size_t CORE_MODULE_DEFLATED_SIZE;

}  // namespace web
