/*
 * Runs the real game on a virtual X display and checks its screen pixel by pixel against a
 * reference drawing. Game starts the program in a temporary directory of its own, Press sends keys
 * through xdotool, and ExpectFrame captures the screen until it equals the picture Reference has
 * drawn for the same Frame. The reference program draws on a separate server, so it never covers
 * the game. Child processes start in Spawn and are ended and reaped by their owner, a Process or
 * an XServer, so a Game needs its server running for as long as it is used.
 */
#include "harness.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <utility>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

// Last: Xlib's macros (None, Bool, Status) clash with other headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace e2e {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Returns in the parent at once, without knowing whether the program started: a failed chdir, open
// or exec shows only later, as exit status 127.
pid_t Spawn(const std::vector<std::string> &argv, const fs::path &cwd, const std::vector<std::string> &env,
            const fs::path &output, int keepFd = -1)
{
    const pid_t pid = fork();
    if (pid != 0) return pid;
    // The child: only async-signal-safe work until exec, apart from putenv.
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(127);
    // putenv keeps the pointer instead of copying, so the strings must live until exec; the child
    // never leaves this function, so they do.
    for (const std::string &entry : env) putenv(const_cast<char *>(entry.c_str()));
    const int out = open(output.empty() ? "/dev/null" : output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::string errPath = output.empty() ? "/dev/null" : output.string() + ".stderr";
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int in = open("/dev/null", O_RDONLY);
    if (out < 0 || err < 0 || in < 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    // Closes what the child inherited, such as pipe ends and X connections of the test process.
    // keepFd spares the one descriptor Xvfb needs to report its display number.
    for (int fd = 3; fd < 1024; fd++) {
        if (fd != keepFd) close(fd);
    }
    std::vector<char *> args;
    for (const std::string &arg : argv) args.push_back(const_cast<char *>(arg.c_str()));
    args.push_back(nullptr);
    // Searches PATH, so plain names such as "Xvfb" and "xdotool" work. On success it does not
    // return.
    execvp(args[0], args.data());
    // _exit skips the exit handlers and stdio buffers copied from the parent, which would
    // otherwise run or be flushed twice.
    _exit(127);
}

// Gives -1 if the tool is still running after 10 seconds; the Process destructor then kills it.
// Callers therefore compare with 0.
int RunTool(const std::vector<std::string> &argv, const std::string &display)
{
    Process tool(argv, "", {"DISPLAY=" + display}, "");
    return tool.Wait(10s);
}

void WritePpm(const fs::path &path, const Image &image)
{
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << image.width << " " << image.height << "\n255\n";
    for (const Rgb &p : image.pixels) out << p.r << p.g << p.b;
}

// SIGTERM, unlike SIGKILL, lets Xvfb shut down in order and remove its lock file and socket. The
// wait blocks until it has gone.
void StopServer(pid_t pid)
{
    kill(pid, SIGTERM);
    int raw = 0;
    waitpid(pid, &raw, 0);
}

// mkdtemp fills in the X's in place, hence the writable string. An empty path means failure.
fs::path MakeTempDir(const char *prefix)
{
    std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

}  // namespace

// Writes one line per item, in drawing order, with the text last because it may contain spaces.
// The menu title becomes "C 150 40 255 203 0 ZEMBRIO". Reference also uses the result as its cache
// key, so whatever changes the picture must appear in it.
std::string Describe(const Frame &frame)
{
    std::ostringstream out;
    for (const Item &item : frame) {
        const std::string color = std::to_string(item.color.r) + " " + std::to_string(item.color.g) + " " +
                                  std::to_string(item.color.b);
        if (item.text.empty() && item.width > 0) {
            out << "R " << item.x << " " << item.y << " " << item.width << " " << item.height << " " << color << "\n";
        } else if (item.x == CENTRED) {
            out << "C " << item.y << " " << item.size << " " << color << " " << item.text << "\n";
        } else {
            out << "T " << item.x << " " << item.y << " " << item.size << " " << color << " " << item.text << "\n";
        }
    }
    return out.str();
}

// A file that cannot be opened reads as an empty string.
std::string ReadAll(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Searches the rows from top up to, but not including, bottom. A negative minimum means nothing
// found yet. Rows are visited downwards, so minY is set once and maxY simply overwritten, while x
// starts again on each row and has to be compared.
Extent FindColor(const Image &image, Rgb color, int top, int bottom)
{
    Extent e;
    for (int y = top; y < bottom && y < image.height; y++) {
        for (int x = 0; x < image.width; x++) {
            if (!(image.At(x, y) == color)) continue;
            if (e.minX < 0 || x < e.minX) e.minX = x;
            if (x > e.maxX) e.maxX = x;
            if (e.minY < 0) e.minY = y;
            e.maxY = y;
        }
    }
    return e;
}

// ---- Process ----

Process::Process(const std::vector<std::string> &argv, const fs::path &cwd, const std::vector<std::string> &env,
                 const fs::path &output)
    : pid(Spawn(argv, cwd, env, output))
{
}

// The source is left with pid -1, so its destructor does not kill the process that has just moved.
Process::Process(Process &&other) noexcept : pid(std::exchange(other.pid, -1)), status(other.status) {}

Process &Process::operator=(Process &&other) noexcept
{
    if (this != &other) {
        // Ends the process held so far; overwriting its pid would leave it running with no owner.
        Kill();
        pid = std::exchange(other.pid, -1);
        status = other.status;
    }
    return *this;
}

Process::~Process() { Kill(); }

// Wait must come first: it reaps a child that has ended and sets pid to -1, which the second test
// then sees.
bool Process::Running() { return Wait(0ms) == -1 && pid > 0; }

// Gives the exit status, 128 plus the signal number for a killed process (SIGKILL, 9, gives 137),
// or -1 if the time runs out. A timeout of zero checks exactly once.
int Process::Wait(std::chrono::milliseconds timeout)
{
    if (pid <= 0) return status;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int raw = 0;
        if (waitpid(pid, &raw, WNOHANG) == pid) {
            status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            // Once reaped, the number may be given to another process, so it must not be waited
            // for or signalled again. Later calls return the stored status.
            pid = -1;
            return status;
        }
        if (std::chrono::steady_clock::now() >= deadline) return -1;
        std::this_thread::sleep_for(10ms);
    }
}

void Process::Kill()
{
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    // Reaps the child, which would otherwise stay as a zombie.
    Wait(5s);
}

// ---- XServer ----

XServer::XServer()
{
    int fds[2];
    // With -displayfd Xvfb picks a free display number itself and writes it, followed by a
    // newline, to this pipe once it is ready. Test programs running side by side thus get
    // different displays.
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    // -noreset: by default the server resets when its last client leaves,
    // dropping the settings below and refusing whoever connects meanwhile.
    const pid_t pid = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-nolisten", "tcp", "-noreset", "-screen",
                             "0", "800x600x24"},
                            "", {}, "", fds[1]);
    // With the parent's copy of the write end open, a server that died at start would never give
    // end of file, and the loop below would wait out its 10 seconds.
    close(fds[1]);
    std::string number;
    pollfd p = {fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
        StopServer(pid);
        throw std::runtime_error("Xvfb did not start");
    }
    name = ":" + number;
    // A key held down through a slow frame must not type twice.
    Display *display = XOpenDisplay(name.c_str());
    // A constructor that throws gets no destructor call, so the server has to be stopped by hand
    // here, as above.
    if (display == nullptr) {
        StopServer(pid);
        throw std::runtime_error("cannot open Xvfb's display " + name);
    }
    XAutoRepeatOff(display);
    XCloseDisplay(display);
    xvfbPid = pid;
}

XServer::~XServer()
{
    if (xvfbPid > 0) StopServer(xvfbPid);
}

// Opens a connection of its own for each picture. If that or XGetImage fails, the Image comes back
// without pixels, which is why ExpectFrame checks the width before comparing them.
Image XServer::Capture() const
{
    Image image;
    Display *display = XOpenDisplay(name.c_str());
    if (display == nullptr) return image;
    // Reading the root window includes the windows shown on it, so this is the whole screen as a
    // player sees it.
    XImage *x = XGetImage(display, DefaultRootWindow(display), 0, 0, 800, 600, AllPlanes, ZPixmap);
    if (x != nullptr) {
        image.width = 800;
        image.height = 600;
        image.pixels.resize(800 * 600);
        for (int y = 0; y < 600; y++) {
            for (int px = 0; px < 800; px++) {
                const unsigned long v = XGetPixel(x, px, y);
                // The shifts rely on the 24-bit screen chosen in the constructor, with red in bits
                // 16 to 23, green in 8 to 15 and blue in 0 to 7: 0xFFCB00 becomes 255, 203, 0.
                image.pixels[static_cast<size_t>(y * 800 + px)] = {static_cast<uint8_t>((v & x->red_mask) >> 16),
                                                                   static_cast<uint8_t>((v & x->green_mask) >> 8),
                                                                   static_cast<uint8_t>(v & x->blue_mask)};
            }
        }
        XDestroyImage(x);
    }
    XCloseDisplay(display);
    return image;
}

bool XServer::SendKey(const char *action, const std::string &key) const
{
    return RunTool({"xdotool", action, key}, name) == 0;
}

void XServer::Tap(const std::string &key) const
{
    EXPECT_TRUE(SendKey("keydown", key)) << "xdotool keydown " << key;
    // More than three frames at 60 a second, so the game polls the key while it is down.
    std::this_thread::sleep_for(60ms);
    EXPECT_TRUE(SendKey("keyup", key)) << "xdotool keyup " << key;
    // A gap after the release, so that the next press lands in a later frame.
    std::this_thread::sleep_for(40ms);
}

void XServer::TapEach(const std::vector<std::string> &keys) const
{
    for (const std::string &key : keys) Tap(key);
}

// Asks the window to close as a window manager's close button does, so the program can leave its
// loop and clean up, unlike with Kill.
void XServer::RequestClose(const std::string &title) const
{
    Display *display = XOpenDisplay(name.c_str());
    ASSERT_NE(display, nullptr);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    // Looks only at direct children of the root. That is enough here, as no window manager runs to
    // wrap the game's window in a frame.
    XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
    bool sent = false;
    for (unsigned i = 0; i < count; i++) {
        char *windowName = nullptr;
        if (XFetchName(display, children[i], &windowName) && windowName != nullptr) {
            if (title == windowName) {
                XEvent event = {};
                event.xclient.type = ClientMessage;
                event.xclient.window = children[i];
                event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
                event.xclient.format = 32;
                event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
                event.xclient.data.l[1] = CurrentTime;
                XSendEvent(display, children[i], False, NoEventMask, &event);
                sent = true;
            }
            XFree(windowName);
        }
    }
    if (children) XFree(children);
    XSync(display, False);
    XCloseDisplay(display);
    EXPECT_TRUE(sent) << "no window titled " << title;
}

// Draws each distinct frame once per test process. The server starts on the first call and is
// shared by the later ones.
Image Reference(const Frame &frame)
{
    static XServer server;
    static std::map<std::string, Image> references;
    const std::string description = Describe(frame);
    if (auto found = references.find(description); found != references.end()) return found->second;

    const fs::path dir = MakeTempDir("zembrio-reference-");
    std::ofstream(dir / "frame.txt") << description;
    Process drawer({REFERENCE_BINARY, (dir / "frame.txt").string(), (dir / "ready").string()}, dir,
                   {"DISPLAY=" + server.Name()}, dir / "out.txt");
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    // The reference program is given this path, and the file's appearance is the signal that the
    // picture can be captured.
    while (!fs::exists(dir / "ready") && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
    }
    Image image = server.Capture();
    drawer.Kill();
    fs::remove_all(dir);
    references[description] = image;
    return image;
}

// ---- Game ----

Game::Game(XServer &server, const std::string &saved, const std::vector<std::string> &env,
           const std::vector<std::string> &wrapper)
    : x(server), dir(MakeTempDir("zembrio-e2e-"))
{
    if (saved != "<none>") std::ofstream(dir / "save.txt", std::ios::binary) << saved;
    Restart(env, wrapper);
}

// The directory stays, so a restarted game finds the save.txt its predecessor left.
void Game::Restart(const std::vector<std::string> &env, const std::vector<std::string> &wrapper)
{
    // The old game goes first, so that two games never share the display and the save file.
    process.Kill();
    std::vector<std::string> fullEnv = {"DISPLAY=" + x.Name()};
    fullEnv.insert(fullEnv.end(), env.begin(), env.end());
    // The output goes beside the directory, so that the game's own files are all it holds.
    std::vector<std::string> argv;
    for (std::string arg : wrapper) {
        // Lets a wrapper name paths that are known only now; only the first "{dir}" in each
        // argument is replaced.
        if (const size_t at = arg.find("{dir}"); at != std::string::npos) arg.replace(at, 5, dir.string());
        argv.push_back(arg);
    }
    // The game comes after the wrapper's words, so the wrapper receives it as the command to run.
    argv.push_back(GameBinary());
    process = Process(argv, dir, fullEnv, dir.string() + ".out");
}

Game::~Game()
{
    // Ended before its directory is removed, so it cannot write there meanwhile. Removing a file
    // below that was never made does nothing.
    process.Kill();
    fs::remove_all(dir);
    fs::remove(dir.string() + ".out");
    fs::remove(dir.string() + ".out.stderr");
    fs::remove(dir.string() + ".trace");
}

std::string Game::Saved() const
{
    return fs::exists(dir / "save.txt") ? ReadAll(dir / "save.txt") : "<none>";
}

std::vector<std::string> Game::Files() const
{
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    // Directory order is unspecified; sorting lets a test compare with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

std::string Game::Output() const
{
    return ReadAll(dir.string() + ".out") + ReadAll(dir.string() + ".out.stderr");
}

// Polls for up to 10 seconds, because the frame may still be on its way, and passes at the first
// exact match. Only on a timeout does it count the differing pixels and save both pictures.
void Game::ExpectFrame(const Frame &frame, const char *what)
{
    const Image expected = Reference(frame);
    ASSERT_EQ(expected.width, 800) << "the reference drawing of " << what;
    Image shown;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    do {
        shown = x.Capture();
        if (shown == expected) return;
        std::this_thread::sleep_for(30ms);
    } while (std::chrono::steady_clock::now() < deadline);

    int differing = 0, firstX = -1, firstY = -1;
    // Without a full-size capture there are no pixels to compare; the failure then reports 0
    // differing and (-1, -1).
    for (int y = 0; y < 600 && shown.width == 800; y++) {
        for (int px = 0; px < 800; px++) {
            if (shown.At(px, y) == expected.At(px, y)) continue;
            if (differing++ == 0) firstX = px, firstY = y;
        }
    }
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    const fs::path artifacts = fs::path(E2E_ARTIFACTS) / (std::string(test->test_suite_name()) + "." + test->name());
    fs::create_directories(artifacts);
    WritePpm(artifacts / (std::string(what) + ".shown.ppm"), shown);
    WritePpm(artifacts / (std::string(what) + ".expected.ppm"), expected);
    ADD_FAILURE() << what << ": the screen never matched; " << differing << " pixels differ, the first at ("
                  << firstX << ", " << firstY << "); pictures in " << artifacts
                  << (process.Running() ? "" : "\nthe game has ended; its output:\n" + Output());
}

// Holds the key until the screen differs from the picture taken before the press, the game ends or
// the time runs out, so a slow frame cannot miss it. Returns whether a change was seen; a key the
// game ignores, such as a fourth digit, costs the whole timeout and gives false.
bool Game::Press(const std::string &key, std::chrono::milliseconds timeout)
{
    if (!process.Running()) return false;
    const Image before = x.Capture();
    // xdotool fails when the window goes while it looks for the focus.
    const bool down = x.SendKey("keydown", key);
    EXPECT_TRUE(down || !process.Running()) << "xdotool keydown " << key;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    bool changed = false;
    while (down && !changed && process.Running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
        changed = !(x.Capture() == before);
    }
    const bool up = x.SendKey("keyup", key);
    EXPECT_TRUE(up || !process.Running()) << "xdotool keyup " << key;
    return changed;
}

void Game::PressEach(const std::vector<std::string> &keys)
{
    for (const std::string &key : keys) Press(key);
}

void Game::Type(const std::string &digits)
{
    for (char digit : digits) Press(std::string(1, digit));
}

void Game::WaitForWindow()
{
    // The root window is black until the game's background covers it.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (process.Running() && std::chrono::steady_clock::now() < deadline &&
           FindColor(x.Capture(), {24, 24, 24}, 0, 1).Empty()) {
        std::this_thread::sleep_for(30ms);
    }
}

// Repeats the game's own draws, one for each StartGame or StartNextRound after srand. It holds
// only while the game calls rand nowhere else and both use the same C library.
std::vector<int> SecretsFor(long seed, int count)
{
    srand(static_cast<unsigned>(seed));
    std::vector<int> secrets;
    for (int i = 0; i < count; i++) secrets.push_back(rand() % 100 + 1);
    return secrets;
}

// The environment variable wins over the path built in, so the same tests can run against another
// binary.
std::string GameBinary()
{
    const char *overridden = getenv("ZEMBRIO_BINARY");
    return overridden ? overridden : ZEMBRIO_BINARY;
}

// Environment for a game whose srand seed is FIXED_TIME; SecretsFor with that seed then lists its
// secrets.
std::vector<std::string> FixedTime()
{
    return {"LD_PRELOAD=" FIXED_TIME_LIBRARY, "ZEMBRIO_FIXED_TIME=" + std::to_string(FIXED_TIME)};
}

}  // namespace e2e
