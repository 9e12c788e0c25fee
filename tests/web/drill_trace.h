#pragma once
// A drill's trace: each verb given to it and the screen after it, one line
// each, as the page and the program would be driven alike.
//
// The trace's format, which web-trace prints and the page's tests read:
//   bank<TAB>BANK-JSON                      (web-trace only: the bank as read)
//   start SEED all<TAB>SCREEN-JSON          (the program's deal of every question)
//   start SEED N,N,...<TAB>SCREEN-JSON      (the learner's deal of those numbers)
//   next<TAB>SCREEN-JSON
//   ok MASK<TAB>SCREEN-JSON                 (bit r of MASK: row r selected)
//   end<TAB>SCREEN-JSON
//   go<TAB>SCREEN-JSON                      ("End" taken back)
// SCREEN-JSON and BANK-JSON are what the core's exports give, one line each.
#include <cstdint>
#include <string>
#include <vector>

#include "web/drill_session.h"

namespace webtest {

// A drill driven by the verbs of the page.
class TracedDrill {
public:
    virtual ~TracedDrill() = default;
    // numbers null: the program's deal of every question.
    virtual void Start(uint32_t seed, const std::vector<int32_t>* numbers) = 0;
    virtual void Ok(uint32_t selectedRows) = 0;
    virtual void Next() = 0;
    virtual void End() = 0;
    virtual void GoOn() = 0;
    virtual const web::Screen& Shown() const = 0;
};

// The answers given. The automatic one goes through the whole drill: after
// each "NEXT" that shows a question at position p, it selects the correct
// rows when p is even and row 0 when it is odd, and presses "OK", twice when
// p is a multiple of 3; it leaves every question at a position 4 more than
// a multiple of 5 without "OK"; for a seed that is a multiple of 5 it presses
// "End" after the question at position 2 + seed % 11.
struct Script {
    bool automatic = true;
    std::vector<std::string> steps;  // otherwise: "n", "o<MASK>", "e" or "g", in order
};

// "auto", or steps separated by commas. False when a step is no step.
bool ParseScript(const std::string& text, Script* script);

// Drives the drill from its start and gives the trace, without the bank line.
std::string TraceDrill(TracedDrill& drill, uint32_t seed, const std::vector<int32_t>* numbers, const Script& script);

// A bank taken from bytes that it keeps, as the page's core keeps them.
struct TakenBank {
    explicit TakenBank(std::string bankBytes)
        : bytes(std::move(bankBytes)), opened(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) {}
    const std::string bytes;
    web::OpenedBank opened;
};

// The session's trace.
class TracedSession : public TracedDrill {
public:
    explicit TracedSession(web::OpenedBank& bank) : session(bank) {}
    void Start(uint32_t seed, const std::vector<int32_t>* numbers) override;
    void Ok(uint32_t selectedRows) override { session.Ok(selectedRows); }
    void Next() override { session.Next(); }
    void End() override { session.End(); }
    void GoOn() override { session.GoOn(); }
    const web::Screen& Shown() const override { return session.Shown(); }
    const std::vector<int32_t>& Order() const { return session.Order(); }

private:
    web::DrillSession session;
};

}  // namespace webtest
