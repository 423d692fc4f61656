/* Put in front of a raylib program with LD_PRELOAD to measure its frames.
   raylib sleeps once a frame (nanosleep, on the main thread) to hold the
   frame rate, so those sleeps count the frames. After BENCH_WARMUP frames it
   starts measuring; after BENCH_FRAMES more it writes to the file BENCH_OUT:
     frames seconds cpu_seconds allocations peak_rss_kib
   Allocations are every malloc, calloc, realloc and aligned allocation of the
   whole process, on every thread. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

extern void *__libc_malloc(size_t);
extern void *__libc_calloc(size_t, size_t);
extern void *__libc_realloc(void *, size_t);
extern void *__libc_memalign(size_t, size_t);
extern void __libc_free(void *);

static atomic_long allocations;

void *malloc(size_t size) { atomic_fetch_add_explicit(&allocations, 1, memory_order_relaxed); return __libc_malloc(size); }
void *calloc(size_t n, size_t size) { atomic_fetch_add_explicit(&allocations, 1, memory_order_relaxed); return __libc_calloc(n, size); }
void *realloc(void *p, size_t size) { atomic_fetch_add_explicit(&allocations, 1, memory_order_relaxed); return __libc_realloc(p, size); }
void *memalign(size_t alignment, size_t size) { atomic_fetch_add_explicit(&allocations, 1, memory_order_relaxed); return __libc_memalign(alignment, size); }
void *aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }
int posix_memalign(void **out, size_t alignment, size_t size)
{
    *out = memalign(alignment, size);
    return *out ? 0 : ENOMEM;
}
void free(void *p) { __libc_free(p); }

static long frames, warmup = -1, measured;
static double startWall, startCpu;
static long startAllocations;

static double Now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static double CpuSeconds(struct rusage *usage)
{
    getrusage(RUSAGE_SELF, usage);
    return (double)usage->ru_utime.tv_sec + (double)usage->ru_utime.tv_usec / 1e6 +
           (double)usage->ru_stime.tv_sec + (double)usage->ru_stime.tv_usec / 1e6;
}

static void CountFrame(void)
{
    struct rusage usage;
    if (warmup < 0) {
        const char *w = getenv("BENCH_WARMUP"), *f = getenv("BENCH_FRAMES");
        warmup = w ? atol(w) : 120;
        measured = f ? atol(f) : 600;
    }
    frames++;
    if (frames == warmup) {
        startWall = Now();
        startCpu = CpuSeconds(&usage);
        startAllocations = atomic_load(&allocations);
    } else if (frames == warmup + measured) {
        const double wall = Now() - startWall, cpu = CpuSeconds(&usage) - startCpu;
        const long allocated = atomic_load(&allocations) - startAllocations;
        const char *path = getenv("BENCH_OUT");
        FILE *out = path ? fopen(path, "w") : NULL;
        if (out) {
            fprintf(out, "%ld %.6f %.6f %ld %ld\n", measured, wall, cpu, allocated, usage.ru_maxrss);
            fclose(out);
        }
    }
}

int nanosleep(const struct timespec *request, struct timespec *remaining)
{
    static int (*real)(const struct timespec *, struct timespec *);
    if (!real) real = (int (*)(const struct timespec *, struct timespec *))dlsym(RTLD_NEXT, "nanosleep");
    if (syscall(SYS_gettid) == getpid()) CountFrame();
    return real(request, remaining);
}
