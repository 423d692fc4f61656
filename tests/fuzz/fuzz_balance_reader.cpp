// libFuzzer target: the balance reader against strtol, which reads the same
// syntax (blanks, sign, decimal digits) and saturates instead of overflowing.
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    FILE *file = fmemopen(const_cast<char *>(text.data()), size, "r");
    if (file == nullptr) return 0;  // fmemopen refuses size 0 on some libcs
    const int32_t read = ReadBalance(file);
    fclose(file);

    // strtol stops at a NUL byte, and so does the reader: NUL is no digit.
    const long expected = strtol(text.c_str(), nullptr, 10);
    const long clamped = expected > INT32_MAX ? INT32_MAX : expected < INT32_MIN ? INT32_MIN : expected;
    if (read != clamped) abort();
    return 0;
}
