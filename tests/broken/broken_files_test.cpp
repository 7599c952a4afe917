// Every kind of sound file that cannot be opened, at each kind of place the
// game opens one. The replay driver runs in a scratch folder holding a
// doctored copy of snd/: a file of start-up (an effect, the victory tune)
// gives its error and the program ends; broken background pieces give an
// error at each new game and the game goes on without music. Never a crash
// (the driver's exit status, sanitizers included) and never a hang.
//
// An unreadable file means nothing to root, so that case runs the driver as
// nobody, who may not be able to enter the checkout (a clone in root's home
// or in a private temporary folder): such a run takes everything it reads
// along into the scratch folder, and enters it by a relative path.

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "sound/effects.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// What the doctoring did: false when this machine cannot make that kind of file.
using Doctor = bool (*)(const fs::path& file);

struct Breakage {
    const char* name;
    Doctor doctor;
    const char* says;          // the media layer's text, in the error
    bool asOtherUser = false;  // root reads any file, so run the driver as nobody
};

bool removed(const fs::path& f) {
    return fs::remove(f);
}
bool fifo(const fs::path& f) {
    return fs::remove(f) && ::mkfifo(f.c_str(), 0644) == 0;
}
bool linkTo(const fs::path& f, const char* target) {
    fs::remove(f);
    fs::create_symlink(target, f);
    return true;
}
bool linkToZero(const fs::path& f) {
    return linkTo(f, "/dev/zero");
}
bool linkToUrandom(const fs::path& f) {
    return linkTo(f, "/dev/urandom");
}
bool danglingLink(const fs::path& f) {
    return linkTo(f, "nowhere/at/all");
}
bool device(const fs::path& f) {
    // The same device as /dev/null; a container may forbid making one.
    return fs::remove(f) && ::mknod(f.c_str(), S_IFCHR | 0644, makedev(1, 3)) == 0;
}
bool folder(const fs::path& f) {
    return fs::remove(f) && fs::create_directory(f);
}
bool sparseGigabytes(const fs::path& f) {
    fs::resize_file(f, 6ull << 30);
    return true;
}
bool unreadable(const fs::path& f) {
    fs::permissions(f, fs::perms::none);
    return true;
}

const Breakage kBreakages[] = {
    {"missing", removed, "No such file or directory"},
    {"fifo", fifo, "not a regular file"},
    {"linkToDevZero", linkToZero, "not a regular file"},
    {"linkToDevUrandom", linkToUrandom, "not a regular file"},
    {"device", device, "not a regular file"},
    {"folder", folder, "it is a folder, not a file"},
    {"sparseGigabytes", sparseGigabytes, "too large"},
    {"unreadable", unreadable, "Permission denied", true},
    {"danglingLink", danglingLink, "No such file or directory"},
};

enum class Place { startUpEffect, victoryTune, backgroundPieces };

// The file of an entry of the table of effects, in snd/.
std::string effectFile(std::size_t entry) {
    return std::string(sound::baseName(sound::kEffectFiles[entry].file));
}

struct DriverRun {
    bool hung = false;
    int status = -1;
    std::string out, err;
};

std::string readText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A scratch folder (readable by everyone) holding a copy of snd/; removed on
// the way out.
class Scratch {
public:
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "km-broken-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data());
        fs::permissions(root_, fs::perms::owner_all | kEveryoneEnters);
        fs::copy(KM_SND_DIR, root_ / "snd");
        // A clone made under a strict umask must not keep nobody out of the copy.
        for (const auto& entry : fs::recursive_directory_iterator(root_ / "snd"))
            fs::permissions(entry.path(),
                            entry.is_directory() ? kEveryoneEnters : fs::perms::others_read,
                            fs::perm_options::add | fs::perm_options::nofollow);
        fs::permissions(root_ / "snd", kEveryoneEnters, fs::perm_options::add);
    }
    ~Scratch() { fs::remove_all(root_); }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    fs::path snd(const std::string& name) const { return root_ / "snd" / name; }
    const fs::path& root() const { return root_; }

    // Runs the driver on script in this folder, for at most two minutes.
    DriverRun replay(const std::string& script, bool asOtherUser) const {
        std::ofstream(root_ / "script.replay") << script;
        std::string driver = KM_REPLAY;
        std::vector<std::string> environment;
        for (char** variable = environ; *variable; ++variable) environment.emplace_back(*variable);
        if (asOtherUser) {
            driver = "./kestrel-mazes-replay";
            fs::copy_file(KM_REPLAY, root_ / driver, fs::copy_options::overwrite_existing);
            fs::permissions(root_ / driver, fs::perms::owner_all | kEveryoneEnters);
            for (std::string& variable : environment) bringSuppressionsAlong(variable);
        }
        std::vector<char*> envp;
        for (std::string& variable : environment) envp.push_back(variable.data());
        envp.push_back(nullptr);

        const pid_t child = ::fork();
        if (child == 0) {
            // Entered as ourselves: nobody need not reach the folder by its path.
            if (::chdir(root_.c_str()) != 0) ::_exit(126);
            const int out = ::open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = ::open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(out, 1);
            ::dup2(err, 2);
            if (asOtherUser &&
                (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
                ::_exit(125);
            ::execle(driver.c_str(), driver.c_str(), "script.replay", static_cast<char*>(nullptr),
                     envp.data());
            ::_exit(127);
        }
        DriverRun run;
        const auto deadline = std::chrono::steady_clock::now() + 120s;
        int status = 0;
        while (::waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                run.hung = true;
                break;
            }
            std::this_thread::sleep_for(20ms);
        }
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        run.out = readText(root_ / "stdout.txt");
        run.err = readText(root_ / "stderr.txt");
        return run;
    }

private:
    static constexpr fs::perms kEveryoneEnters = fs::perms::group_read | fs::perms::group_exec |
                                                 fs::perms::others_read | fs::perms::others_exec;

    // The sanitizer build names its suppression files in the checkout
    // (NAME_OPTIONS=...:suppressions=PATH:...); a sanitizer that cannot read
    // one ends the program. Copies them here, named relative to this folder.
    void bringSuppressionsAlong(std::string& variable) const {
        const std::size_t equals = variable.find('=');
        if (equals == std::string::npos || !variable.substr(0, equals).ends_with("SAN_OPTIONS"))
            return;
        const std::string key = "suppressions=";
        for (std::size_t at = equals + 1; (at = variable.find(key, at)) != std::string::npos;) {
            const char before = variable[at - 1];
            at += key.size();
            if (before != '=' && before != ':' && before != ' ') continue;
            const std::size_t stop = std::min(variable.find_first_of(": ", at), variable.size());
            const fs::path original = variable.substr(at, stop - at);
            const std::string copy = variable.substr(0, equals) + ".supp";
            fs::copy_file(original, root_ / copy, fs::copy_options::overwrite_existing);
            fs::permissions(root_ / copy, fs::perms::others_read, fs::perm_options::add);
            variable.replace(at, stop - at, copy);
        }
    }

    fs::path root_;
};

// Actions after the start, all of which must do nothing once a start-up
// file has stopped the program.
constexpr const char* kStartUpScript =
    "clock 1000\nstart\nkey left\ntick rules 3\ntick music 2\nmenu game.another\ndump\n";

// Expects exactly one error, for file, then only the state block: the
// program ended without going on, and the driver with status 1, where the
// game would have ended.
void expectStartUpEnded(const DriverRun& run, const std::string& file, const Breakage& b) {
    ASSERT_FALSE(run.hung);
    ASSERT_EQ(run.status, 1) << run.err;
    const auto out = lines(run.out);
    std::size_t at = 0;
    while (at < out.size() && !out[at].starts_with("error ")) ++at;
    ASSERT_LT(at, out.size()) << run.out;
    EXPECT_TRUE(contains(out[at], "\"snd/" + file + "\": ")) << out[at];
    EXPECT_TRUE(contains(out[at], b.says)) << out[at];
    ASSERT_LT(at + 1, out.size());
    EXPECT_EQ(out[at + 1], "grid") << "something ran after the error:\n" << run.out;
    EXPECT_TRUE(contains(run.out, " ended=1\n")) << run.out;
    EXPECT_TRUE(contains(run.out, "\nwindows -\n")) << run.out;
}

class BrokenSoundFile : public ::testing::TestWithParam<std::tuple<int, Place>> {};

std::string caseName(const ::testing::TestParamInfo<std::tuple<int, Place>>& info) {
    const char* places[] = {"startUpEffect", "victoryTune", "backgroundPieces"};
    return std::string(kBreakages[std::get<0>(info.param)].name) + "_" +
           places[int(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenSoundFile,
                         ::testing::Combine(::testing::Range(0, int(std::size(kBreakages))),
                                            ::testing::Values(Place::startUpEffect,
                                                              Place::victoryTune,
                                                              Place::backgroundPieces)),
                         caseName);

TEST_P(BrokenSoundFile, isReportedAndNeverCrashesOrHangs) {
    const auto [index, place] = GetParam();
    const Breakage& b = kBreakages[index];
    // Root reads any file: that case runs the driver as nobody.
    const bool asNobody = b.asOtherUser && ::geteuid() == 0;
    Scratch scratch;

    if (place != Place::backgroundPieces) {
        // Each kind breaks another effect, so that all of the main window's are covered.
        const std::string file = effectFile(place == Place::victoryTune
                                                ? sound::kVictoryTune
                                                : std::size_t(index) % sound::kMainWindowEffects);
        if (!b.doctor(scratch.snd(file))) GTEST_SKIP() << "cannot make that kind of file here";
        const DriverRun run = scratch.replay(kStartUpScript, asNobody);
        expectStartUpEnded(run, file, b);
        return;
    }

    for (const char* piece : {"1.mid", "2.mid", "3.mid"})
        if (!b.doctor(scratch.snd(piece))) GTEST_SKIP() << "cannot make that kind of file here";
    // Two new games, each reporting its piece once; the music loop and the
    // Music switch on a player with nothing open raise nothing more; the
    // hero still moves.
    const DriverRun run = scratch.replay(
        "clock 1000\nstart\nkey left\ntick rules\ntick music 3\nmenu game.another\nkey left\n"
        "tick rules\ntick music 2\nmenu options.music\nmenu options.music\ntick music\ndump\n",
        asNobody);
    ASSERT_FALSE(run.hung);
    ASSERT_EQ(run.status, 0) << run.err;
    int errors = 0;
    for (const std::string& line : lines(run.out)) {
        if (!line.starts_with("error ")) continue;
        ++errors;
        EXPECT_TRUE(contains(line, ".mid\": ") && contains(line, b.says)) << line;
    }
    EXPECT_EQ(errors, 2) << run.out;
    for (const char* state : {"\nhero row=20 col=29 ", " ended=0\n", "\nmain enabled=1 ",
                              "\nwindows -\n", " playing=0\n"})
        EXPECT_TRUE(contains(run.out, state)) << state << " not in:\n" << run.out;
}

// A file where the folder should be: every name under it fails, the first
// effect opened ends the start-up.
TEST(BrokenSoundFolder, sndIsAFile) {
    Scratch scratch;
    fs::remove_all(scratch.root() / "snd");
    std::ofstream(scratch.root() / "snd") << "not a folder\n";
    const Breakage b{"sndIsAFile", nullptr, "Not a directory"};
    expectStartUpEnded(scratch.replay(kStartUpScript, false), effectFile(0), b);
}

TEST(BrokenSoundFolder, sndIsMissing) {
    Scratch scratch;
    fs::remove_all(scratch.root() / "snd");
    const Breakage b{"sndIsMissing", nullptr, "No such file or directory"};
    expectStartUpEnded(scratch.replay(kStartUpScript, false), effectFile(0), b);
}

}  // namespace
