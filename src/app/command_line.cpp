#include "app/command_line.h"

#include <string_view>

namespace ardow {

const char* const kProgramVersion = ARDOW_VERSION;

CommandLine ParseCommandLine(int argc, char** argv) {
    CommandLine c;
    for (int i = 1; i < argc && c.error.empty(); ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            c.help = true;
        } else if (arg == "--version") {
            c.version = true;
        } else if (arg == "--data-dir") {
            if (i + 1 >= argc || std::string_view(argv[i + 1]).empty())
                c.error = "missing folder after --data-dir";
            else
                c.dataDir = argv[++i];
        } else if (arg.rfind("--data-dir=", 0) == 0) {
            if (arg.size() == 11) c.error = "missing folder after --data-dir";
            else c.dataDir = std::string(arg.substr(11));
        } else if (arg.size() > 1 && arg[0] == '-') {
            c.error = "unknown option " + std::string(arg);
        } else {
            c.error = "unexpected argument " + std::string(arg);
        }
    }
    return c;
}

std::string ProgramUsage() {
    return "usage: ardow [--data-dir DIR] [--help] [--version]\n"
           "Ardo Night Tutor: star charts, the Moon and five quizzes on the night sky.\n"
           "\n"
           "  --data-dir DIR  keep the settings in DIR and read the data files from it first\n"
           "                  (default: the current directory when it holds every catalogue\n"
           "                  and list, else $XDG_CONFIG_HOME/ardow, or ~/.config/ardow)\n"
           "  --help          show this help and exit\n"
           "  --version       show the version and exit\n";
}

}  // namespace ardow
