/*
 * Holds the drill's captions, marks and box texts, and picks the refusal text that belongs to a
 * question's fault.
 */
#include "drill/box_texts.h"

using namespace bank;

const char MAIN_CAPTION[] = "Morivane";
// Takes position, question count and misses in that order: 7, 120 and 3 end in "7/120 miss:3".
const char PROGRESS_CAPTION_FORMAT[] = "Morivane %3d/%3d miss:%d";

const char CORRECT_MARK[] = "○";
const char WRONG_MARK[] = "×";

const char ERROR_BOX_CAPTION[] = "エラー";
const char OPEN_ERROR_TEXT[] = "ファイルオープンエラー";

const char SUMMARY_CAPTION[] = "全問終了しました";
const char SUMMARY_FORMAT[] = "問題数%5d : 誤答数%5d: 無回答数%5d";

const char* RefusalText(QuestionFault fault) {
    switch (fault) {
    case QUESTION_NOT_FOUND: return "データ読み込みエラー";
    case QUESTION_BAD_COUNTS: return "解凍項目データ数エラー";
    case QUESTION_CORRECT_MISMATCH: return "正解項目数がデータと一致しません";
    case QUESTION_INCORRECT_MISMATCH: return "不正解項目数がデータと一致しません";
    case QUESTION_LOADED: break;
    }
    return "";
}
