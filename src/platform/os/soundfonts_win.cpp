#include <windows.h>

#include "platform/os/soundfonts.h"
#include "platform/os/win_text.h"

namespace platform::os {
namespace {

// The folder of the running program, with its trailing backslash.
std::wstring programFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (n == 0) return {};
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    return path.substr(0, path.find_last_of(L"\\/") + 1);
}

std::wstring environment(const wchar_t* name, const wchar_t* otherwise) {
    std::wstring value(MAX_PATH, L'\0');
    const DWORD n = GetEnvironmentVariableW(name, value.data(), DWORD(value.size()));
    if (n == 0 || n >= value.size()) return otherwise;
    value.resize(n);
    return value;
}

}  // namespace

std::vector<std::string> soundfontPaths() {
    std::vector<std::string> paths;
    // A player puts one beside kestrel-mazes.exe (docs/windows-build.md).
    const std::wstring beside = programFolder();
    if (!beside.empty())
        for (const wchar_t* name : {L"TimGM6mb.sf2", L"FluidR3_GM.sf2", L"default.sf2"})
            paths.push_back(win::utf8(beside + name));
    // Where FluidSynth's Windows builds look by default.
    paths.push_back(
        win::utf8(environment(L"ProgramData", L"C:\\ProgramData") + L"\\soundfonts\\default.sf2"));
    return paths;
}

}  // namespace platform::os
