#pragma once
// A real main window of the program, created in the test process through the
// program's own class and window procedure, on a bank written for the test in
// a folder of its own, with a fixed seed. Message boxes are captured and
// answered from a hook, so every test runs unattended.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"

struct CapturedBox {
    std::string caption;
    std::string text;
    HWND owner;
    // What the main window showed while the box was open.
    std::string questionText;
    int answerListHeight;
};

class DrillWindow {
public:
    // A null bank leaves the folder without "data.txt".
    DrillWindow(const char* bank, uint32_t seed);
    ~DrillWindow();
    DrillWindow(const DrillWindow&) = delete;
    DrillWindow& operator=(const DrillWindow&) = delete;

    void Press(int id, int notification = BN_CLICKED);
    void SelectRows(const std::vector<int>& rows);
    // Selects exactly the rows whose text begins with the prefix.
    void SelectRowsStartingWith(char prefix);
    void Flush();

    bool Alive() const { return IsWindow(main) != FALSE; }
    std::string Caption() const;
    std::string QuestionText() const;
    std::vector<std::string> Rows(int listId) const;
    RECT ControlRect(int id) const;  // in the main window's client area
    int ListHeight(int listId) const;
    int ItemHeight() const;

    HWND main = nullptr;
    std::vector<CapturedBox> boxes;
    bool quitPosted = false;
    WPARAM quitCode = 0xDEAD;

private:
    ScratchFolder folder;
    char previousFolder[MAX_PATH] = {};
    HHOOK hook = nullptr;
};
