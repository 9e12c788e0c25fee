// The message catalogs of every bank tool: the same messages with the same
// placeholders in both languages, and the Japanese texts in the encoding the
// build prints, UTF-8 on the host, code page 932 on Windows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "check/check_messages.h"
#include "cli/tool.h"
#include "exchange/exchange_catalog.h"
#include "proof/page_texts.h"
#include "proof/proof_messages.h"
#include "record/record_messages.h"
#include "stats/figure_texts.h"
#include "stats/stats_messages.h"
#include "text/cp932.h"
#include "text/unicode.h"
#include "web/web_messages.h"

using namespace check;
using namespace cli;
using namespace exchange;
using namespace proof;
using namespace record;
using namespace stats;
using namespace text;
using namespace web;

namespace {

struct NamedCatalogs {
    const char* name;
    const ToolCatalogs* catalogs;
    bool console;  // printed on the console; the proof page's texts are UTF-8 in both builds
};

const NamedCatalogs ALL_CATALOGS[] = {
    {"shared", &SHARED_CATALOGS, true}, {"check", &CHECK_CATALOGS, true},       {"proof", &PROOF_CATALOGS, true},
    {"page", &PAGE_CATALOGS, false},    {"exchange", &EXCHANGE_CATALOGS, true}, {"web", &WEB_CATALOGS, true},
    {"record", &RECORD_CATALOGS, true},
    {"stats", &STATS_CATALOGS, true},   {"figures", &FIGURE_CATALOGS, false},
};

TEST(Catalogs, HaveTheSameMessagesAndPlaceholdersInBothLanguages) {
    for (const NamedCatalogs& c : ALL_CATALOGS) {
        EXPECT_EQ(std::vector<std::string>(), CompareCatalogs(*c.catalogs)) << c.name;
        EXPECT_GT(c.catalogs->english.count, 0u) << c.name;
    }
}

TEST(Catalogs, WriteTheJapaneseTextsInTheEncodingTheBuildPrints) {
    for (const NamedCatalogs& c : ALL_CATALOGS)
        for (std::size_t i = 0; i < c.catalogs->japanese.count; ++i) {
            const std::string text = c.catalogs->japanese.texts[i].text;
            std::vector<std::size_t> bad;
#ifdef _WIN32
            if (c.console)
                DecodeCp932(text.data(), text.size(), &bad);
            else
#endif
                CleanUtf8(text.data(), text.size(), &bad);
            EXPECT_TRUE(bad.empty()) << c.name << " message " << i;
        }
}

TEST(Catalogs, FindDifferencesBetweenTwoCatalogs) {
    const CatalogText english[] = {{0, "{file}: {count} errors"}, {1, "done"}};
    const CatalogText japanese[] = {{0, "{file}: エラー {number} 件"}};
    const ToolCatalogs unequal = {{english, 2}, {japanese, 1}};
    const std::vector<std::string> differences = CompareCatalogs(unequal);
    ASSERT_EQ(2u, differences.size());
    EXPECT_NE(std::string::npos, differences[0].find("2 messages, the Japanese one 1"));
    EXPECT_NE(std::string::npos, differences[1].find("message 0 has other placeholders"));
}

TEST(Say, FillsNamedPlaceholdersInTheTranslationsOwnOrder) {
    const CatalogText english[] = {{0, "{count} of {file}"}, {1, "{count} question"}, {2, "{count} questions"}};
    const CatalogText japanese[] = {{0, "{file} の {count}"}, {1, "{count} 問"}, {2, "{count} 問"}};
    const ToolCatalogs catalogs = {{english, 3}, {japanese, 3}};
    EXPECT_EQ("3 of a.txt", Say(catalogs, TOOL_ENGLISH, 0, {{"file", "a.txt"}, {"count", "3"}}));
    EXPECT_EQ("a.txt の 3", Say(catalogs, TOOL_JAPANESE, 0, {{"file", "a.txt"}, {"count", "3"}}));
    EXPECT_EQ("1 question", SayCount(catalogs, TOOL_ENGLISH, 1, 2, 1));
    EXPECT_EQ("2 questions", SayCount(catalogs, TOOL_ENGLISH, 1, 2, 2));
    EXPECT_EQ("0 questions", SayCount(catalogs, TOOL_ENGLISH, 1, 2, 0));
    // A brace that names no argument stays as written, as bank text may hold one.
    EXPECT_EQ("{x} of a.txt", Say(catalogs, TOOL_ENGLISH, 0, {{"file", "a.txt"}, {"count", "{x}"}}));
}

#ifndef _WIN32
TEST(DefaultToolLanguage, FollowsTheLocaleInTheOrderTheCLibraryReadsIt) {
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        ToolLanguage expected;
    };
    const Case cases[] = {
        {"", "", "ja_JP.UTF-8", TOOL_JAPANESE},    {"", "", "en_US.UTF-8", TOOL_ENGLISH},
        {"", "ja_JP.UTF-8", "C", TOOL_JAPANESE},   {"C", "", "ja_JP.UTF-8", TOOL_ENGLISH},
        {"ja_JP.eucJP", "", "", TOOL_JAPANESE},    {"", "", "", TOOL_ENGLISH},
    };
    for (const Case& c : cases) {
        setenv("LC_ALL", c.all, 1);
        setenv("LC_MESSAGES", c.messages, 1);
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(c.expected, DefaultToolLanguage()) << c.all << "/" << c.messages << "/" << c.lang;
    }
}
#endif

}  // namespace
