#pragma once
// A real X server (Xvfb) with a window manager (openbox), and the processes
// run on it: what the end-to-end test and the start benchmark share.
//
// Include it after every Qt and test header: Xlib's macros (None, Status,
// Bool) clash with them.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <X11/Xlib.h>

namespace ardow::xsession {

// A process we started.
struct Child {
    pid_t pid = -1;
    int exitStatus = -1;  // as waitpid gives it, once the process has ended
    bool Running();
    // Waits up to `limit` for the process to end on its own.
    bool WaitExit(std::chrono::milliseconds limit);
    // Ends the process, by its id: politely, then for sure.
    void Stop();
};

// Starts `argv` in `dir` (the current one when empty) with `env` added to ours
// and `unset` removed; its output goes to `log`. `keepFd` stays open in the
// child. The child ends with its parent, however that ends.
Child Spawn(const std::vector<std::string>& argv, const std::filesystem::path& dir,
            const std::vector<std::string>& env, const std::vector<std::string>& unset,
            const std::filesystem::path& log, int keepFd = -1);

// The first value of a 32-bit property of `w`.
std::optional<unsigned long> CardinalProperty(Display* dpy, Window w, const char* name, Atom type);

// The top-level windows the window manager manages.
std::vector<Window> ClientWindows(Display* dpy);

// The top-level window the window manager manages for process `pid`, if any.
std::optional<Window> ClientWindowOf(Display* dpy, pid_t pid);

struct XSession {
    int width = 1024, height = 600;
    std::string display;
    Display* dpy = nullptr;
    Child xvfb, wm;
    std::filesystem::path logs;  // the server's and the window manager's output

    // Starts the server at width × height and the window manager; returns why
    // that failed, or nothing.
    std::string Start();
    // Replaces the window manager by a new openbox reading `config` (its
    // default configuration when empty); returns why that failed, or nothing.
    std::string StartWindowManager(const std::filesystem::path& config = {});
    void Stop();
};

}  // namespace ardow::xsession
