#pragma once
// The command line of `ardow`: --data-dir DIR, --help, --version.
#include <optional>
#include <string>

namespace ardow {

extern const char* const kProgramVersion;

struct CommandLine {
    bool help = false, version = false;
    std::optional<std::string> dataDir;
    std::string error;  // one line naming what is wrong; empty when all is well
};

CommandLine ParseCommandLine(int argc, char** argv);
std::string ProgramUsage();

}  // namespace ardow
