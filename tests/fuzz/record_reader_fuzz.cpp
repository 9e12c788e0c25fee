// The record reader on any bytes: it refuses or reads, never past the
// input, and says where a fault is within the input. What it reads, the
// writer writes as a file that reads back to the same bytes again, and
// merging it into itself changes nothing.
#include "fuzz_support.h"
#include "record/record_changes.h"
#include "record/record_reader.h"
#include "record/record_writer.h"

using namespace record;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    Record read;
    ReadFault fault = ReadWholeRecord(bytes, size, &read);
    if (!fault.Fine()) {
        FUZZ_CHECK(read.questions.empty());
        FUZZ_CHECK(fault.byte <= size);
        FUZZ_CHECK((fault.line == 0) == (fault.column == 0));
        FUZZ_CHECK(fault.line <= size + 1 && fault.column <= size + 1);
        return 0;
    }
    FUZZ_CHECK(read.questions.size() <= MAX_QUESTIONS);
    const std::string written = WriteRecord(read);
    Record again;
    FUZZ_CHECK(ReadWholeRecord(written.data(), written.size(), &again).Fine());
    FUZZ_CHECK(WriteRecord(again) == written);
    MergeRecord(&again, read);
    FUZZ_CHECK(WriteRecord(again) == written);
    return 0;
}
