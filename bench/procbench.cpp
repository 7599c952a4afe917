// km-procbench: whole-process measurements of the game against a bare Qt
// program, run side by side in one run so that the ratios hold on a shared,
// noisy machine. Needs an X server in DISPLAY (bench/run.sh starts Xvfb).
//
//   km-procbench --game EXE --baseline EXE --copy-limit EXE --replay EXE
//                --dir DIR [--runs N] [--idle-seconds S]
//
// Start-up is the time from fork to the program's first drawing into a
// mapped top-level window, as the X server's DAMAGE extension reports it;
// the server's own fill of a window's background as it maps, which comes
// with the map before the program has drawn anything, does not count. Idle
// cost is the CPU time of all threads over S seconds of wall time, a few
// seconds after start-up. Peak memory is VmHWM at the end of an idle run.

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Env = std::vector<std::pair<std::string, std::string>>;

std::int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void sleepSeconds(double s) {
    std::this_thread::sleep_for(std::chrono::duration<double>(s));
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// --- Processes ---------------------------------------------------------------

struct Program {
    std::vector<std::string> argv;
    Env env;
    std::string dir;
    std::string stdinFile;  // empty: /dev/null
};

pid_t spawn(const Program& p) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    if (!p.dir.empty() && chdir(p.dir.c_str()) != 0) _exit(127);
    for (const auto& [name, value] : p.env) setenv(name.c_str(), value.c_str(), 1);
    const int in = open(p.stdinFile.empty() ? "/dev/null" : p.stdinFile.c_str(), O_RDONLY);
    const int out = open("/dev/null", O_WRONLY);
    dup2(in, 0);
    dup2(out, 1);
    dup2(out, 2);
    std::vector<char*> args;
    for (const std::string& a : p.argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
}

// Ends a child we started and reaps it; its peak RSS in kB.
long finish(pid_t pid) {
    kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return usage.ru_maxrss;
}

// utime + stime of a /proc stat file, in clock ticks.
long statTicks(const std::string& path) {
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');  // the name may hold spaces
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::atol(field.c_str());
        if (i == 15) stime = std::atol(field.c_str());
    }
    return utime + stime;
}

// CPU time of every thread of the process, in seconds: the live threads to
// the nanosecond, those that have ended (the sound device's, when it rests)
// to the clock tick, as the process's own total keeps them.
double cpuSeconds(pid_t pid) {
    const std::string proc = "/proc/" + std::to_string(pid);
    const std::string tasks = proc + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir) return 0;
    double live = 0;
    long liveTicks = 0;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        const std::string task = tasks + '/' + entry->d_name;
        std::ifstream stat(task + "/schedstat");
        double ns = 0;
        if (stat >> ns) live += ns / 1e9;
        liveTicks += statTicks(task + "/stat");
    }
    closedir(dir);
    const long ended = std::max(0L, statTicks(proc + "/stat") - liveTicks);
    return live + double(ended) / double(sysconf(_SC_CLK_TCK));
}

long statusKb(pid_t pid, const char* field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::size_t n = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, n, field) == 0) return std::atol(line.c_str() + n + 1);
    return 0;
}

// --- The X server ---------------------------------------------------------

int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

// Watches the top-level windows of the display: the first drawing into one
// that is mapped is the moment a program's window is shown and painted.
class XWatch {
public:
    XWatch() {
        display_ = XOpenDisplay(nullptr);
        if (!display_) return;
        XSetErrorHandler(ignoreXError);
        int error = 0;
        if (!XDamageQueryExtension(display_, &damageEvent_, &error)) {
            XCloseDisplay(display_);
            display_ = nullptr;
            return;
        }
        XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
        XSync(display_, True);
    }
    ~XWatch() {
        if (display_) XCloseDisplay(display_);
    }
    bool ok() const { return display_ != nullptr; }

    // Seconds from startNs to the first paint; negative on timeout.
    double waitPainted(std::int64_t startNs, double timeoutSeconds) {
        const std::int64_t deadline = startNs + std::int64_t(timeoutSeconds * 1e9);
        std::set<Window> mapped;
        // Damage that comes in the same read as its window's map is the
        // server's fill of the background, before the program has seen its
        // first expose: it is cleared and the next damage waited for. Should
        // none follow within half a second, that one was the paint after all.
        std::int64_t fillAt = 0;
        for (;;) {
            std::set<Window> mappedNow;
            while (XPending(display_)) {
                XEvent event;
                XNextEvent(display_, &event);
                if (event.type == CreateNotify) {
                    // Watched from its creation, before anything can be drawn into it.
                    XDamageCreate(display_, event.xcreatewindow.window, XDamageReportNonEmpty);
                    XFlush(display_);
                } else if (event.type == MapNotify) {
                    mapped.insert(event.xmap.window);
                    mappedNow.insert(event.xmap.window);
                } else if (event.type == damageEvent_ + XDamageNotify) {
                    const auto& damage = reinterpret_cast<XDamageNotifyEvent&>(event);
                    if (!mapped.count(damage.drawable)) continue;
                    const std::int64_t at = nowNs();
                    if (mappedNow.count(damage.drawable) && fillAt == 0) {
                        fillAt = at;
                        XDamageSubtract(display_, damage.damage, None, None);
                        XFlush(display_);
                        continue;
                    }
                    drain();
                    return double(at - startNs) / 1e9;
                }
            }
            if (fillAt != 0 && nowNs() - fillAt > 500'000'000) {
                drain();
                return double(fillAt - startNs) / 1e9;
            }
            const std::int64_t left = deadline - nowNs();
            if (left <= 0) return -1;
            pollfd fd{ConnectionNumber(display_), POLLIN, 0};
            poll(&fd, 1, int(std::min<std::int64_t>(left / 1'000'000 + 1, 100)));
        }
    }

    // Forgets what is queued (damage of the window just measured).
    void drain() { XSync(display_, True); }

private:
    Display* display_ = nullptr;
    int damageEvent_ = 0;
};

// --- Measurements -----------------------------------------------------------

struct Options {
    std::string game, baseline, copyLimit, replay, dir;
    int runs = 5;
    double idleSeconds = 20;
    double settleSeconds = 3;
};

struct Sample {
    double startup = -1;  // s
    double cpu = 0;       // s over the idle window
    double peakKb = 0;
};

XWatch* screen = nullptr;

// Starts the program, waits for its first paint (a program without a window:
// for nothing); optionally lets it settle, runs `before` (keys to send), and
// measures the CPU time over the idle window.
Sample measure(const Program& p, bool idle, const std::string& before = {},
               const Options* o = nullptr, bool windowed = true) {
    Sample s;
    screen->drain();
    const std::int64_t start = nowNs();
    const pid_t pid = spawn(p);
    s.startup = windowed ? screen->waitPainted(start, 20) : 0;
    if (idle && s.startup >= 0) {
        sleepSeconds(o->settleSeconds);
        if (!before.empty()) {
            if (std::system(before.c_str()) != 0)
                std::fprintf(stderr, "failed: %s\n", before.c_str());
            sleepSeconds(1);
        }
        const double cpu0 = cpuSeconds(pid);
        sleepSeconds(o->idleSeconds);
        s.cpu = cpuSeconds(pid) - cpu0;
        s.peakKb = double(statusKb(pid, "VmHWM:"));
    }
    finish(pid);
    screen->drain();
    return s;
}

// Peak RSS of a replay script run to its end, in kB.
double replayPeakKb(const Options& o, int newGames) {
    // The start runs the first new game; F2 runs each further one.
    char path[] = "/tmp/km-procbench-XXXXXX";
    const int fd = mkstemp(path);
    std::string script = "clock 1000\nstart\n";
    for (int i = 1; i < newGames; ++i) script += "key f2\n";
    script += "dump\n";
    if (write(fd, script.data(), script.size()) != ssize_t(script.size())) return 0;
    close(fd);
    Program p{{o.replay, path}, {{"SDL_AUDIODRIVER", "dummy"}}, o.dir, {}};
    const pid_t pid = spawn(p);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    unlink(path);
    return double(usage.ru_maxrss);
}

struct Row {
    std::string what, base, game, ratio, goal;
};
std::vector<Row> rows;

std::string fmt(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

void printTable() {
    auto line = [](const Row& r) {
        std::printf("| %-46s | %10s | %10s | %9s | %-9s |\n", r.what.c_str(), r.base.c_str(),
                    r.game.c_str(), r.ratio.c_str(), r.goal.c_str());
    };
    line({"What", "Baseline", "Game", "Ratio", "Goal"});
    line({"---", "---", "---", "---", "---"});
    for (const Row& r : rows) line(r);
}

const Env kDummyAudio = {{"SDL_AUDIODRIVER", "dummy"}};

void measureStartup(const Options& o) {
    const Program bare{{o.baseline}, {}, o.dir, {}};
    const Program bareMenu{{o.baseline, "--menu"}, {}, o.dir, {}};
    const Program game{{o.game}, {}, o.dir, {}};
    const Program gameDummy{{o.game}, kDummyAudio, o.dir, {}};
    // Interleaved, so that every program meets the same noise.
    std::vector<double> upBare, upMenu, upGame, upDummy;
    for (int i = 0; i < o.runs * 2 + 1; ++i) {
        upBare.push_back(measure(bare, false).startup * 1e3);
        upMenu.push_back(measure(bareMenu, false).startup * 1e3);
        upGame.push_back(measure(game, false).startup * 1e3);
        upDummy.push_back(measure(gameDummy, false).startup * 1e3);
    }
    const double b = median(upBare), m = median(upMenu);
    auto add = [&](const char* what, double base, const std::vector<double>& v, const char* goal) {
        const double g = median(v);
        rows.push_back(
            {what, fmt("%.1f ms", base), fmt("%.1f ms", g), fmt("%.2f", g / base), goal});
    };
    add("First paint: menu+status window (base: widget)", b, upMenu, "-");
    add("First paint, no sound card (base: menu+status)", m, upGame, "<= 1.1");
    add("First paint, SDL dummy (base: menu+status)", m, upDummy, "<= 1.1");
    add("First paint, no sound card (base: bare widget)", b, upGame, "-");
}

void measureIdle(const Options& o) {
    const Program bareTimer{{o.baseline, "--timer"}, {}, o.dir, {}};
    const Program game{{o.game}, {}, o.dir, {}};
    const Program gameDummy{{o.game}, kDummyAudio, o.dir, {}};
    Env everyMs = kDummyAudio;
    everyMs.emplace_back("KM_RULES_EVERY_MS", "1");
    const Program gameEveryMs{{o.game}, everyMs, o.dir, {}};
    // Options > DOOM Music, by its mnemonics.
    const std::string musicOff =
        "xdotool search --onlyvisible --name '^Kestrel-Mazes$' windowfocus --sync key --delay 100 "
        "alt+o m";

    const Program bare{{o.baseline}, {}, o.dir, {}};
    const Program copyLimit{{o.copyLimit}, kDummyAudio, o.dir, {}};

    std::vector<double> cpuBare, cpuTimer, cpuCopy, cpuOn, cpuOff, cpuSilent, cpuEveryMs, rssBare,
        rssGame;
    for (int i = 0; i < o.runs; ++i) {
        Sample s = measure(bare, true, {}, &o);
        cpuBare.push_back(s.cpu);
        rssBare.push_back(s.peakKb);
        cpuTimer.push_back(measure(bareTimer, true, {}, &o).cpu);
        cpuCopy.push_back(measure(copyLimit, true, {}, &o, false).cpu);
        s = measure(gameDummy, true, {}, &o);
        cpuOn.push_back(s.cpu);
        rssGame.push_back(s.peakKb);
        cpuOff.push_back(measure(gameDummy, true, musicOff, &o).cpu);
        cpuSilent.push_back(measure(game, true, {}, &o).cpu);
        cpuEveryMs.push_back(measure(gameEveryMs, true, {}, &o).cpu);
    }
    const double scale = 20.0 / o.idleSeconds;  // CPU seconds per 20 s
    // Every idle row: both programs' CPU seconds, and their ratio.
    auto add = [&](const char* what, const std::vector<double>& base, const std::vector<double>& v,
                   const char* goal) {
        const double b = median(base) * scale, g = median(v) * scale;
        // /proc's CPU time of ended threads comes in 10 ms steps: a bare
        // program's may read as nothing.
        rows.push_back(
            {what, fmt("%.4f s", b), fmt("%.4f s", g), b > 0 ? fmt("%.2f", g / b) : "-", goal});
    };
    // The bare widget's idle cost is the noise floor: what any shown window costs.
    add("Idle/20 s, music on, dummy (base: copy-only)", cpuCopy, cpuOn, "<= 1.25");
    add("Idle/20 s, music off, dummy (base: widget)", cpuBare, cpuOff, "noise");
    add("Idle/20 s, no sound card (base: widget)", cpuBare, cpuSilent, "noise");
    add("Idle/20 s, rules every 1 ms (base: 1 ms timer)", cpuTimer, cpuEveryMs, "-");
    const double bRss = median(rssBare) / 1024, gRss = median(rssGame) / 1024;
    rows.push_back({"Peak RSS (game: SDL dummy, music on)", fmt("%.1f MB", bRss),
                    fmt("%.1f MB", gRss), fmt("%+.1f MB", gRss - bRss), "<= +12 MB"});
}

// The longest the game's UI thread goes without a 1 ms timer tick over the
// two seconds after its first paint (KM_STALL_LOG), with no controller.
void measureStalls(const Options& o) {
    const std::string log = "/tmp/km-procbench-stall-" + std::to_string(getpid());
    Env env = kDummyAudio;
    env.emplace_back("KM_STALL_LOG", log);
    const Program game{{o.game}, env, o.dir, {}};
    Options wait = o;
    wait.idleSeconds = 0.1;
    std::vector<double> stalls;
    for (int i = 0; i < o.runs; ++i) {
        unlink(log.c_str());
        measure(game, true, {}, &wait);
        std::ifstream in(log);
        double ms = 0;
        if (in >> ms) stalls.push_back(ms);
    }
    unlink(log.c_str());
    rows.push_back({"Longest UI-thread stall after first paint", "-",
                    stalls.empty() ? "-" : fmt("%.1f ms", median(stalls)), "-", "<= 5 ms"});
}

void measureReplayMemory(const Options& o) {
    const double one = replayPeakKb(o, 1) / 1024;
    const double hundred = replayPeakKb(o, 100) / 1024;
    const double many = replayPeakKb(o, 1000) / 1024;
    rows.push_back({"Replay peak RSS: 1000 new games (base: 1)", fmt("%.1f MB", one),
                    fmt("%.1f MB", many), fmt("%+.2f MB", many - one), "<= +1 MB"});
    // Past the first games' warm-up (caches, the allocator) nothing grows.
    rows.push_back({"Replay peak RSS: 1000 new games (base: 100)", fmt("%.1f MB", hundred),
                    fmt("%.1f MB", many), fmt("%+.2f MB", many - hundred), "-"});
}

}  // namespace

int main(int argc, char* argv[]) {
    Options o;
    std::string only;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const std::string value = argv[i + 1];
        if (key == "--game")
            o.game = value;
        else if (key == "--baseline")
            o.baseline = value;
        else if (key == "--copy-limit")
            o.copyLimit = value;
        else if (key == "--replay")
            o.replay = value;
        else if (key == "--dir")
            o.dir = value;
        else if (key == "--runs")
            o.runs = std::atoi(value.c_str());
        else if (key == "--idle-seconds")
            o.idleSeconds = std::atof(value.c_str());
        else if (key == "--settle-seconds")
            o.settleSeconds = std::atof(value.c_str());
        else if (key == "--only")
            only = value;
    }
    if (o.game.empty() || o.baseline.empty() || o.copyLimit.empty() || o.replay.empty() ||
        o.dir.empty()) {
        std::fputs(
            "usage: km-procbench --game EXE --baseline EXE --copy-limit EXE --replay EXE\n"
            "       --dir DIR\n"
            "       [--runs N] [--idle-seconds S] [--settle-seconds S]\n"
            "       [--only startup|idle|stall|memory]\n",
            stderr);
        return 2;
    }
    XWatch x;
    if (!x.ok()) {
        std::fputs("km-procbench: no X display with the DAMAGE extension\n", stderr);
        return 2;
    }
    screen = &x;

    if (only.empty() || only == "startup") measureStartup(o);
    if (only.empty() || only == "idle") measureIdle(o);
    if (only.empty() || only == "stall") measureStalls(o);
    if (only.empty() || only == "memory") measureReplayMemory(o);
    std::printf("Medians of %d start-ups and %d idle runs of %.0f s each\n\n", o.runs * 2 + 1,
                o.runs, o.idleSeconds);
    printTable();
    return 0;
}
