/* Put in front of the game with LD_PRELOAD: time() answers the value of
   ZEMBRIO_FIXED_TIME, so the test knows the seed and thus every secret. */
#include <stdlib.h>
#include <time.h>

time_t time(time_t *out)
{
    const char *value = getenv("ZEMBRIO_FIXED_TIME");
    const time_t now = value ? (time_t)strtoll(value, NULL, 10) : 0;
    if (out) *out = now;
    return now;
}
