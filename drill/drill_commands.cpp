#include "drill/drill_commands.h"

#include <mmsystem.h>

#include "app/ids.h"
#include "drill/box_texts.h"
#include "drill/drill_state.h"
#include "drill/question.h"
#include "picture/layouts.h"

using namespace bank;

namespace {

const DWORD SOUND_FLAGS = SND_FILENAME | SND_NODEFAULT | SND_ASYNC;  // 0x20003

// After the close the window, its lists and the bank are gone: callers
// return at once.
int RefuseQuestion(HWND mainWindow, QuestionFault fault) {
    MessageBoxA(mainWindow, RefusalText(fault), ERROR_BOX_CAPTION, MB_OK);
    SendMessageA(mainWindow, WM_CLOSE, 0, 0);
    return 0;
}

void ShowSummary(HWND mainWindow) {
    char summary[1024];
    wsprintfA(summary, SUMMARY_FORMAT, drill.questionCount, drill.missCount, drill.unansweredCount);
    MessageBoxA(mainWindow, summary, SUMMARY_CAPTION, MB_OK);
    SendMessageA(mainWindow, WM_CLOSE, 0, 0);
}

// The lists never hold more rows than the key has entries.
int32_t KeyedRowCount(HWND answerList) {
    LRESULT rows = SendMessageA(answerList, LB_GETCOUNT, 0, 0);
    if (rows < 0) return 0;
    return rows > MAX_QUESTION_ITEMS ? MAX_QUESTION_ITEMS : static_cast<int32_t>(rows);
}

}  // namespace

void StartDrill(HWND mainWindow) {
    if (OpenAndDealBank("data.txt")) return;
    MessageBoxA(mainWindow, OPEN_ERROR_TEXT, ERROR_BOX_CAPTION, MB_OK);
    SendMessageA(mainWindow, WM_DESTROY, 0, 0);
}

int ShowQuestion(HWND mainWindow, HWND answerList, HWND markList, int32_t questionNumber,
                 BankFile* bankFile) {
    LoadedQuestion question;
    QuestionFault fault = LoadQuestion(questionNumber, bankFile, drill.pictureName, &question);
    if (fault == QUESTION_NOT_FOUND) return RefuseQuestion(mainWindow, fault);

    // The layout changes before the counts are judged, and the text shows
    // before the item lines are: a refused question leaves both on screen.
    if (question.kind == PICTURE_QUESTION) EnterPictureLayout(mainWindow, answerList, markList);
    if (fault == QUESTION_BAD_COUNTS) return RefuseQuestion(mainWindow, fault);

    char text[QUESTION_TEXT_SIZE];
    ComposeQuestionText(questionNumber, question.text, text);
    SetDlgItemTextA(mainWindow, IDC_QUESTION_TEXT, text);
    if (fault != QUESTION_LOADED) return RefuseQuestion(mainWindow, fault);

    // One repaint for all rows: a list that redraws itself after every row
    // takes ten times as long to fill, and "NEXT" waits for it.
    SendMessageA(answerList, WM_SETREDRAW, FALSE, 0);
    for (int32_t row = 0; row < question.itemCount; ++row) {
        drill.answerKey[row] = RowIsCorrect(question, row);
        SendMessageA(answerList, LB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(question.itemTexts[question.displayOrder[row]]));
    }
    SendMessageA(answerList, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(answerList, nullptr, TRUE);
    return 1;
}

int CheckAnswer(HWND answerList, int32_t rowCount) {
    for (int32_t row = 0; row < rowCount && row < MAX_QUESTION_ITEMS; ++row) {
        bool selected = SendMessageA(answerList, LB_GETSEL, row, 0) > 0;
        if (selected != (drill.answerKey[row] != 0)) return 0;
    }
    return 1;
}

LRESULT OnOk(HWND) {
    SendMessageA(drill.markList, LB_RESETCONTENT, 0, 0);
    int32_t rows = KeyedRowCount(drill.answerList);
    // The marks reveal the key, whatever the user selected.
    for (int32_t row = 0; row < rows; ++row)
        SendMessageA(drill.markList, LB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(drill.answerKey[row] ? CORRECT_MARK : WRONG_MARK));
    if (CheckAnswer(drill.answerList, rows)) {
        PlaySoundA("seikai.wav", nullptr, SOUND_FLAGS);
    } else {
        PlaySoundA("miss.wav", nullptr, SOUND_FLAGS);
        ++drill.missCount;
    }
    return 0;
}

LRESULT OnNext(HWND mainWindow) {
    // An empty mark column means the question on screen never had an "OK";
    // before the first question this brings the count from -1 to 0.
    if (SendMessageA(drill.markList, LB_GETCOUNT, 0, 0) == 0) ++drill.unansweredCount;
    if (drill.orderCursor > drill.questionCount) {
        ShowSummary(mainWindow);
        return 0;
    }

    char caption[1024];
    wsprintfA(caption, PROGRESS_CAPTION_FORMAT, drill.orderCursor, drill.questionCount, drill.missCount);
    SetWindowTextA(mainWindow, caption);
    ReturnToFullLayout(drill.answerList, drill.markList);
    SendMessageA(drill.answerList, LB_RESETCONTENT, 0, 0);
    SendMessageA(drill.markList, LB_RESETCONTENT, 0, 0);
    int32_t questionNumber = drill.questionOrder[drill.orderCursor++];
    ShowQuestion(mainWindow, drill.answerList, drill.markList, questionNumber, &drill.bankFile);
    return 0;
}

LRESULT OnEnd(HWND mainWindow) {
    SendMessageA(mainWindow, WM_CLOSE, 0, 0);
    return 0;
}
