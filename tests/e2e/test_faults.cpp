// Faults injected with strace into every system call that touches the
// balance file while the game loads it and saves a win: whatever happens,
// "save.txt" afterwards holds the old balance or the new one.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <regex>
#include <set>

#include "frames.h"
#include "harness.h"

using namespace e2e;
using namespace std::chrono_literals;

namespace {

const std::string OLD_BALANCE = "10", NEW_BALANCE = "17";

struct Call {
    std::string name;
    int nth;  // among this game's calls of that name that touch the files
};

std::vector<std::string> StraceArgs(const std::string &fault)
{
    // The names both as the game passes them and as fds resolve to them.
    std::vector<std::string> args = {"strace", "-f", "-y", "-o", "{dir}.trace",
                                     "-P", "save.txt", "-P", "save.txt.tmp", "-P", ".",
                                     "-P", "{dir}/save.txt", "-P", "{dir}/save.txt.tmp", "-P", "{dir}"};
    if (!fault.empty()) args.insert(args.end(), {"-e", fault});
    return args;
}

// Plays one winning guess, as far as the game lives. Each press waits for
// its frame, so once ENTER shows the win, the save is done.
void PlayAWin(XServer &x, Game &game)
{
    game.WaitForWindow();
    if (game.Press("s")) {
        game.Type(std::to_string(SecretsFor(FIXED_TIME, 1)[0]));
        game.Press("Return");
    }
    if (game.Proc().Running()) x.RequestClose("Zembrio");
    if (game.Proc().Wait(10s) == -1) game.Proc().Kill();
}

class FaultInjection : public ::testing::Test {
protected:
    XServer x;

    // The calls of a clean run, read from strace's log.
    std::vector<Call> CallsTouchingTheFile()
    {
        Game game(x, OLD_BALANCE, FixedTime(), StraceArgs(""));
        PlayAWin(x, game);
        EXPECT_EQ(game.Saved(), NEW_BALANCE) << "the clean run wins";
        std::vector<Call> calls;
        std::map<std::string, int> seen;
        const std::regex line(R"(^\d+\s+(\w+)\()");  // strace pads short pids
        std::istringstream log(ReadAll(game.Dir().string() + ".trace"));
        for (std::string text; std::getline(log, text);) {
            std::smatch match;
            if (std::regex_search(text, match, line)) calls.push_back({match[1], ++seen[match[1]]});
        }
        return calls;
    }

    void InjectIntoEach(const std::string &fault)
    {
        const std::vector<Call> calls = CallsTouchingTheFile();
        std::set<std::string> names;
        for (const Call &call : calls) names.insert(call.name);
        // The load and the save each open, the save writes, syncs and renames.
        for (const char *expected : {"openat", "read", "write", "fsync", "rename", "close"}) {
            EXPECT_TRUE(names.count(expected)) << expected << " not seen";
        }

        for (const Call &call : calls) {
            SCOPED_TRACE(call.name + " #" + std::to_string(call.nth) + " " + fault);
            Game game(x, OLD_BALANCE, FixedTime(),
                      StraceArgs("inject=" + call.name + ":" + fault + ":when=" + std::to_string(call.nth)));
            PlayAWin(x, game);
            const std::string log = ReadAll(game.Dir().string() + ".trace");
            ASSERT_TRUE(log.find("(INJECTED)") != std::string::npos || log.find("killed by SIGKILL") != std::string::npos)
                << "the fault never hit:\n" << log;
            const std::string saved = game.Saved();
            EXPECT_TRUE(saved == OLD_BALANCE || saved == NEW_BALANCE) << "save.txt holds '" << saved << "'";

            // The next start, in the same directory, shows what was kept and
            // clears any temporary the fault left.
            game.Restart(FixedTime());
            game.ExpectFrame(MenuFrame(saved), "the next start");
            EXPECT_EQ(game.Files(), std::vector<std::string>{"save.txt"});
            EXPECT_EQ(game.Saved(), saved);
            injected++;
        }
        printf("fault injection: %s in %d of %zu calls\n", fault.c_str(), injected, calls.size());
    }

    int injected = 0;
};

}  // namespace

TEST_F(FaultInjection, KillAtEachCall)
{
    InjectIntoEach("signal=KILL");
}

TEST_F(FaultInjection, DiskFullAtEachCall)
{
    InjectIntoEach("error=ENOSPC");
}

TEST_F(FaultInjection, IoErrorAtEachCall)
{
    InjectIntoEach("error=EIO");
}
