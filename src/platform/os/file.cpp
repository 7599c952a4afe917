#include "platform/os/file.h"

#ifndef KM_DATA_FROM_PROGRAM
#define KM_DATA_FROM_PROGRAM ""
#endif

namespace platform::os {

std::string soundPath(const std::string& name) {
    const std::string path = nativePath(name);
    const std::size_t slash = name.find('\\');
    // Only a relative name that starts with a folder ("snd\Gun.wav"); never an
    // absolute one such as a pipe's "\\.\pipe\name", "C:\x" or "/x".
    const bool relative =
        slash != std::string::npos && slash > 0 && name[0] != '/' && name.find(':') > slash;
    if (!relative || isFolder(path.substr(0, slash))) return path;
    const std::string program = programFolder();
    if (program.empty()) return path;
    const std::string data = std::string(KM_DATA_FROM_PROGRAM);
    for (const std::string& folder : {data.empty() ? std::string() : program + '/' + data, program})
        if (!folder.empty() && isFolder(folder + '/' + path.substr(0, slash)))
            return folder + '/' + path;
    return path;
}

std::string sizeRefusal(std::int64_t size, std::int64_t maxBytes) {
    if (size == 0) return "the file is empty";
    if (size > maxBytes)
        return "the file is too large (" + std::to_string(size) + " bytes, at most " +
               std::to_string(maxBytes >> 20) + " MiB)";
    return {};
}

}  // namespace platform::os
