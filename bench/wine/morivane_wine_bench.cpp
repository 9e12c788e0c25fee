// Times the real Morivane.exe under Wine from a process of its own, as a
// user meets it: the start up to the shown window and the way out after
// "End", against minimal-window.exe, which shows such a window and nothing
// more; one "NEXT" on a full bank, round trip included; and what the
// program's file weighs and imports. Prints a markdown table.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/ids.h"
#include "tests/blackbox/morivane_driver.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_files.h"
#include "tests/support/test_paths.h"


namespace {

// Odd, as DRILL_RUNS is, so the median over the runs is a time that was measured and not the mean
// of two.
const int START_RUNS = 21;
const int DRILL_RUNS = 5;
const int QUESTIONS = 999;
const DWORD TIMEOUT_MS = 10000;
const char QUESTION_PREFIX[] = "問題番号";

// The counter's frequency is asked for once, on the first call. The result has no fixed starting
// point, so only the difference of two calls means anything.
double Milliseconds() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Needs at least one value. It sorts a copy: main later pairs shown[run] with exited[run], which
// sorting the caller's vectors would break.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Returns false in every case, so that a caller can report and fail in one expression, as in
// "return Fail(...)" or "done || Fail(...)".
bool Fail(const std::string& what) {
    std::fprintf(stderr, "morivane-wine-bench: %s\n", what.c_str());
    return false;
}

bool WriteBank(const std::string& path, const std::string& bytes) {
    return WriteFileBytes(path, bytes) || Fail("cannot write " + path);
}

// Headers in the order 1 to 999, so that the lookup of 999 reads the whole
// file; each text fills its line of 1024 bytes with CR LF.
std::string FullBank() {
    // 1022 bytes of text and the two of CR LF make the 1024. The item lines under it, one correct
    // and three incorrect, match the counts 4 and 1 in the header.
    std::string text;
    while (text.size() < 1022) text += "問題文";
    text.resize(1022);
    std::string bank;
    for (int number = 1; number <= QUESTIONS; ++number)
        bank += "#" + std::to_string(number) + ",4,1\r\n" + text + "\r\nR\r\nW1,W2,W3\r\n";
    return bank;
}

// Goes through the top-level windows of the class, each search starting after the window found
// last. The process id must match too, since another running program may have a window of that
// class. Null means no such window is visible yet.
HWND VisibleMainWindow(DWORD processId) {
    HWND window = nullptr;
    while ((window = FindWindowExA(nullptr, window, "FILE01", nullptr))) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == processId && IsWindowVisible(window)) return window;
    }
    return nullptr;
}

// False when the message can't be delivered or isn't answered within TIMEOUT_MS, so a program that
// hangs ends the benchmark instead of blocking it.
bool Send(HWND window, UINT message, WPARAM wParam) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(window, message, wParam, 0, SMTO_NORMAL, TIMEOUT_MS, &result) != 0;
}

// Both vectors grow together, once for each clean run, so the same index in each belongs to the
// same start.
struct StartTimes {
    std::vector<double> shown, exited;
};

// The driver's start polls at 10 ms, too coarse for a figure of this size,
// so the window is looked for every millisecond here.
bool TimeStartAndEnd(const char* program, const std::string& folder, StartTimes& times) {
    // Serves the minimal windows as well: only the process and the main window are filled in here.
    // Every way out after the process has started goes through StopMorivane.
    Morivane app;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    const double start = Milliseconds();
    if (!CreateProcessA(program, nullptr, nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                        &startup, &app.process))
        return Fail(std::string("cannot start ") + program);
    while (!(app.main = VisibleMainWindow(app.process.dwProcessId))) {
        // The wait is both the pause of a millisecond between two looks and the test for a program
        // that ended before it showed a window.
        if (WaitForSingleObject(app.process.hProcess, 1) == WAIT_OBJECT_0 ||
            Milliseconds() - start > TIMEOUT_MS) {
            StopMorivane(app);
            return Fail(std::string(program) + " showed no window");
        }
    }
    // The answer comes from the message loop, once the window has been drawn.
    bool answered = Send(app.main, WM_NULL, 0);
    const double shown = Milliseconds();
    // The minimal windows close on any WM_COMMAND, so the same message ends all three programs.
    bool ended = answered && Send(app.main, WM_COMMAND, MAKEWPARAM(IDC_END, BN_CLICKED));
    DWORD exitCode = 1;
    ended = ended && WaitForExit(app, exitCode) && exitCode == 0;
    // Read before StopMorivane, so that the cleaning up isn't counted.
    const double exited = Milliseconds();
    StopMorivane(app);
    if (!ended) return Fail(std::string(program) + " did not end cleanly after \"End\"");
    times.shown.push_back(shown - start);
    times.exited.push_back(exited - shown);
    return true;
}

// The vector all gets a time for each NEXT, while firstHeader and lastHeader get one only when
// question 1 or question 999 comes up.
struct NextTimes {
    std::vector<double> all, firstHeader, lastHeader, roundTrip;
};

// NEXT is sent, not posted: the reply comes when its handler has run, and no
// box opens on this bank to hold it up.
bool TimeDrill(const std::string& folder, NextTimes& times) {
    Morivane app;
    if (!StartMorivane(app, BuiltProgram(), folder)) {
        StopMorivane(app);
        return Fail(app.failure);
    }
    for (int position = 1; position <= QUESTIONS; ++position) {
        double before = Milliseconds();
        // Only the send lies between the two clock readings; the shown text is fetched and checked
        // afterwards.
        bool handled = Send(app.main, WM_COMMAND, MAKEWPARAM(IDC_NEXT, BN_CLICKED));
        double took = Milliseconds() - before;
        std::string text;
        int number = 0;
        // The number follows the label in at least three digits, so "007" after the prefix reads
        // as 7. The width in %3d keeps the scan to those three.
        if (!handled || !QuestionText(app, text) ||
            std::sscanf(text.c_str() + std::strlen(QUESTION_PREFIX), "%3d", &number) != 1) {
            StopMorivane(app);
            return Fail("NEXT at position " + std::to_string(position) + " showed no question");
        }
        times.all.push_back(took);
        if (number == 1) times.firstHeader.push_back(took);
        if (number == QUESTIONS) times.lastHeader.push_back(took);

        // WM_NULL asks for no work, so this is the price of crossing to the other process and
        // back, which each NEXT time includes as well.
        before = Milliseconds();
        Send(app.main, WM_NULL, 0);
        times.roundTrip.push_back(Milliseconds() - before);
    }
    DWORD exitCode = 1;
    bool ended = PressButton(app, IDC_END) && WaitForExit(app, exitCode) && exitCode == 0;
    StopMorivane(app);
    return ended || Fail("Morivane did not end cleanly after \"End\"");
}

struct Imports {
    long size = 0;
    std::vector<std::string> dlls;  // "NAME.dll (functions)"
};

// The import directory of a 32-bit PE file, read from the file itself.
bool ReadImports(const char* path, Imports& imports) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return Fail(std::string("cannot read ") + path);
    std::string bytes;
    char block[65536];
    std::size_t got;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0) bytes.append(block, got);
    std::fclose(file);
    imports.size = static_cast<long>(bytes.size());

    // Compares the length with what is left after the offset, since offset + length could wrap
    // round. With 100 bytes, offset 96 and length 8 fail, because 8 is more than 4.
    auto fits = [&](std::size_t offset, std::size_t length) {
        return offset <= bytes.size() && length <= bytes.size() - offset;
    };
    IMAGE_DOS_HEADER dos;
    IMAGE_NT_HEADERS32 nt;
    if (!fits(0, sizeof dos)) return Fail(std::string(path) + " is no PE file");
    std::memcpy(&dos, bytes.data(), sizeof dos);
    std::size_t ntOffset = static_cast<std::size_t>(dos.e_lfanew);
    if (dos.e_magic != IMAGE_DOS_SIGNATURE || !fits(ntOffset, sizeof nt))
        return Fail(std::string(path) + " is no PE file");
    std::memcpy(&nt, bytes.data() + ntOffset, sizeof nt);
    if (nt.Signature != IMAGE_NT_SIGNATURE || nt.OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR32_MAGIC)
        return Fail(std::string(path) + " is no 32-bit PE file");

    std::vector<IMAGE_SECTION_HEADER> sections(nt.FileHeader.NumberOfSections);
    // The section table follows the optional header, whose size the file header states; the size
    // of the structure here may differ from it.
    std::size_t sectionOffset = ntOffset + offsetof(IMAGE_NT_HEADERS32, OptionalHeader) +
                                nt.FileHeader.SizeOfOptionalHeader;
    if (!fits(sectionOffset, sections.size() * sizeof(IMAGE_SECTION_HEADER)))
        return Fail(std::string(path) + " has a cut section table");
    std::memcpy(sections.data(), bytes.data() + sectionOffset,
                sections.size() * sizeof(IMAGE_SECTION_HEADER));
    // Turns an address in the loaded image into an offset in the file. For a section at 0x1000
    // whose data begins at 0x400, address 0x1010 gives 0x410. An address in no section gives the
    // file's size, which fits then refuses.
    auto offsetOf = [&](DWORD rva) -> std::size_t {
        for (const IMAGE_SECTION_HEADER& s : sections) {
            DWORD extent = std::max(s.Misc.VirtualSize, s.SizeOfRawData);
            if (rva >= s.VirtualAddress && rva < s.VirtualAddress + extent)
                return rva - s.VirtualAddress + s.PointerToRawData;
        }
        return bytes.size();
    };

    std::size_t descriptor =
        offsetOf(nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress);
    IMAGE_IMPORT_DESCRIPTOR entry;
    // The table ends with an entry whose Name is zero. If the directory's address lies in no
    // section, the loop never runs and the list of DLLs stays empty.
    for (; fits(descriptor, sizeof entry); descriptor += sizeof entry) {
        std::memcpy(&entry, bytes.data() + descriptor, sizeof entry);
        if (entry.Name == 0) break;
        std::size_t name = offsetOf(entry.Name);
        if (!fits(name, 1)) return Fail(std::string(path) + " has a broken import name");
        // Some linkers leave OriginalFirstThunk zero; in the file, FirstThunk then lists the same
        // imports.
        std::size_t thunk = offsetOf(entry.OriginalFirstThunk ? entry.OriginalFirstThunk
                                                              : entry.FirstThunk);
        int functions = 0;
        DWORD value = 0;
        // Each import is one 32-bit value, by name or by ordinal, and a zero ends the list.
        for (; fits(thunk, sizeof value); thunk += sizeof value, ++functions) {
            std::memcpy(&value, bytes.data() + thunk, sizeof value);
            if (value == 0) break;
        }
        // The name is read up to its zero byte, or at the latest to the one that ends the string
        // of the whole file.
        imports.dlls.push_back(std::string(bytes.c_str() + name) + " (" +
                               std::to_string(functions) + ")");
    }
    return true;
}

// Two decimals below 10 ms and one from there on: 1.234 gives "1.23 ms" and 12.34 gives "12.3 ms".
std::string Figure(double milliseconds) {
    char text[32];
    std::snprintf(text, sizeof text, milliseconds < 10 ? "%.2f ms" : "%.1f ms", milliseconds);
    return text;
}

std::string Ratio(double value, double floor) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2fx", value / floor);
    return text;
}

const char* Met(bool met) { return met ? "met" : "NOT met"; }

void Row(const std::string& measure, const std::string& morivane, const std::string& floor,
         const std::string& ratio, const std::string& goal) {
    std::printf("| %s | %s | %s | %s | %s |\n", measure.c_str(), morivane.c_str(), floor.c_str(),
                ratio.c_str(), goal.c_str());
}

}  // namespace

// Measures everything first and prints last. The flag ok carries the first failure through, which
// skips the remaining measures, so a failed run returns 1 without printing a part of the table.
int main() {
    ScratchFolder scratch("wine_bench");
    const std::string& folder = scratch.Path();
    const std::string bank = scratch.File("data.txt");
    const std::string morivaneExe = BuiltProgram();
    const std::string minimalWindow = PathFromEnvironment("MINIMAL_WINDOW_EXE");
    const std::string controlsWindow = PathFromEnvironment("CONTROLS_WINDOW_EXE");
    if (!scratch.Made()) {
        Fail("cannot create " + folder);
        return 1;
    }

    // The start deals 100000 swaps whatever the bank holds, so a small bank
    // shows the whole cost of a start.
    bool ok = WriteBank(bank, "#1,2,1\r\nq\r\nR\r\nW\r\n");
    StartTimes morivane, minimal, controls;
    // The three programs take turns within each run, so a slow spell of the machine weighs on all
    // of them and not on one alone.
    for (int run = 0; ok && run < START_RUNS; ++run)
        ok = TimeStartAndEnd(minimalWindow.c_str(), folder, minimal) &&
             TimeStartAndEnd(controlsWindow.c_str(), folder, controls) &&
             TimeStartAndEnd(morivaneExe.c_str(), folder, morivane);
    NextTimes next;
    // The full bank replaces the small one only after the starts are timed.
    ok = ok && WriteBank(bank, FullBank());
    for (int run = 0; ok && run < DRILL_RUNS; ++run) ok = TimeDrill(folder, next);
    Imports program, floor;
    ok = ok && ReadImports(morivaneExe.c_str(), program) &&
         ReadImports(minimalWindow.c_str(), floor);
    if (!ok) return 1;

    const double shown = Median(morivane.shown), shownFloor = Median(minimal.shown);
    const double exited = Median(morivane.exited), exitedFloor = Median(minimal.exited);
    // The totals are added run by run, because the median of sums isn't the sum of medians: shown
    // 1, 2, 9 and exited 5, 1, 1 give the totals 6, 3, 10 with median 6, while the separate
    // medians add up to 3.
    std::vector<double> total, totalFloor, totalControls;
    for (int run = 0; run < START_RUNS; ++run) {
        total.push_back(morivane.shown[run] + morivane.exited[run]);
        totalFloor.push_back(minimal.shown[run] + minimal.exited[run]);
        totalControls.push_back(controls.shown[run] + controls.exited[run]);
    }
    const double whole = Median(total), wholeFloor = Median(totalFloor);
    const double wholeControls = Median(totalControls);
    const double last = Median(next.lastHeader), first = Median(next.firstHeader);
    const double any = Median(next.all), roundTrip = Median(next.roundTrip);

    std::string imported;
    for (const std::string& dll : program.dlls) imported += (imported.empty() ? "" : ", ") + dll;
    std::string importedFloor;
    for (const std::string& dll : floor.dlls)
        importedFloor += (importedFloor.empty() ? "" : ", ") + dll;

    const std::string starts = " (median of " + std::to_string(START_RUNS) + ")";
    const std::string drills = " (median of " + std::to_string(DRILL_RUNS) + " drills)";
    Row("Measure", "Morivane.exe", "Floor", "Ratio", "Goal");
    // Markdown needs this row under the headings; the colon sets the figures to the right.
    Row("---", "---:", "---:", "---:", "---");
    Row("start to the shown main window" + starts, Figure(shown), Figure(shownFloor) + " minimal-window.exe",
        Ratio(shown, shownFloor), "");
    Row("\"End\" to the end of the process" + starts, Figure(exited),
        Figure(exitedFloor) + " minimal-window.exe", Ratio(exited, exitedFloor), "");
    // With a floor of 100 ms the goal is met up to 110 ms. A goal that isn't met only shows in the
    // table; the exit code stays 0.
    Row("start to the end after \"End\"" + starts, Figure(whole),
        Figure(wholeFloor) + " minimal-window.exe", Ratio(whole, wholeFloor),
        std::string("<= 1.10x ") + Met(whole <= 1.1 * wholeFloor));
    Row("start to the end after \"End\", against the same window with the six controls" + starts,
        Figure(whole), Figure(wholeControls) + " minimal-window-controls.exe",
        Ratio(whole, wholeControls), "");
    // The goal is held against the whole time, the round trip included, and not against what is
    // left without it.
    Row("\"NEXT\" of question 999, header last of 999 (1 KiB texts)" + drills, Figure(last),
        Figure(roundTrip) + " round trip alone", Ratio(last, roundTrip),
        std::string("< 2 ms ") + Met(last < 2.0));
    Row("\"NEXT\" of question 1, header first" + drills, Figure(first),
        Figure(roundTrip) + " round trip alone", Ratio(first, roundTrip), "");
    // Five complete drills of 999 questions make 4995 times.
    Row("\"NEXT\", all " + std::to_string(next.all.size()) + " of " + std::to_string(DRILL_RUNS) +
            " drills",
        Figure(any), Figure(roundTrip) + " round trip alone", Ratio(any, roundTrip),
        std::string("< 2 ms ") + Met(any < 2.0));
    Row("file size", std::to_string(program.size) + " bytes",
        std::to_string(floor.size) + " bytes minimal-window.exe",
        Ratio(static_cast<double>(program.size), static_cast<double>(floor.size)), "");
    Row("DLL imports (functions)", imported, importedFloor, "", "");
    return 0;
}
