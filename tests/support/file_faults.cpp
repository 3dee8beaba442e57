#include "support/file_faults.h"

#include <csignal>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace ardow::test {

namespace {

constexpr uid_t kNobody = 65534;

}  // namespace

void MakeFileFault(const fs::path& dir, const std::string& name, FileFault fault) {
    const fs::path file = dir / name;
    switch (fault) {
    case FileFault::Directory:
        fs::remove(file);
        fs::create_directories(file / "inside");
        break;
    case FileFault::Unreadable: fs::permissions(file, fs::perms::none); break;
    case FileFault::Oversized: fs::resize_file(file, kOversizedBytes); break;
    case FileFault::Fifo:
        fs::remove(file);
        ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0) << file;
        break;
    case FileFault::DevZero:
        fs::remove(file);
        fs::create_symlink("/dev/zero", file);
        break;
    case FileFault::Symlink:
        fs::create_directories(dir / kLinkedDir);
        fs::rename(file, dir / kLinkedDir / name);
        fs::create_symlink(fs::path(kLinkedDir) / name, file);
        break;
    case FileFault::Private: fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write); break;
    }
}

UnprivilegedUser::UnprivilegedUser() {
    if (::geteuid() == 0) dropped_ = ::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0;
    modesBind_ = ::geteuid() != 0;
}

UnprivilegedUser::~UnprivilegedUser() {
    if (!dropped_) return;
    EXPECT_EQ(::seteuid(0), 0);
    EXPECT_EQ(::setegid(0), 0);
}

UnprivilegedUser::AsTester::AsTester() : uid_(::geteuid()), gid_(::getegid()) {
    if (uid_ == ::getuid()) return;
    EXPECT_EQ(::seteuid(::getuid()), 0);
    EXPECT_EQ(::setegid(::getgid()), 0);
}

UnprivilegedUser::AsTester::~AsTester() {
    if (uid_ == ::getuid()) return;
    EXPECT_EQ(::setegid(gid_), 0);
    EXPECT_EQ(::seteuid(uid_), 0);
}

WritesRefused::WritesRefused(rlim_t allowed) {
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    // Past the limit the system also sends SIGXFSZ, which would end the test.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit none = previous_;
    none.rlim_cur = allowed;
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
}

WritesRefused::~WritesRefused() {
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &previous_), 0);
    std::signal(SIGXFSZ, previousHandler_);
}

}  // namespace ardow::test
