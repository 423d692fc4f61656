// The game allocates nothing while it runs: every screen's update and draw,
// hundreds of frames each, with a counting malloc in front of the C library's.
#include <malloc.h>

#include <atomic>
#include <cstdlib>

#include "test_support.h"

extern "C" void *__libc_malloc(size_t);
extern "C" void *__libc_calloc(size_t, size_t);
extern "C" void *__libc_realloc(void *, size_t);
extern "C" void *__libc_memalign(size_t, size_t);
extern "C" void __libc_free(void *);

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void Count()
{
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

// operator new and the C library both come here.
extern "C" void *malloc(size_t size)
{
    Count();
    return __libc_malloc(size);
}
extern "C" void *calloc(size_t count, size_t size)
{
    Count();
    return __libc_calloc(count, size);
}
extern "C" void *realloc(void *pointer, size_t size)
{
    Count();
    return __libc_realloc(pointer, size);
}
extern "C" void *aligned_alloc(size_t alignment, size_t size)
{
    Count();
    return __libc_memalign(alignment, size);
}
extern "C" int posix_memalign(void **out, size_t alignment, size_t size)
{
    Count();
    *out = __libc_memalign(alignment, size);
    return *out ? 0 : ENOMEM;
}
extern "C" void free(void *pointer) { __libc_free(pointer); }

class Allocations : public InTempDir {};

TEST_F(Allocations, NoneInSixHundredFramesOfEachScreen)
{
    // Every screen, with keys that make it do its work: typing, erasing,
    // losing, winning (a save), the next round, and each switch back.
    std::vector<fake::Input> script;
    const auto repeat = [&](int times, const std::vector<fake::Input> &frames) {
        for (int i = 0; i < times; i++) script.insert(script.end(), frames.begin(), frames.end());
    };
    repeat(600, {{}});                                          // menu
    script.push_back({{KEY_T}});
    repeat(600, {{{}, "12"}, {{KEY_ENTER}}});                   // tutorial, ignoring keys
    script.push_back({{KEY_B}});
    script.push_back({{KEY_R}});
    repeat(600, {{{KEY_S}, "1"}});                              // confirmation, ignoring keys
    script.push_back({{KEY_N}});
    script.push_back({{KEY_S}});
    repeat(100, {{{}, "9"}, {{}, "99"}, {{KEY_BACKSPACE}}, {{KEY_ENTER}}, {{}, "0"}, {{KEY_ENTER}}});  // losses
    for (int secret = 1; secret <= 100; secret++) {             // a win and the next round for each secret
        script.push_back({{}, std::to_string(secret)});
        script.push_back({{KEY_ENTER}});
        script.push_back({{KEY_ENTER}});
    }
    script.push_back({{KEY_ESCAPE}});
    script.push_back({{KEY_R}});
    script.push_back({{KEY_Y}});

    GameState state;
    state.balance = LoadBalance(state.balanceUnreadable);
    fake::Reset(script);
    fake::SetRecording(false);
    InitWindow(800, 600, "Zembrio");

    size_t frames = 0, wins = 0;
    bool sawScreen[4] = {};
    counting = true;
    for (; frames < script.size(); frames++) {
        const bool wonBefore = state.roundWon;
        UpdateDrawFrame(state);
        sawScreen[state.currentScreen] = true;
        if (state.roundWon && !wonBefore) wins++;
    }
    counting = false;

    EXPECT_EQ(allocations.load(), 0) << "in " << frames << " frames";
    EXPECT_GE(frames, 2400u);
    EXPECT_TRUE(sawScreen[SCREEN_MENU] && sawScreen[SCREEN_TUTORIAL] && sawScreen[SCREEN_GAME] &&
                sawScreen[SCREEN_CONFIRM_RESET]);
    EXPECT_GT(wins, 0u) << "wins save the balance, inside the counted frames";
    EXPECT_EQ(ReadFile("save.txt"), "0") << "the last frame reset the balance";
}

TEST(AllocationCounter, SeesAnAllocation)
{
    // The counter itself works: otherwise the test above proves nothing.
    counting = true;
    void *volatile pointer = malloc(16);
    std::string *volatile text = new std::string(100, 'x');
    counting = false;
    delete text;
    free(pointer);
    EXPECT_GE(allocations.load(), 2);
    allocations = 0;
}
