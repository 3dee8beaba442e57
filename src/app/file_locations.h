#pragma once
// Where the program finds its data files and keeps the user's settings.
//
// The user's directory is, in this order: the one given with --data-dir; the
// current directory when it holds every catalogue and reference list (as
// build/run/ does); else, for a program of a build tree, the folder beside its
// build folder that `make run` staged (build/run/ for build/release/) when it
// holds them; else $XDG_CONFIG_HOME/ardow, or ~/.config/ardow. Bare names
// are looked up there first and then in the installed data directory,
// share/ardow beside the program's bin/, which is never written. A new user's
// directory is created and given copies of the factory config.dat and color.dat.
#include <optional>
#include <string>
#include <vector>

namespace ardow {

struct LocationRequest {
    std::string executableDir;           // the directory of the running program
    std::optional<std::string> dataDir;  // --data-dir
    std::string xdgConfigHome, home;     // the environment's, "" when unset
};

struct FileLocations {
    std::string userDir, dataDir;
    // What the user must be told at start: a settings folder that is missing
    // or cannot be written (the program still runs; saves will fail).
    std::vector<std::string> warnings;
    // Which folder holds the settings and why, when the current folder had a
    // say in it: told on the terminal only.
    std::string note;
    // Set when no data file is found anywhere, or the environment names no
    // folder for the settings: the program cannot run.
    std::string fatal;
};

// The request for this process: its executable's directory and environment.
LocationRequest LocationRequestOfThisProgram(const std::optional<std::string>& dataDir);

// The files the program writes in the user's directory: the settings
// (config.dat, color.dat, settings.ini) and the progress file.
std::vector<std::string> UserFiles();

// The program's own file that writing `path` would replace: a data file, a
// setting or the progress, by its name or the name its link leads to, or by
// being that very file under another name; or, in the user's directory, a
// file kept beside one of the user's own ("progress.txt.damaged", set aside
// with the history in it). Nothing when `path` is free for a chart.
std::optional<std::string> ProgramFileAt(const std::string& path);

// Chooses the directories, creates the user's directory and copies the factory
// settings into it where missing, and sets the search path of the files layer.
FileLocations PrepareFileLocations(const LocationRequest& request);

}  // namespace ardow
