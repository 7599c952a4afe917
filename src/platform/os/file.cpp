#include "platform/os/file.h"

namespace platform::os {

std::string sizeRefusal(std::int64_t size, std::int64_t maxBytes) {
    if (size == 0) return "the file is empty";
    if (size > maxBytes)
        return "the file is too large (" + std::to_string(size) + " bytes, at most " +
               std::to_string(maxBytes >> 20) + " MiB)";
    return {};
}

}  // namespace platform::os
