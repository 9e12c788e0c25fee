/*
 * Drives a drill step by step and gathers one text line for each step. ParseScript turns text into
 * a Script; TraceDrill starts the drill and passes each later step to a Tracer, which acts on the
 * drill first and then writes down the screen that results. The automatic script picks its steps
 * from the seed and the current screen, so nothing random enters here.
 */
#include "tests/web/drill_trace.h"

#include <cstdlib>

#include "web/drill_json.h"

namespace webtest {

namespace {

// The automatic script's choices, by position.
const int32_t END_EVERY_SEED = 5;
bool LeftWithoutOk(int32_t position) { return position % 5 == 4; }
bool OkTwice(int32_t position) { return position % 3 == 0; }
// Seed 25 gives 2 + 25 % 11 = 5; a seed that is no multiple of 5 gives 0, for no "End".
int32_t EndPosition(uint32_t seed) { return seed % END_EVERY_SEED == 0 ? 2 + static_cast<int32_t>(seed % 11) : 0; }

uint32_t CorrectRows(const web::Screen& screen) {
    uint32_t rows = 0;
    // One bit for each row, so the mask has room for rows 0 to 31 only.
    for (std::size_t row = 0; row < screen.rows.size(); ++row)
        if (screen.rows[row].correct) rows |= 1u << row;
    return rows;
}

class Tracer {
public:
    explicit Tracer(TracedDrill& drill) : drill(drill) {}

    void Line(const std::string& verb) {
        trace += verb;
        trace += '\t';
        trace += web::ScreenJson(drill.Shown());
        trace += '\n';
    }
    void Ok(uint32_t rows) {
        drill.Ok(rows);
        Line("ok " + std::to_string(rows));
    }
    void Next() {
        drill.Next();
        Line("next");
    }
    void End() {
        drill.End();
        Line("end");
    }
    void GoOn() {
        drill.GoOn();
        Line("go");
    }

    // Held by reference: the drill must outlive the tracer.
    TracedDrill& drill;
    std::string trace;
};

std::string StartVerb(uint32_t seed, const std::vector<int32_t>* numbers) {
    std::string verb = "start " + std::to_string(seed) + " ";
    if (!numbers) return verb + "all";
    // Seed 7 with the numbers 3 and 1 gives "start 7 3,1".
    for (std::size_t i = 0; i < numbers->size(); ++i) verb += (i ? "," : "") + std::to_string((*numbers)[i]);
    return verb;
}

}  // namespace

bool ParseScript(const std::string& text, Script* script) {
    *script = Script();
    if (text == "auto") return true;
    script->automatic = false;
    std::size_t at = 0;
    // With <= an empty step is still seen: "" and "n," both fail, as the text after the last comma
    // must be a step too. After the last step, at is size + 1 and the loop ends.
    while (at <= text.size()) {
        std::size_t comma = text.find(',', at);
        if (comma == std::string::npos) comma = text.size();
        const std::string step = text.substr(at, comma - at);
        // The size test refuses a bare "o", which the digit search alone would let through.
        const bool mask = step.size() > 1 && step[0] == 'o' &&
                          step.find_first_not_of("0123456789", 1) == std::string::npos;
        if (step != "n" && step != "e" && step != "g" && !mask) return false;
        script->steps.push_back(step);
        at = comma + 1;
    }
    return true;
}

std::string TraceDrill(TracedDrill& drill, uint32_t seed, const std::vector<int32_t>* numbers, const Script& script) {
    Tracer tracer(drill);
    drill.Start(seed, numbers);
    tracer.Line(StartVerb(seed, numbers));
    if (!script.automatic) {
        for (const std::string& step : script.steps) {
            if (step == "n") tracer.Next();
            else if (step == "e") tracer.End();
            else if (step == "g") tracer.GoOn();
            else tracer.Ok(static_cast<uint32_t>(std::strtoul(step.c_str() + 1, nullptr, 10)));
        }
        return tracer.trace;
    }
    const int32_t endAt = EndPosition(seed);
    while (!drill.Shown().ended) {
        tracer.Next();
        const web::Screen& screen = drill.Shown();
        // A question without rows gets neither "OK" nor "End", even at endAt.
        if (screen.ended || screen.rows.empty()) continue;
        // Copied now, because screen refers to what the drill shows and "OK" may change that.
        const int32_t position = screen.position;
        // Position 6 gets its correct rows twice, position 7 gets row 0 once, and position 9 gets
        // no "OK" although it is a multiple of 3.
        if (!LeftWithoutOk(position)) {
            const uint32_t rows = position % 2 == 0 ? CorrectRows(screen) : 1u;
            tracer.Ok(rows);
            if (OkTwice(position)) tracer.Ok(rows);
        }
        if (position == endAt) tracer.End();
    }
    return tracer.trace;
}

void TracedSession::Start(uint32_t seed, const std::vector<int32_t>* numbers) {
    if (numbers) {
        session.Start(seed, *numbers);
    } else {
        session.Start(seed);
    }
}

}  // namespace webtest
