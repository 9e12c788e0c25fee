/*
 * Reads a bank once, from where it stands to its end, and tells a list of observers about its
 * lines. A line is first matched against the records still waiting for body lines, and then, if it
 * is a header itself, it may open a new record; so one line can serve several records. After the
 * last line come the body lines that are missing, then a count of what lies behind a 0x1A byte,
 * then the closing call. If the observers have all finished earlier, the walk stops without those
 * last steps.
 */
#include "bank/bank_walk.h"

#include <cstring>
#include <deque>

namespace bank {


namespace {

// A record whose body lines are still being met. nextRole indexes roles and equals roleCount once
// the record has its lines.
struct OpenRecord {
    uint64_t headerLine;
    int32_t number;
    int32_t itemCount;
    int32_t correctCount;
    bool decides;
    bool reached;  // no body line read so far refused it
    BodyRole roles[3];
    int roleCount;
    int nextRole;
};

class Walk {
public:
    // One entry more than MAX_QUESTIONS lets a number index the vector directly; entry 0 stays
    // unused.
    Walk(BankFile* bank, const std::vector<BankWalkObserver*>& observers)
        : bank(bank), observers(observers), numberTaken(MAX_QUESTIONS + 1, false) {}

    // One line is read ahead, to tell whether a line of 1023 bytes goes on.
    void Run() {
        Buffer* current = &buffers[0];
        // The two buffers swap roles, so the line being told stays intact while the next is read.
        // Numbers count the reader's lines: each piece of an overlong line has its own.
        Buffer* next = &buffers[1];
        current->number = 1;
        bool have = Read(current);
        while (have) {
            next->number = current->number + 1;
            bool haveNext = Read(next);
            // A last line of exactly 1023 bytes is full but has nothing after it, so it is not
            // cut.
            Tell(*current, haveNext && Continues(*current));
            if (AllFinished()) return;
            std::swap(current, next);
            have = haveNext;
        }
        // current is now the buffer whose read failed, numbered one past the last line. For an
        // empty bank this gives 1 - 1 = 0.
        end.lineCount = current->number - 1;
        // A missing item line gives no items, so the first one refuses the
        // record and the drill reads no further.
        for (OpenRecord& record : open)
            for (int r = record.nextRole; r < record.roleCount; ++r) {
                MissingBodyLine missing{record.headerLine, record.number, record.roles[r],
                                        ItemsWanted(record.roles[r], record.itemCount, record.correctCount),
                                        record.decides, record.reached};
                for (BankWalkObserver* observer : observers) observer->OnMissingBodyLine(missing);
                if (record.roles[r] != BODY_QUESTION_TEXT) record.reached = false;
            }
        ReadBehindMark();
        for (BankWalkObserver* observer : observers) observer->OnEnd(end);
    }

private:
    struct Buffer {
        char bytes[BANK_LINE_SIZE];
        std::size_t length = 0;
        uint64_t number = 1;
    };

    bool AllFinished() const {
        for (const BankWalkObserver* observer : observers)
            if (!observer->Finished()) return false;
        return true;
    }

    bool Read(Buffer* buffer) {
        if (ReadBankLineMeasured(bank, buffer->bytes, &buffer->length)) return true;
        // A failed read leaves the length as it was, so it is cleared here.
        buffer->length = 0;
        return false;
    }

    static bool Continues(const Buffer& line) {
        return line.length == MAX_LINE_BYTES && line.bytes[line.length - 1] != '\n';
    }

    void Tell(const Buffer& buffer, bool cut) {
        WalkedLine line;
        line.number = buffer.number;
        // Points into a buffer that a later read overwrites, so an observer that needs the bytes
        // after OnLine must copy them.
        line.bytes = buffer.bytes;
        line.length = buffer.length;
        line.piece = previousCut ? previousPiece + 1 : 0;
        line.cut = cut;
        line.isHeader = IsHeaderLine(buffer.bytes);
        line.decides = false;
        line.useCount = 0;
        line.notesOf = 0;

        for (OpenRecord& record : open) TakeBodyLine(record, buffer.bytes, &line);
        while (!open.empty() && open.front().nextRole == open.front().roleCount) open.pop_front();

        if (line.isHeader) {
            if (end.headerCount < INT64_MAX) ++end.headerCount;
            DescribeHeaderLine(buffer.bytes, &line.header);
            OpenRecordOf(line);
            lastHeader = line.number;
        } else if (line.useCount == 0) {
            // 0 stands for a line before any header, since line numbers start at 1.
            line.notesOf = lastHeader;
        }
        for (BankWalkObserver* observer : observers) observer->OnLine(line);
        lastLength = buffer.length;
        lastEndsLine = buffer.length > 0 && buffer.bytes[buffer.length - 1] == '\n';
        previousPiece = line.piece;
        previousCut = cut;
    }

    void TakeBodyLine(OpenRecord& record, const char* bytes, WalkedLine* line) {
        if (record.nextRole == record.roleCount) return;
        BodyUse& use = line->uses[line->useCount++];
        use.headerLine = record.headerLine;
        use.number = record.number;
        use.role = record.roles[record.nextRole++];
        use.itemsWanted = ItemsWanted(use.role, record.itemCount, record.correctCount);
        use.decides = record.decides;
        // Copied before this line's items are judged: a line with the wrong number of items still
        // counts as reached, and the lines after it do not.
        use.reached = record.reached;
        if (use.role == BODY_QUESTION_TEXT) return;
        DescribeItemLine(bytes, &use.items);
        if (use.items.itemCount != use.itemsWanted) record.reached = false;
    }

    void OpenRecordOf(WalkedLine& line) {
        const HeaderLineDescription& header = line.header;
        if (header.fieldsRead < HEADER_NUMBER) return;
        const int32_t number = header.numbers[0].value;
        // The number is taken even if the header proves incomplete below, just as
        // FindQuestionHeader stops at the first line that bears it. After "#7", a later "#7,4,1"
        // does not decide.
        if (number >= 1 && number <= MAX_QUESTIONS && !numberTaken[number]) {
            numberTaken[number] = true;
            line.decides = true;
        }
        if (!HeaderIsComplete(header)) return;
        const int32_t itemCount = header.numbers[1].value, correctCount = header.numbers[2].value;
        if (JudgeQuestionCounts(itemCount, correctCount) != COUNTS_FIT) return;
        OpenRecord record{line.number, number, itemCount, correctCount, line.decides, true, {}, 0, 0};
        record.roleCount = RecordBodyRoles(itemCount, correctCount, record.roles);
        open.push_back(record);
    }

    void ReadBehindMark() {
        end.metEndMark = bank->metEndMark;
        if (!end.metEndMark) return;
        // The mark stands on the last line when that one has no line feed,
        // else at the start of the line after it.
        if (end.lineCount > 0 && !lastEndsLine && lastLength < MAX_LINE_BYTES) {
            end.markLine = end.lineCount;
            end.markColumn = lastLength + 1;
        } else {
            end.markLine = end.lineCount + 1;
            end.markColumn = 1;
        }
        // Kept outside the loop, so a line that begins in one block is still recognised at the
        // start of the next.
        bool lineStart = end.markColumn == 1;
        unsigned char block[4096];
        for (std::size_t got; (got = ReadBehindEndMark(bank, block, sizeof block)) > 0;) {
            for (std::size_t i = 0; i < got; ++i) {
                const char first[2] = {static_cast<char>(block[i]), '\0'};
                if (lineStart && IsHeaderLine(first)) ++end.headersBehindMark;
                lineStart = block[i] == '\n';
            }
            end.bytesBehindMark += got;
        }
    }

    BankFile* bank;
    const std::vector<BankWalkObserver*>& observers;
    std::vector<bool> numberTaken;
    std::deque<OpenRecord> open;
    Buffer buffers[2];
    uint64_t lastHeader = 0;
    std::size_t lastLength = 0;
    bool lastEndsLine = false;
    int previousPiece = 0;
    bool previousCut = false;
    WalkEnd end{};
};

}  // namespace

void WalkBank(BankFile* bank, const std::vector<BankWalkObserver*>& observers) {
    Walk(bank, observers).Run();
}

std::string LineWithoutEnd(const WalkedLine& line) {
    std::size_t length = line.length;
    if (length > 0 && line.bytes[length - 1] == '\n') --length;
    // The explicit length keeps zero bytes inside the line, where a plain C string would end.
    return std::string(line.bytes, length);
}

}  // namespace bank
