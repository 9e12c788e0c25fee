#pragma once
// What a format's reader and the import say to each other: the reader gets
// the text line by line and hands on each question as soon as it is whole.
#include <cstddef>
#include <memory>

#include "exchange/draft.h"
#include "exchange/source_text/input_text.h"

namespace exchange {

// Where a format reader puts what it reads.
class QuestionSink {
public:
    // A question read whole; it is made a record of the bank at once.
    virtual void TakeQuestion(const DraftQuestion& question) = 0;
    virtual Findings* FindingsOut() = 0;
    // The lines before the one that begins at offset are done with: no
    // question or finding to come refers to them.
    virtual void SettleBefore(std::size_t offset) = 0;
    void SettleAll() { SettleBefore(static_cast<std::size_t>(-1)); }

protected:
    ~QuestionSink() = default;
};

// A format's reading of a text, line by line.
class FormatReader {
public:
    virtual ~FormatReader() = default;
    virtual void ReadLine(const InputLine& line) = 0;
    // The end of the text.
    virtual void Finish() = 0;
};

}  // namespace exchange
