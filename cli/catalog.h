#pragma once
// Message catalogs: every message of a tool in English and in Japanese,
// found by its id. A text names its placeholders, "{file}" or "{count}", so
// that a translation may put them in its own order.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "cli/language.h"

namespace cli {

struct CatalogText {
    int id;
    const char* text;
};

struct MessageCatalog {
    const CatalogText* texts;  // texts[i].id == i
    std::size_t count;
};

struct ToolCatalogs {
    MessageCatalog english;
    MessageCatalog japanese;
};

// The two catalogs of a tool from its two tables.
template <std::size_t EnglishCount, std::size_t JapaneseCount>
constexpr ToolCatalogs MakeCatalogs(const CatalogText (&english)[EnglishCount],
                                    const CatalogText (&japanese)[JapaneseCount]) {
    return ToolCatalogs{{english, EnglishCount}, {japanese, JapaneseCount}};
}

struct MessageArgument {
    const char* name;
    std::string value;
};

// The text of the message in the language with every placeholder filled.
std::string Say(const ToolCatalogs& catalogs, ToolLanguage language, int id,
                std::initializer_list<MessageArgument> arguments = {});
std::string Say(const ToolCatalogs& catalogs, ToolLanguage language, int id,
                const std::vector<MessageArgument>& arguments);

// Every way in which the two catalogs disagree: an id missing or out of
// place, or a message whose placeholders differ. Empty when they agree.
std::vector<std::string> CompareCatalogs(const ToolCatalogs& catalogs);

// A count in the form its number needs: "1 warning", "2 warnings". Each
// catalog gives both forms, with {count} in them; Japanese has one form for
// both.
std::string SayCount(const ToolCatalogs& catalogs, ToolLanguage language, int oneId, int manyId,
                     long long count);

}  // namespace cli
