// The README's ardow-chart commands, read from the README itself and run as
// written from the root of a clone after `make run`'s staging: a copy of the
// tool in build/release/, the data staged in build/run/, a home of its own.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/data_files.h"
#include "support/temp_dir.h"

namespace ardow {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTool = "build/release/ardow-chart";

// Every line of the README's shell blocks that runs the tool from the clone.
std::vector<std::string> ReadmeCommands() {
    std::ifstream readme(fs::path(ARDOW_DATA_DIR).parent_path() / "README.md");
    std::vector<std::string> commands;
    bool inShell = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.rfind("```", 0) == 0) {
            inShell = !inShell && line == "```sh";
            continue;
        }
        if (inShell && line.rfind(std::string(kTool) + " ", 0) == 0) commands.push_back(line);
    }
    return commands;
}

// The file a command writes: the value of its --out.
std::string OutOf(const std::string& command) {
    std::istringstream words(command);
    for (std::string word; words >> word;)
        if (word == "--out" && words >> word) return word;
    return "";
}

TEST(ReadmeCommands, RunAsWrittenFromTheCloneAfterMakeRun) {
    const std::vector<std::string> commands = ReadmeCommands();
    ASSERT_GE(commands.size(), 4u) << "the README's chart and worksheet commands";
    test::ScratchDir scratch;
    const fs::path clone = scratch.path() / "clone", run = clone / "build" / "run";
    fs::create_directories(clone / "build" / "release");
    fs::create_directories(run);
    fs::create_directories(scratch.path() / "home");
    fs::copy_file(ARDOW_CHART_EXE, clone / kTool);
    // What `make run` stages: the data files, not the tool's.
    for (const auto& entry : fs::directory_iterator(ARDOW_DATA_DIR)) {
        const std::string ext = entry.path().extension().string();
        if (ext == ".dat" || ext == ".DAT" || ext == ".bmp") fs::copy_file(entry.path(), run / entry.path().filename());
    }
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        const std::string out = OutOf(command);
        ASSERT_FALSE(out.empty());
        const int raw = std::system(("cd '" + clone.string() + "' && env -u XDG_CONFIG_HOME HOME='" +
                                     (scratch.path() / "home").string() + "' QT_QPA_PLATFORM=offscreen " + command +
                                     " >/dev/null 2>&1")
                                        .c_str());
        EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 0);
        EXPECT_GT(fs::exists(clone / out) ? fs::file_size(clone / out) : 0, 1000u) << out << " written in the clone";
    }
    EXPECT_FALSE(fs::exists(scratch.path() / "home" / ".config")) << "the staged folder, not a new one in the home";
}

}  // namespace
}  // namespace ardow
