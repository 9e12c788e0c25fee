// HTML's five markup characters as references, and every other character
// as it is.
#include <gtest/gtest.h>

#include <string>

#include "text/html_escape.h"

using namespace text;

namespace {

TEST(HtmlEscaping, WritesTheFiveMarkupCharactersAsReferences) {
    const struct {
        const char* utf8;
        const char* html;
    } cases[] = {
        {"<b class=\"x\">A&B 'c'</b>", "&lt;b class=&quot;x&quot;&gt;A&amp;B &#39;c&#39;&lt;/b&gt;"},
        {u8"問題番号001\n次のうち", u8"問題番号001\n次のうち"},
        {"", ""},
    };
    for (const auto& c : cases) {
        std::string html;
        AppendHtmlEscaped(c.utf8, &html);
        EXPECT_EQ(c.html, html) << c.utf8;
    }
}

}  // namespace
