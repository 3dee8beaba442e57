#pragma once
// File-system faults a user's disk can show, made in a test's working directory:
// a file that is something else, cannot be read, never ends or lives elsewhere,
// and a directory that takes no writes. Tests run as root, which file modes do
// not bind, so the faults made of modes also drop root's privileges.
#include <filesystem>
#include <string>

#include <sys/resource.h>
#include <sys/types.h>

namespace ardow::test {

enum class FileFault {
    Directory,   // a directory under the file's name
    Unreadable,  // mode 000, for a user the mode binds
    Oversized,   // the file followed by a hole to about 2 GB
    Fifo,        // a named pipe that nobody writes
    DevZero,     // a symbolic link to /dev/zero, which never ends
    Symlink,     // a symbolic link to the good file in another directory
    Private,     // the good file with mode 600
};

// The size of an oversized file: whole option and colour records, about 2 GB.
constexpr unsigned long long kOversizedBytes = 540ull * 4000000ull;
// Where the good file of a Symlink fault lives, beside the directory's files.
constexpr const char* kLinkedDir = "elsewhere";

// Puts `fault` in place of file `name` of `dir`, which holds the good file.
void MakeFileFault(const std::filesystem::path& dir, const std::string& name, FileFault fault);

// While alive, the process acts as an unprivileged user when it was root (the
// saved ids keep the way back), so that modes bind it as they bind a user.
class UnprivilegedUser {
public:
    UnprivilegedUser();
    ~UnprivilegedUser();
    UnprivilegedUser(const UnprivilegedUser&) = delete;
    UnprivilegedUser& operator=(const UnprivilegedUser&) = delete;
    // Whether file modes now bind this process.
    bool ModesBind() const { return modesBind_; }

    // The test's own ids for one scope, to look at files the user cannot.
    class AsTester {
    public:
        AsTester();
        ~AsTester();

    private:
        uid_t uid_;
        gid_t gid_;
    };

private:
    bool dropped_ = false;
    bool modesBind_ = false;
};

// While alive, every byte written to a file past its first `allowed` is
// refused with "File too large", as a full disk refuses it: a file size limit
// binds root too.
class WritesRefused {
public:
    explicit WritesRefused(rlim_t allowed = 0);
    ~WritesRefused();
    WritesRefused(const WritesRefused&) = delete;
    WritesRefused& operator=(const WritesRefused&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

}  // namespace ardow::test
