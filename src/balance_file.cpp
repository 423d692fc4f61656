// The balance kept between runs in "save.txt" in the working directory.
//
// A save writes a temporary file beside it and renames that over "save.txt",
// so a crash, a kill or a full disk leaves the old balance or the new one,
// never an empty or half-written file.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "game_state.h"

static const char *const BALANCE_FILE = "save.txt";
static const char *const TEMPORARY_FILE = "save.txt.tmp";

int32_t ChangeBalance(int32_t balance, int32_t amount)
{
    // Saturates instead of wrapping round to the other sign.
    const int64_t sum = int64_t{balance} + amount;
    if (sum > INT32_MAX) return INT32_MAX;
    if (sum < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(sum);
}

// What fscanf("%d") accepts: blanks, a sign, digits, anything after ignored.
// Beyond the 32-bit range the number is clamped rather than undefined.
int32_t ReadBalance(FILE *file)
{
    int c = getc(file);
    while (c == ' ' || (c >= '\t' && c <= '\r')) c = getc(file);
    const bool negative = c == '-';
    if (c == '-' || c == '+') c = getc(file);

    int64_t magnitude = 0;
    const int64_t limit = negative ? -int64_t{INT32_MIN} : INT32_MAX;
    for (; c >= '0' && c <= '9'; c = getc(file)) {
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit) magnitude = limit;  // keep reading the digits, clamped
    }
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

int32_t LoadBalance(bool &unreadable)
{
    // A temporary is only ever an interrupted save: never the balance.
    unlink(TEMPORARY_FILE);

    unreadable = false;
    FILE *file = fopen(BALANCE_FILE, "r");
    if (file == nullptr) {
        unreadable = errno != ENOENT;
        return 0;
    }
    int32_t balance = ReadBalance(file);
    if (ferror(file)) {
        unreadable = true;
        balance = 0;
    }
    fclose(file);
    return balance;
}

static bool WriteAll(int fd, const char *bytes, size_t length)
{
    while (length > 0) {
        const ssize_t written = write(fd, bytes, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        length -= static_cast<size_t>(written);
    }
    return true;
}

static bool WriteTemporary(const char *text, size_t length)
{
    unlink(TEMPORARY_FILE);
    const int fd = open(TEMPORARY_FILE, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    // Keep the permissions a player may have given the file.
    struct stat old;
    if (stat(BALANCE_FILE, &old) == 0) fchmod(fd, old.st_mode & 07777);
    const bool written = WriteAll(fd, text, length) && fsync(fd) == 0;
    return close(fd) == 0 && written;
}

void SaveBalance(int32_t balance)
{
    char text[16];
    const int length = snprintf(text, sizeof text, "%d", balance);
    if (!WriteTemporary(text, static_cast<size_t>(length)) || rename(TEMPORARY_FILE, BALANCE_FILE) != 0) {
        unlink(TEMPORARY_FILE);  // the old file is untouched; failures stay silent
        return;
    }
    // Make the rename itself survive a power cut.
    const int dir = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
}
