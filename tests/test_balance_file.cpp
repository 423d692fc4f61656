/*
 * Checks the balance's path between memory and "save.txt" in both directions, and the arithmetic
 * that changes it. The file tests run in their own empty directory, plant file contents with
 * WriteFile, call LoadBalance or SaveBalance, and compare the value or the exact bytes left on
 * disk. The same directory also shows whether "save.txt.tmp" was left over.
 */
#include <sys/stat.h>

#include "test_support.h"

namespace {

// The flag starts as true, so the check passes only if LoadBalance clears it itself. A missing
// file and malformed text must both count as readable.
int32_t Load()
{
    bool unreadable = true;
    const int32_t balance = LoadBalance(unreadable);
    EXPECT_FALSE(unreadable);
    return balance;
}

}  // namespace

class BalanceFile : public InTempDir {};

TEST_F(BalanceFile, MissingFileReadsAsZero)
{
    EXPECT_EQ(Load(), 0);
    EXPECT_FALSE(PathExists("save.txt")) << "reading must not create the file";
}

TEST_F(BalanceFile, ReadsWhatFscanfAcceptsClampedToThirtyTwoBits)
{
    // Reading stops at the first character that cannot continue the number: "0x1A" gives 0 because
    // x ends it, and "- 5" gives 0 because no digit follows the sign. One past either limit
    // clamps, so 2147483648 reads as 2147483647.
    const struct {
        const char *contents;
        int32_t balance;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"42", 42},
        {"  42\n", 42},
        {"\t\n\v\f\r 7", 7},
        {"42abc", 42},
        {"-3", -3},
        {"+5", 5},
        {"-", 0},
        {"- 5", 0},
        {"+-5", 0},
        {"12 34", 12},
        {"007", 7},
        {"0x1A", 0},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"-2147483649", -2147483647 - 1},
        {"99999999999", 2147483647},
        {"-000000000000000000000000000012", -12},
        {"99999999999999999999999999999999999999 1", 2147483647},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("contents: '") + c.contents + "'");
        WriteFile("save.txt", c.contents);
        EXPECT_EQ(Load(), c.balance);
    }
}

TEST_F(BalanceFile, AFileThatCannotBeReadIsToldApartFromABadNumber)
{
    std::filesystem::create_directory("save.txt");
    bool unreadable = false;
    EXPECT_EQ(LoadBalance(unreadable), 0);
    EXPECT_TRUE(unreadable);
}

TEST_F(BalanceFile, WritesExactlyThePrintedNumber)
{
    const struct {
        int32_t balance;
        const char *bytes;
    } cases[] = {{15, "15"}, {-3, "-3"}, {0, "0"}, {2147483647, "2147483647"}, {-2147483647 - 1, "-2147483648"}};
    // The old contents are longer than what follows, so a save that overwrote without truncating
    // would leave a tail after "15".
    WriteFile("save.txt", "123456\nlonger than any number");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes);
        SaveBalance(c.balance);
        EXPECT_EQ(ReadFile("save.txt"), c.bytes);
        EXPECT_EQ(Load(), c.balance);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1) << "no temporary left";
    }
}

TEST_F(BalanceFile, SaveKeepsThePermissionsOfTheFile)
{
    WriteFile("save.txt", "1");
    chmod("save.txt", 0600);
    SaveBalance(2);
    struct stat info = {};
    ASSERT_EQ(stat("save.txt", &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(BalanceFile, AFailedSaveLeavesNothingBehind)
{
    // A directory of that name can be neither replaced nor written.
    std::filesystem::create_directory("save.txt");
    SaveBalance(9);
    EXPECT_TRUE(std::filesystem::is_directory("save.txt"));
    EXPECT_FALSE(PathExists("save.txt.tmp"));
}

TEST_F(BalanceFile, ALeftoverTemporaryIsNeverTheBalanceAndGoesAway)
{
    WriteFile("save.txt", "5");
    WriteFile("save.txt.tmp", "999");
    // Loading itself must delete the temporary, even when "save.txt" is present and supplies the
    // value.
    EXPECT_EQ(Load(), 5);
    EXPECT_FALSE(PathExists("save.txt.tmp"));

    std::filesystem::remove("save.txt");
    WriteFile("save.txt.tmp", "999");
    EXPECT_EQ(Load(), 0);
    EXPECT_FALSE(PathExists("save.txt.tmp"));
}

TEST(BalanceArithmetic, SaturatesAtTheThirtyTwoBitLimits)
{
    // 2147483640 + 7 lands exactly on the upper limit, while 2147483647 + 7 would pass it and must
    // stay there.
    const struct {
        int32_t balance, amount, result;
    } cases[] = {
        {10, 7, 17},
        {0, -1, -1},
        {-10, 7, -3},
        {2147483640, 7, 2147483647},
        {2147483647, 7, 2147483647},
        {2147483647, -1, 2147483646},
        {-2147483647 - 1, -1, -2147483647 - 1},
        {-2147483647 - 1, 7, -2147483641},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + " + " + std::to_string(c.amount));
        EXPECT_EQ(ChangeBalance(c.balance, c.amount), c.result);
    }
}
