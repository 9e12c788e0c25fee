/*
 * Finds a message by id in the catalog of the wanted language and fills its placeholders by name.
 * Both forms of Say go through FindText and then Fill, and SayCount picks an id before calling
 * Say. Lookup is by position in the table, which works only while each id equals its index;
 * CompareCatalogs reports where a table breaks that rule or the two languages differ.
 */
#include "cli/catalog.h"

#include <algorithm>
#include <cstring>

namespace cli {


namespace {

const char* FindText(const MessageCatalog& catalog, int id) {
    // An id out of range or out of place gives the empty text, so Say returns an empty string and
    // never another message's words.
    if (id >= 0 && static_cast<std::size_t>(id) < catalog.count && catalog.texts[id].id == id)
        return catalog.texts[id].text;
    return "";
}

// A template so that an initializer list and a vector share one body. With count given as 2,
// "{count} warnings" becomes "2 warnings"; a name with no argument stays in the text, braces and
// all.
template <typename Arguments>
std::string Fill(const char* text, const Arguments& arguments) {
    std::string filled;
    for (const char* p = text; *p;) {
        const char* close = *p == '{' ? std::strchr(p, '}') : nullptr;
        if (close) {
            std::string name(p + 1, close);
            auto argument = std::find_if(arguments.begin(), arguments.end(),
                                         [&](const MessageArgument& a) { return name == a.name; });
            if (argument != arguments.end()) {
                filled += argument->value;
                // Goes on after the brace in the template, so a value that itself holds "{file}"
                // is not filled again.
                p = close + 1;
                continue;
            }
        }
        filled += *p++;
    }
    return filled;
}

// A placeholder names its argument in small letters: "{file}". Other braces,
// as in "'{' is not closed", are text.
std::vector<std::string> Placeholders(const char* text) {
    std::vector<std::string> names;
    for (const char* p = std::strchr(text, '{'); p; p = std::strchr(p + 1, '{')) {
        const char* close = p + 1;
        while ((*close >= 'a' && *close <= 'z') || *close == '_') ++close;
        if (*close == '}' && close > p + 1) names.emplace_back(p + 1, close);
    }
    // Sorted and without repeats, so two translations compare equal whatever order they name the
    // arguments in and however often.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

const MessageCatalog& In(const ToolCatalogs& catalogs, ToolLanguage language) {
    return language == TOOL_JAPANESE ? catalogs.japanese : catalogs.english;
}

}  // namespace

std::string Say(const ToolCatalogs& catalogs, ToolLanguage language, int id,
                std::initializer_list<MessageArgument> arguments) {
    return Fill(FindText(In(catalogs, language), id), arguments);
}

std::string Say(const ToolCatalogs& catalogs, ToolLanguage language, int id,
                const std::vector<MessageArgument>& arguments) {
    return Fill(FindText(In(catalogs, language), id), arguments);
}

std::vector<std::string> CompareCatalogs(const ToolCatalogs& catalogs) {
    std::vector<std::string> differences;
    const MessageCatalog* both[] = {&catalogs.english, &catalogs.japanese};
    const char* names[] = {"English", "Japanese"};
    for (int c = 0; c < 2; ++c)
        for (std::size_t i = 0; i < both[c]->count; ++i)
            if (both[c]->texts[i].id != static_cast<int>(i))
                differences.push_back(std::string(names[c]) + " catalog: entry " + std::to_string(i) +
                                      " has id " + std::to_string(both[c]->texts[i].id));
    if (catalogs.english.count != catalogs.japanese.count)
        differences.push_back("the English catalog has " + std::to_string(catalogs.english.count) +
                              " messages, the Japanese one " + std::to_string(catalogs.japanese.count));
    // Stops at the shorter table, as reading the longer one's last index from the other would run
    // past its end.
    std::size_t shared = std::min(catalogs.english.count, catalogs.japanese.count);
    for (std::size_t i = 0; i < shared; ++i) {
        const char* english = catalogs.english.texts[i].text;
        const char* japanese = catalogs.japanese.texts[i].text;
        if (!*english || !*japanese)
            differences.push_back("message " + std::to_string(i) + " is empty");
        if (Placeholders(english) != Placeholders(japanese))
            differences.push_back("message " + std::to_string(i) + " has other placeholders: \"" + english +
                                  "\" against \"" + japanese + "\"");
    }
    return differences;
}

std::string SayCount(const ToolCatalogs& catalogs, ToolLanguage language, int oneId, int manyId,
                     long long count) {
    // Only exactly 1 takes the first form; 0 takes the other, as in "0 warnings".
    return Say(catalogs, language, count == 1 ? oneId : manyId, {{"count", std::to_string(count)}});
}

}  // namespace cli
