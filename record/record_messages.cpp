// The record reader's faults in both languages.
#include "record/record_messages.h"

namespace record {

namespace {

// Each entry pairs a RecordFault with its text, and the names in braces are the four that SayFault
// gives values for: member, value, low and high. A text may name only what the reader fills in for
// that fault, since the rest stays empty or 0. For a question without its key, the reader gives
// the member questions[2] and the value key, and the text becomes: questions[2] has no member
// "key".
const cli::CatalogText ENGLISH[] = {
    {RECORD_FINE, "the record reads"},
    {RECORD_TOO_LARGE, "it is larger than {high} MiB, more than any record file holds"},
    {RECORD_EMPTY, "it is empty: a record file holds one JSON object"},
    {RECORD_NOT_JSON, "this is not JSON, so not a Morivane record file"},
    {RECORD_CUT_SHORT, "the JSON ends before it is complete: the file is cut short"},
    {RECORD_NOT_RECORD, "this is no Morivane record: it lacks \"morivane\": \"record\""},
    {RECORD_NO_VERSION, "the record has no \"version\""},
    {RECORD_UNKNOWN_VERSION, "the record is of version {value}, which this program does not know: it reads "
                             "version {high}, and a newer Morivane reads the others"},
    {RECORD_TOO_MANY_QUESTIONS, "the record has more than {high} questions, more than any record holds"},
    {RECORD_TOO_MANY_ATTEMPTS, "the record has more than {high} attempts, more than any record holds"},
    {RECORD_NOT_OBJECT, "{member} is not an object { }"},
    {RECORD_NOT_LIST, "{member} is not a list [ ]"},
    {RECORD_NOT_STRING, "{member} is not a string in quotes"},
    {RECORD_NOT_BOOLEAN, "{member} is neither true nor false"},
    {RECORD_NOT_WHOLE_NUMBER, "{member} is not a whole number"},
    {RECORD_OUT_OF_RANGE, "{member} is {value}, outside {low} to {high}"},
    {RECORD_MISSING_RECORD_MEMBER, "the record has no member \"{value}\""},
    {RECORD_MISSING_MEMBER, "{member} has no member \"{value}\""},
    {RECORD_MEMBER_TWICE, "{member} is there twice"},
    {RECORD_BAD_KEY, "{member} is \"{value}\", not a key of 16 lowercase hexadecimal digits"},
    {RECORD_KEY_TWICE, "{member}: the key {value} is there twice, and a question has one entry"},
    {RECORD_BAD_ITEM, "{member} is {value}: an item's number is {low} to {high}"},
    {RECORD_BAD_RESULT, "{member} is \"{value}\": a result is right, wrong or skipped"},
};

// The same faults as in ENGLISH, in the same order and with the same names in braces. A new
// RecordFault needs a text in both tables, because SayFault looks it up by its value in whichever
// language the caller asks for.
const cli::CatalogText JAPANESE[] = {
    {RECORD_FINE, "記録を読みました"},
    {RECORD_TOO_LARGE, "{high} MiB を超えています。学習記録ファイルはそれほど大きくなりません"},
    {RECORD_EMPTY, "空のファイルです。学習記録ファイルには JSON のオブジェクトが一つ入っています"},
    {RECORD_NOT_JSON, "JSON ではないので、Morivane の学習記録ファイルではありません"},
    {RECORD_CUT_SHORT, "JSON が途中で終わっています。ファイルの後ろが欠けています"},
    {RECORD_NOT_RECORD, "Morivane の学習記録ではありません（\"morivane\": \"record\" がありません）"},
    {RECORD_NO_VERSION, "記録に \"version\" がありません"},
    {RECORD_UNKNOWN_VERSION, "記録の版 {value} は、このプログラムの知らない版です。読めるのは版 {high} で、"
                             "ほかの版は新しい Morivane で読めます"},
    {RECORD_TOO_MANY_QUESTIONS, "問題が {high} を超えています。学習記録が持つ問題はそこまでです"},
    {RECORD_TOO_MANY_ATTEMPTS, "解答が {high} を超えています。学習記録が持つ解答はそこまでです"},
    {RECORD_NOT_OBJECT, "{member} がオブジェクト { } ではありません"},
    {RECORD_NOT_LIST, "{member} がリスト [ ] ではありません"},
    {RECORD_NOT_STRING, "{member} が引用符で囲んだ文字列ではありません"},
    {RECORD_NOT_BOOLEAN, "{member} が true でも false でもありません"},
    {RECORD_NOT_WHOLE_NUMBER, "{member} が整数ではありません"},
    {RECORD_OUT_OF_RANGE, "{member} が {value} で、{low} から {high} の範囲にありません"},
    {RECORD_MISSING_RECORD_MEMBER, "記録にメンバー \"{value}\" がありません"},
    {RECORD_MISSING_MEMBER, "{member} にメンバー \"{value}\" がありません"},
    {RECORD_MEMBER_TWICE, "{member} が二度あります"},
    {RECORD_BAD_KEY, "{member} の \"{value}\" は、小文字の16進数16桁のキーではありません"},
    {RECORD_KEY_TWICE, "{member}: キー {value} が二度あります。問題ごとの項目は一つです"},
    {RECORD_BAD_ITEM, "{member} が {value} です。選択肢の番号は {low} から {high} です"},
    {RECORD_BAD_RESULT, "{member} が \"{value}\" です。結果は right・wrong・skipped のどれかです"},
};

}  // namespace

// A const at namespace scope is private to its file by default; the extern declaration in the
// header, included above, is what lets other files use this one.
const cli::ToolCatalogs RECORD_CATALOGS = cli::MakeCatalogs(ENGLISH, JAPANESE);

// Passes all four values whatever the fault is, and leaves it to the text to name the ones it
// needs.
std::string SayFault(cli::ToolLanguage language, const ReadFault& fault) {
    // The reader gives this limit in bytes, but the text speaks of MiB: 8388608 would be told as
    // 8, and any remainder is dropped. The high of the other faults is a count, a bound or a
    // version and goes through as it is.
    int64_t high = fault.fault == RECORD_TOO_LARGE ? fault.high / (1024 * 1024) : fault.high;
    return cli::Say(RECORD_CATALOGS, language, fault.fault,
                    {{"member", fault.member},
                     {"value", fault.value},
                     {"low", std::to_string(fault.low)},
                     {"high", std::to_string(high)}});
}

}  // namespace record
