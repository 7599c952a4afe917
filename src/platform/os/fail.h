#pragma once
// The way the readers give up: the reason put in error, false returned.

#include <string>
#include <utility>

namespace platform::os {

inline bool fail(std::string& error, std::string text) {
    error = std::move(text);
    return false;
}

}  // namespace platform::os
