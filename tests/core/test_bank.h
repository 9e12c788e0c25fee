#pragma once
// Byte-exact bank fixtures, written by each test into the temporary folder.
#include <string>

#include "bank/bank_file.h"

std::string WriteTestFile(const std::string& bytes);

// A bank opened on the given bytes and closed when the test is done.
struct TestBank {
    explicit TestBank(const std::string& bytes);
    ~TestBank();
    TestBank(const TestBank&) = delete;
    TestBank& operator=(const TestBank&) = delete;

    std::string path;
    bank::BankFile bank;
};
