/*
 * Gives a test its own bank file holding exactly the bytes it passes in: the constructor writes
 * and opens the file, the destructor closes the bank before it removes the file.
 */
#include "tests/core/test_bank.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>

#include "tests/support/test_files.h"

std::string WriteTestFile(const std::string& bytes) {
    // Counts up across calls, so two files written by one test get different names.
    static int serial = 0;
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test->name();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    std::string path =
        testing::TempDir() + "morivane_" + name + "_" + std::to_string(++serial) + ".txt";
    EXPECT_TRUE(WriteFileBytes(path, bytes)) << "cannot write " << path;
    return path;
}

TestBank::TestBank(const std::string& bytes) : path(WriteTestFile(bytes)) {
    EXPECT_EQ(1, OpenBank(&bank, path.c_str())) << "cannot open " << path;
}

TestBank::~TestBank() {
    CloseBank(&bank);
    std::remove(path.c_str());
}
