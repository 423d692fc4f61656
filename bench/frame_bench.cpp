// The game against a floor: a bare raylib program (reference_frame) that
// opens the same window and draws exactly the same frame every frame. Both
// run alternately under Xvfb with frame_probe in front; the table gives the
// medians and the ratios game / floor.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "../tests/e2e/frames.h"
#include "../tests/e2e/harness.h"

using namespace e2e;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// An odd count, so the element Median picks at index 2 of the five sorted values is a true middle
// one.
constexpr int RUNS = 5;
// Both go to the probe through its environment. It starts its clocks at frame 120 and writes the
// result at frame 720, about 12 seconds at the game's 60 frames a second.
constexpr int WARMUP = 120, FRAMES = 600;

struct Result {
    double fps = 0, cpuPerFrameMs = 0, allocationsPerFrame = 0, rssMib = 0;
};

// One run of a program with the probe; keys, if any, go in before the warm-up ends.
Result Measure(XServer &x, const std::vector<std::string> &argv, const fs::path &dir,
               const std::vector<std::string> &keys)
{
    // A result left by the previous run would end the wait below at once and be read as this
    // run's.
    fs::remove(dir / "bench.txt");
    Process program(argv, dir,
                    {"DISPLAY=" + x.Name(), "LD_PRELOAD=" BENCH_PROBE, "BENCH_OUT=" + (dir / "bench.txt").string(),
                     "BENCH_WARMUP=" + std::to_string(WARMUP), "BENCH_FRAMES=" + std::to_string(FRAMES)},
                    dir / "out.txt");
    // One second lets the window open, yet at 60 frames a second uses only about half of the
    // warm-up, so the screen has changed before measuring starts.
    if (!keys.empty()) {
        std::this_thread::sleep_for(1s);
        x.TapEach(keys);
    }
    const auto deadline = std::chrono::steady_clock::now() + 120s;
    while (!fs::exists(dir / "bench.txt") && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(100ms);
    }
    std::this_thread::sleep_for(50ms);  // the probe has closed the file
    program.Kill();

    long frames = 0, allocations = 0, rssKib = 0;
    double seconds = 0, cpu = 0;
    std::ifstream in(dir / "bench.txt");
    // The order of the fields is that of the probe's fprintf. After a timeout there is no file, so
    // the read fails here; zero frames would make the divisions below meaningless.
    if (!(in >> frames >> seconds >> cpu >> allocations >> rssKib) || frames == 0) {
        fprintf(stderr, "bench: no measurement from %s\n", argv[0].c_str());
        exit(1);
    }
    const double n = static_cast<double>(frames);
    // Seconds become milliseconds and KiB become MiB: 600 frames in 10 s with 1.2 s of CPU give 60
    // frames per second and 2 ms per frame.
    return {n / seconds, cpu / n * 1000, static_cast<double>(allocations) / n, static_cast<double>(rssKib) / 1024.0};
}

// Sorts its own copy, so the caller's order stays; the list must not be empty.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void Scene(XServer &x, const char *name, const Frame &frame, const std::vector<std::string> &keys)
{
    const fs::path dir = fs::temp_directory_path() / ("zembrio-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "frame.txt") << Describe(frame);

    std::vector<Result> game, floor;
    for (int run = 0; run < RUNS; run++) {
        // Written afresh before each game run, so the game shows the same $10 as the frame
        // described to the floor.
        std::ofstream(dir / "save.txt") << "10";
        game.push_back(Measure(x, {GameBinary()}, dir, keys));
        floor.push_back(Measure(x, {REFERENCE_BINARY, (dir / "frame.txt").string(), (dir / "ready").string()}, dir, {}));
    }
    fs::remove_all(dir);

    const auto column = [](const std::vector<Result> &results, double Result::*field) {
        std::vector<double> values;
        for (const Result &r : results) values.push_back(r.*field);
        return Median(values);
    };
    printf("\n%s frame, medians of %d runs of %d frames each after %d warm-up frames\n", name, RUNS, FRAMES, WARMUP);
    printf("%-24s %12s %12s %12s\n", "", "game", "floor", "game/floor");
    const struct {
        const char *label;
        double Result::*field;
        const char *format;
    } rows[] = {
        {"frames per second", &Result::fps, "%12.2f"},
        {"CPU ms per frame", &Result::cpuPerFrameMs, "%12.3f"},
        {"allocations per frame", &Result::allocationsPerFrame, "%12.3f"},
        {"peak RSS MiB", &Result::rssMib, "%12.1f"},
    };
    for (const auto &row : rows) {
        const double g = column(game, row.field), f = column(floor, row.field);
        printf("%-24s ", row.label);
        printf(row.format, g);
        printf(" ");
        printf(row.format, f);
        // The ratio needs a nonzero floor. With a floor of 0, as allocations may give, it prints
        // "equal" if the game is at 0 too, otherwise a dash.
        if (f != 0) printf(" %12.3f\n", g / f);
        else printf(" %12s\n", g == 0 ? "equal" : "-");
    }
}

}  // namespace

int main()
{
    XServer x;
    Scene(x, "Main menu", MenuFrame("10"), {});
    Scene(x, "Guessing round", GameFrame("10", {}), {"s"});
    return 0;
}
