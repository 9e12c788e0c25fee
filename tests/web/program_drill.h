#pragma once
// The drill as Morivane.exe runs it, without its window: the start of
// WM_CREATE (the seed, then OpenAndDealBank on the bank file), and the three
// commands of drill/drill_commands.cpp step by step on the program's own
// record, with LoadQuestion reading the bank file anew for every question.
// The lists, the caption, the layout and the boxes are kept as a screen.
// The explanation and the tags, which the program never shows, are the
// drill view's.
#include <string>

#include "bank/drill_view.h"
#include "tests/web/drill_trace.h"

namespace webtest {

class ProgramDrill : public TracedDrill {
public:
    ProgramDrill(const std::string& bankPath, const bank::DrillView& view);
    ~ProgramDrill() override;

    // The learner's deal of numbers is the program's deal of as many
    // questions, whose positions index the numbers.
    void Start(uint32_t seed, const std::vector<int32_t>* numbers) override;
    void Ok(uint32_t selectedRows) override;
    void Next() override;
    void End() override;
    void GoOn() override;
    const web::Screen& Shown() const override { return screen; }
    // The number at each position, from position 1.
    std::vector<int32_t> Order() const;

private:
    void ShowQuestion(int32_t number);
    void Refuse(bank::QuestionFault fault);
    void Box(const char* caption, const std::string& text);
    void Missed(int32_t number);

    std::string bankPath;
    const bank::DrillView& view;
    std::vector<int32_t> numbers;  // empty: the program's own
    int32_t markRows = 0;             // the mark list's rows
    web::Screen screen;
};

}  // namespace webtest
