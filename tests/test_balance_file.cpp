#include "test_support.h"

class BalanceFile : public InTempDir {};

TEST_F(BalanceFile, MissingFileReadsAsZero)
{
    EXPECT_EQ(LoadBalance(), 0);
    EXPECT_FALSE(PathExists("save.txt")) << "reading must not create the file";
}

TEST_F(BalanceFile, ReadsWhatFscanfAccepts)
{
    const struct {
        const char *contents;
        int32_t balance;
    } cases[] = {
        {"", 0},           {"abc", 0},         {"42", 42},     {"  42\n", 42},
        {"\t\n 7", 7},     {"42abc", 42},      {"-3", -3},     {"+5", 5},
        {"- 5", 0},        {"0", 0},           {"12 34", 12},  {"007", 7},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("contents: '") + c.contents + "'");
        WriteFile("save.txt", c.contents);
        EXPECT_EQ(LoadBalance(), c.balance);
    }
}

TEST_F(BalanceFile, WritesExactlyThePrintedNumber)
{
    const struct {
        int32_t balance;
        const char *bytes;
    } cases[] = {{15, "15"}, {-3, "-3"}, {0, "0"}, {2147483647, "2147483647"}, {-2147483647 - 1, "-2147483648"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes);
        SaveBalance(c.balance);
        EXPECT_EQ(ReadFile("save.txt"), c.bytes);
        EXPECT_EQ(LoadBalance(), c.balance);
    }
}

TEST_F(BalanceFile, SaveReplacesLongerContents)
{
    WriteFile("save.txt", "123456\nold");
    SaveBalance(7);
    EXPECT_EQ(ReadFile("save.txt"), "7");
}

TEST_F(BalanceFile, UnusableFileIsSilent)
{
    // A directory of that name can be neither read as a number nor written.
    std::filesystem::create_directory("save.txt");
    EXPECT_EQ(LoadBalance(), 0);
    SaveBalance(9);
    EXPECT_TRUE(std::filesystem::is_directory("save.txt"));
}
