#include "e2e/x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <thread>

#include <X11/Xatom.h>

namespace ardow::xsession {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

bool Child::Running() {
    if (pid <= 0) return false;
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) {
        exitStatus = status;
        pid = -1;
        return false;
    }
    return r == 0;
}

bool Child::WaitExit(std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    while (Running()) {
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

void Child::Stop() {
    if (!Running()) return;
    kill(pid, SIGTERM);
    if (WaitExit(3s)) return;
    kill(pid, SIGKILL);
    WaitExit(3s);
}

Child Spawn(const std::vector<std::string>& argv, const fs::path& dir, const std::vector<std::string>& env,
            const std::vector<std::string>& unset, const fs::path& log, int keepFd) {
    Child child;
    child.pid = fork();
    if (child.pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(126);
        for (const auto& e : env) putenv(strdup(e.c_str()));
        for (const auto& u : unset) unsetenv(u.c_str());
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        const int in = open("/dev/null", O_RDONLY);
        if (in >= 0) dup2(in, 0);
        for (int fd = 3; fd < 256; ++fd)
            if (fd != keepFd) close(fd);
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    return child;
}

std::optional<unsigned long> CardinalProperty(Display* dpy, Window w, const char* name, Atom type) {
    Atom actual;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy, w, XInternAtom(dpy, name, False), 0, 1, False, type, &actual, &format, &count,
                           &after, &data) != Success || !data || count == 0) {
        if (data) XFree(data);
        return std::nullopt;
    }
    const unsigned long v = *reinterpret_cast<unsigned long*>(data);
    XFree(data);
    return v;
}

std::vector<Window> ClientWindows(Display* dpy) {
    Atom actual;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::vector<Window> windows;
    if (XGetWindowProperty(dpy, DefaultRootWindow(dpy), XInternAtom(dpy, "_NET_CLIENT_LIST", False), 0, 1024, False,
                           XA_WINDOW, &actual, &format, &count, &after, &data) == Success && data) {
        const auto* w = reinterpret_cast<Window*>(data);
        windows.assign(w, w + count);
    }
    if (data) XFree(data);
    return windows;
}

std::optional<Window> ClientWindowOf(Display* dpy, pid_t pid) {
    for (Window w : ClientWindows(dpy))
        if (CardinalProperty(dpy, w, "_NET_WM_PID", XA_CARDINAL) == unsigned(pid)) return w;
    return std::nullopt;
}

std::string XSession::Start() {
    logs = fs::temp_directory_path() / ("ardow-x-" + std::to_string(getpid()));
    fs::create_directories(logs);

    // The server picks a free display itself and tells us which.
    int fds[2];
    if (pipe(fds) != 0) return "no pipe for Xvfb";
    xvfb = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                  std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp", "-noreset"},
                 {}, {}, {}, logs / "xvfb.log", fds[1]);
    close(fds[1]);
    std::string number;
    pollfd pfd{fds[0], POLLIN, 0};
    const auto end = Clock::now() + 15s;
    while (number.find('\n') == std::string::npos && Clock::now() < end) {
        if (poll(&pfd, 1, 200) <= 0) continue;
        char buf[32];
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        number.append(buf, std::size_t(n));
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos)
        return "Xvfb did not start (is it installed? see " + (logs / "xvfb.log").string() + ")";
    display = ":" + number.substr(0, number.find('\n'));
    // A request on a window that has gone is a failed check, not the end of the run.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    dpy = XOpenDisplay(display.c_str());
    if (!dpy) return "cannot open display " + display;
    return StartWindowManager();
}

std::string XSession::StartWindowManager(const fs::path& config) {
    const Window root = DefaultRootWindow(dpy);
    const auto before = CardinalProperty(dpy, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    std::vector<std::string> argv{"openbox", "--sm-disable"};
    if (wm.Running()) argv.push_back("--replace");
    if (!config.empty()) argv.insert(argv.end(), {"--config-file", config.string()});
    Child previous = wm;
    wm = Spawn(argv, {}, {"DISPLAY=" + display}, {}, logs / "openbox.log");
    // A window manager is ready once it has announced itself on the root
    // window; one that replaces another announces a check window of its own.
    const auto end = Clock::now() + 15s;
    for (;;) {
        const auto check = CardinalProperty(dpy, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
        if (check && check != before && !previous.Running()) return {};
        if (Clock::now() > end || !wm.Running())
            return "openbox did not start (see " + (logs / "openbox.log").string() + ")";
        std::this_thread::sleep_for(20ms);
    }
}

void XSession::Stop() {
    if (dpy) XCloseDisplay(dpy);
    dpy = nullptr;
    wm.Stop();
    xvfb.Stop();
    std::error_code ec;
    if (!logs.empty()) fs::remove_all(logs, ec);
}

}  // namespace ardow::xsession
