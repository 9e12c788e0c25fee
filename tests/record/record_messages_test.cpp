// What a tool says of a refused record: the fault's own values, in both
// languages.
#include <gtest/gtest.h>

#include <string>

#include "record/record_messages.h"

using namespace record;

TEST(RecordMessages, SayTheMemberTheValueAndTheRange) {
    // Item 11 is one past the top of the range, and the path to it counts from 0 while items count
    // from 1.
    std::string bytes = "{\"morivane\": \"record\", \"version\": 1, \"questions\": [{\"key\": \"0123456789abcdef\","
                        " \"number\": 1, \"attempts\": [{\"at\": 1, \"chose\": [11], \"result\": \"wrong\"}]}]}";
    Record record;
    ReadFault fault = ReadWholeRecord(bytes.data(), bytes.size(), &record);
    EXPECT_EQ("questions[0].attempts[0].chose[0] is 11: an item's number is 1 to 10",
              SayFault(cli::TOOL_ENGLISH, fault));
    EXPECT_EQ("questions[0].attempts[0].chose[0] が 11 です。選択肢の番号は 1 から 10 です",
              SayFault(cli::TOOL_JAPANESE, fault));
}

TEST(RecordMessages, SayTheSizeLimitInMebibytes) {
    // Filled in by hand, so no file of that size is needed. The limit goes in as bytes and the
    // message gives it in MiB: 16 * 1024 * 1024 becomes 16.
    ReadFault fault;
    fault.fault = RECORD_TOO_LARGE;
    fault.high = static_cast<int64_t>(MAX_FILE_BYTES);
    EXPECT_EQ("it is larger than 16 MiB, more than any record file holds", SayFault(cli::TOOL_ENGLISH, fault));
}
