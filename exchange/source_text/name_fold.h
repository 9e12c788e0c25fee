#pragma once
// Names and answers as teachers type them, compared loosely: "Ｑｕｅｓｔｉｏｎ",
// "question" and "QUESTION" are one name, "１" and "①" are "1", "ｱ" is "ア".
#include <string>

namespace exchange {

// The text in Unicode's compatibility form (NFKC), in small letters.
std::string FoldName(const std::string& utf8);

}  // namespace exchange
