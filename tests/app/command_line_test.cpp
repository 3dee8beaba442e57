// ardow's command line: the options it takes and a one-line reason for the rest.
#include <gtest/gtest.h>

#include "app/command_line.h"

namespace ardow {
namespace {

TEST(CommandLine, OptionsAndErrors) {
    struct Case {
        std::vector<std::string> args;
        bool help, version;
        std::optional<std::string> dataDir;
        std::string error;
    };
    const Case cases[] = {
        {{}, false, false, std::nullopt, ""},
        {{"--help"}, true, false, std::nullopt, ""},
        {{"-h"}, true, false, std::nullopt, ""},
        {{"--version"}, false, true, std::nullopt, ""},
        {{"--data-dir", "/x/y"}, false, false, "/x/y", ""},
        {{"--data-dir=/x/y"}, false, false, "/x/y", ""},
        {{"--data-dir"}, false, false, std::nullopt, "missing folder after --data-dir"},
        {{"--data-dir", ""}, false, false, std::nullopt, "missing folder after --data-dir"},
        {{"--data-dir="}, false, false, std::nullopt, "missing folder after --data-dir"},
        {{"--bogus"}, false, false, std::nullopt, "unknown option --bogus"},
        {{"--data-dir", "d", "-x"}, false, false, "d", "unknown option -x"},
        {{"stray"}, false, false, std::nullopt, "unexpected argument stray"},
    };
    for (const Case& c : cases) {
        std::vector<char*> argv{const_cast<char*>("ardow")};
        for (const auto& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
        const CommandLine got = ParseCommandLine(int(argv.size()), argv.data());
        const std::string what = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(got.help, c.help) << what;
        EXPECT_EQ(got.version, c.version) << what;
        EXPECT_EQ(got.dataDir, c.dataDir) << what;
        EXPECT_EQ(got.error, c.error) << what;
    }
    EXPECT_EQ(ProgramUsage().rfind("usage: ardow [--data-dir DIR] [--help] [--version]\n", 0), 0u);
}

}  // namespace
}  // namespace ardow
