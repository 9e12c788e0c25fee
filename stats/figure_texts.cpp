/*
 * Holds the words for the figures and the report in English and Japanese, and turns figures, flags
 * and file verdicts into text. FIGURE_CATALOGS joins the two tables, and Say picks a message from
 * it by language and id and fills in its named places. The results are plain text without escaping
 * or quoting, as they go both to the HTML page and to the CSV, and each caller treats them for its
 * own format.
 */
#include "stats/figure_texts.h"

#include <cstdio>

namespace stats {

using namespace cli;

namespace {

// A name in braces must match the name of an argument passed where the message is used, so
// renaming one means changing both tables and the caller. The texts hold no markup, since the page
// escapes them whole. The groups' 27 % is written out here, not filled in, and has to follow if
// the groups are cut differently.
const CatalogText ENGLISH[] = {
    {FIGURE_FACILITY, u8"facility"},
    {FIGURE_CORRELATION, u8"discrimination (item–rest r)"},
    {FIGURE_UPPER_LOWER, u8"upper–lower index"},
    {FIGURE_LEARNERS, u8"learners"},
    {FIGURE_ATTEMPTS, u8"attempts"},
    {FIGURE_UNKNOWN, u8"–"},
    {FIGURE_FLAGS, u8"flags"},
    {FIGURE_NO_FLAG, u8"no flag"},
    {FIGURE_TOO_EASY, u8"Too easy: {percent} % of the learners were right at their first attempt."},
    {FIGURE_TOO_HARD, u8"Too hard: only {percent} % of the learners were right at their first attempt; "
                      u8"check the key, then the wording."},
    {FIGURE_NEGATIVE_DISCRIMINATION, u8"Negative discrimination ({value}): the weaker learners do better "
                                     u8"than the stronger ones. Check the key: rewrite the question."},
    {FIGURE_LOW_DISCRIMINATION, u8"Low discrimination ({value}): the question tells the stronger learners "
                                u8"from the weaker ones little. Check the key and the wording."},
    {FIGURE_ITEM_NEVER_CHOSEN, u8"Item {item} is wrong and nobody chose it: it distracts no one."},
    {FIGURE_ITEM_BEATS_KEY, u8"Item {item} is wrong, but the upper group chose it more often than a "
                            u8"correct item: check the key."},
    {FIGURE_BY_ALL, u8"all"},
    {FIGURE_BY_UPPER, u8"upper 27 %"},
    {FIGURE_BY_LOWER, u8"lower 27 %"},
    {FIGURE_CLASS_FIGURES, u8"The class's answers"},
    {REPORT_TITLE, u8"The class's answers to {bank}"},
    {REPORT_PRIVACY, u8"morivane-stats made this page on this computer from the files listed here and "
                     u8"nothing else. It sends nothing anywhere, and the page fetches nothing."},
    {REPORT_SUMMARY, u8"{learners} learners, {questions} questions of the bank, {attempts} attempts"},
    {REPORT_FILES_READ, u8"Files read"},
    {REPORT_FILE_COUNTED, u8"{learner}: {questions} questions answered, {attempts} attempts"},
    {REPORT_FILE_EDITED, u8"{count} of its questions were edited in the bank since: they are left out"},
    {REPORT_FILE_DAMAGED, u8"a damaged or foreign file, left out: {problem}"},
    {REPORT_FILE_BAD_ITEM, u8"a damaged record, left out: it has item {item} chosen in question {number}, "
                           u8"which has fewer items"},
    {REPORT_FILE_OTHER_BANK, u8"a record of another bank, left out: none of its {questions} questions "
                             u8"is one of this bank's"},
    {REPORT_FILE_SAME_LEARNER, u8"the same learner's as {other}, which is counted: left out"},
    {REPORT_FILE_OVERLAPS, u8"holds attempts of {other}, which is counted (a copy, or merged with it): left out"},
    {REPORT_FILE_EMPTY, u8"a record without an attempt"},
    {REPORT_PASSED_OVER, u8"Passed over in the folders: not record files by their name (*.json)"},
    {REPORT_SCATTER, u8"Facility and discrimination"},
    {REPORT_SCATTER_NOTE, u8"One dot a question: its facility across, its discrimination up. The dashed "
                          u8"lines are the flags' limits; flagged questions are red, with their number."},
    {REPORT_FIELDS, u8"Fields"},
    {REPORT_FIELD_QUESTIONS, u8"{facility} over {questions} questions"},
    {REPORT_NO_FIELDS, u8"No question has a field (a tag)."},
    {REPORT_QUESTIONS, u8"Questions"},
    {REPORT_QUESTION, u8"Question {number}"},
    {REPORT_ON_PROOF, u8"its card on the proof sheet"},
    {REPORT_NOBODY, u8"Nobody answered it."},
    {REPORT_LEARNERS, u8"Learners"},
    {REPORT_LEARNER, u8"learner"},
    {REPORT_ANSWERED, u8"answered"},
    {REPORT_SCORE, u8"right at the first attempt"},
    {REPORT_WEAKEST, u8"weakest fields"},
    {REPORT_UPPER_GROUP, u8"upper group"},
    {REPORT_LOWER_GROUP, u8"lower group"},
    {REPORT_CORRECT, u8"correct"},
    {REPORT_INCORRECT, u8"incorrect"},
    {REPORT_NO_LEARNER, u8"No record file could be counted."},
};

// Carries the same ids as the English table, and a new message belongs in both. Places are filled
// by name, not by position, so a sentence may turn them round: REPORT_FIELD_QUESTIONS puts
// questions before facility here, and the English one the other way.
const CatalogText JAPANESE[] = {
    {FIGURE_FACILITY, u8"正答率"},
    {FIGURE_CORRELATION, u8"識別力（項目–残余相関 r）"},
    {FIGURE_UPPER_LOWER, u8"上位–下位指数"},
    {FIGURE_LEARNERS, u8"学習者"},
    {FIGURE_ATTEMPTS, u8"解答回数"},
    {FIGURE_UNKNOWN, u8"–"},
    {FIGURE_FLAGS, u8"注意"},
    {FIGURE_NO_FLAG, u8"注意なし"},
    {FIGURE_TOO_EASY, u8"易しすぎます。最初の解答で学習者の {percent} % が正解しました。"},
    {FIGURE_TOO_HARD, u8"難しすぎます。最初の解答で正解した学習者は {percent} % だけです。"
                      u8"正解の指定を、次に問題文を確かめてください。"},
    {FIGURE_NEGATIVE_DISCRIMINATION, u8"識別力が負です（{value}）。成績の低い学習者のほうがよく正解しています。"
                                     u8"正解の指定を確かめ、問題を書き直してください。"},
    {FIGURE_LOW_DISCRIMINATION, u8"識別力が低いです（{value}）。成績の高い学習者と低い学習者の差がほとんど"
                                u8"出ません。正解の指定と問題文を確かめてください。"},
    {FIGURE_ITEM_NEVER_CHOSEN, u8"選択肢 {item} は誤りの選択肢ですが、だれも選びませんでした。"
                               u8"誤答として働いていません。"},
    {FIGURE_ITEM_BEATS_KEY, u8"選択肢 {item} は誤りの選択肢ですが、上位群が正解の選択肢より多く選びました。"
                            u8"正解の指定を確かめてください。"},
    {FIGURE_BY_ALL, u8"全員"},
    {FIGURE_BY_UPPER, u8"上位 27 %"},
    {FIGURE_BY_LOWER, u8"下位 27 %"},
    {FIGURE_CLASS_FIGURES, u8"クラスの解答"},
    {REPORT_TITLE, u8"{bank} へのクラスの解答"},
    {REPORT_PRIVACY, u8"このページは、ここに挙げたファイルだけから morivane-stats がこのコンピューターで"
                     u8"作りました。どこにも何も送らず、ページも何も取りに行きません。"},
    {REPORT_SUMMARY, u8"学習者 {learners} 人、問題集の問題 {questions} 問、解答 {attempts} 回"},
    {REPORT_FILES_READ, u8"読んだファイル"},
    {REPORT_FILE_COUNTED, u8"{learner}: {questions} 問に解答、{attempts} 回"},
    {REPORT_FILE_EDITED, u8"そのうち {count} 問は、その後問題集で直された問題なので数えません"},
    {REPORT_FILE_DAMAGED, u8"壊れたファイルか別の種類のファイルなので数えません: {problem}"},
    {REPORT_FILE_BAD_ITEM, u8"壊れた記録なので数えません。問題 {number} で選択肢 {item} が選ばれていますが、"
                           u8"その問題の選択肢はそれより少ないです"},
    {REPORT_FILE_OTHER_BANK, u8"別の問題集の記録なので数えません。{questions} 問のどれもこの問題集にありません"},
    {REPORT_FILE_SAME_LEARNER, u8"数えた {other} と同じ学習者の記録なので数えません"},
    {REPORT_FILE_OVERLAPS, u8"数えた {other} と同じ解答を含む（写しか、それと合わせた記録）ので数えません"},
    {REPORT_FILE_EMPTY, u8"解答のない記録です"},
    {REPORT_PASSED_OVER, u8"フォルダー内で読まなかったファイル（名前が *.json でないもの）"},
    {REPORT_SCATTER, u8"正答率と識別力"},
    {REPORT_SCATTER_NOTE, u8"点が 1 問です。横が正答率、縦が識別力です。破線は注意の境目で、注意の付いた問題は"
                          u8"赤く、番号付きで示します。"},
    {REPORT_FIELDS, u8"分野"},
    {REPORT_FIELD_QUESTIONS, u8"{questions} 問で {facility}"},
    {REPORT_NO_FIELDS, u8"分野（タグ）のある問題はありません。"},
    {REPORT_QUESTIONS, u8"問題"},
    {REPORT_QUESTION, u8"問題 {number}"},
    {REPORT_ON_PROOF, u8"校正刷りのカード"},
    {REPORT_NOBODY, u8"だれも解答していません。"},
    {REPORT_LEARNERS, u8"学習者"},
    {REPORT_LEARNER, u8"学習者"},
    {REPORT_ANSWERED, u8"解答した問題"},
    {REPORT_SCORE, u8"最初の解答の正答率"},
    {REPORT_WEAKEST, u8"弱い分野"},
    {REPORT_UPPER_GROUP, u8"上位群"},
    {REPORT_LOWER_GROUP, u8"下位群"},
    {REPORT_CORRECT, u8"正解"},
    {REPORT_INCORRECT, u8"不正解"},
    {REPORT_NO_LEARNER, u8"数えられる記録ファイルがありませんでした。"},
};

// For figures that people read: 0.456 becomes 0.46. The CSV does not use it and keeps the full
// precision.
std::string TwoDecimals(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// A share as a whole percentage, for the flags that speak of learners.
std::string Percent(const Figure& figure) {
    // A facility of 0.876 becomes 88; the percent sign stands in the message. It does not look at
    // figure.known, so the result means something only for a known figure.
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", figure.value * 100);
    return text;
}

}  // namespace

// Built from the tables above, English first. The order in which different files set up their
// globals is not fixed, so no text should be asked for before main.
const ToolCatalogs FIGURE_CATALOGS = MakeCatalogs(ENGLISH, JAPANESE);

// An unknown figure gives the dash of the catalog, so a reader can tell it from a figure of 0.00.
// The CSV leaves such a cell empty and does not come here.
std::string FigureValue(const Figure& figure, ToolLanguage language) {
    return figure.known ? TwoDecimals(figure.value) : Say(FIGURE_CATALOGS, language, FIGURE_UNKNOWN);
}

// Gives the sentence for one flag, with the numbers of the question it was raised on: figures must
// be those of the same question, or the sentence would quote another's.
std::string FlagReason(const QuestionFlag& flag, const QuestionFigures& figures, ToolLanguage language) {
    // Indexed by flag.kind, so the entries must stand in the order of the kinds' values, counted
    // from 0. A new kind needs its entry here, or the index runs past the end.
    static const int REASONS[] = {FIGURE_TOO_EASY,           FIGURE_TOO_HARD,          FIGURE_NEGATIVE_DISCRIMINATION,
                                  FIGURE_LOW_DISCRIMINATION, FIGURE_ITEM_NEVER_CHOSEN, FIGURE_ITEM_BEATS_KEY};
    // All three values are passed for each flag, and a message takes those it names:
    // FIGURE_TOO_EASY uses only percent, FIGURE_ITEM_NEVER_CHOSEN only item. The item's number is
    // printed as it comes, with nothing added.
    return Say(FIGURE_CATALOGS, language, REASONS[flag.kind],
               {{"percent", Percent(figures.facility)},
                {"value", FigureValue(figures.itemRestCorrelation, language)},
                {"item", std::to_string(flag.item)}});
}

// Says in one sentence what became of a file. files must be the list that file.other was counted
// in, in the same order; a sorted or filtered copy would name the wrong file.
std::string SayFileVerdict(const RecordFile& file, const std::vector<RecordFile>& files, ToolLanguage language) {
    const auto say = [language](int id, std::initializer_list<MessageArgument> arguments = {}) {
        return Say(FIGURE_CATALOGS, language, id, arguments);
    };
    // Without a default, compilers can warn when a new verdict has no case here.
    switch (file.verdict) {
    case FILE_COUNTED:
        // The unmatched questions are part of questions, so the unsigned difference cannot fall
        // below zero: 12 with 2 unmatched gives 10. LearnerName stands in with the file's name
        // when the record names nobody.
        return say(REPORT_FILE_COUNTED, {{"learner", LearnerName(file)},
                                         {"questions", std::to_string(file.questions - file.unmatched)},
                                         {"attempts", std::to_string(file.attempts)}});
    case FILE_DAMAGED:
        // A badItem of 0 means that no item was at fault, so the reader's own words in problem are
        // given. Any other value names the item and the question, and problem is not used.
        if (file.badItem != 0)
            return say(REPORT_FILE_BAD_ITEM,
                       {{"item", std::to_string(file.badItem)}, {"number", std::to_string(file.badItemNumber)}});
        return say(REPORT_FILE_DAMAGED, {{"problem", file.problem}});
    case FILE_OF_ANOTHER_BANK: return say(REPORT_FILE_OTHER_BANK, {{"questions", std::to_string(file.questions)}});
    // Only this verdict and FILE_OVERLAPS read other; for the rest it keeps its default of 0,
    // which would point at the first file.
    case FILE_SAME_LEARNER: return say(REPORT_FILE_SAME_LEARNER, {{"other", files[file.other].name}});
    case FILE_OVERLAPS: return say(REPORT_FILE_OVERLAPS, {{"other", files[file.other].name}});
    case FILE_EMPTY: return say(REPORT_FILE_EMPTY);
    }
    // Reached only by a value that is none of the enumerators; the caller then gets an empty text.
    return "";
}

}  // namespace stats
