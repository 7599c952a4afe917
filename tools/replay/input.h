#pragma once
// Reading a script: from a file named on the command line, or standard input
// when there is none or it is "-". Only a regular file or a pipe is read, and
// never more than one byte past the largest script, which the reader then
// refuses at its line. Reading never throws.

#include <string>

namespace replay {

struct ScriptText {
    std::string text;
    std::string name;    // the file's name, or "standard input"
    std::string reason;  // why it could not be read; empty when it was
};

ScriptText readScriptText(const char* file);  // null or "-": standard input

}  // namespace replay
