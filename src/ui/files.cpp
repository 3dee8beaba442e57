#include "ui/files.h"

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace ui {

namespace {

constexpr std::size_t kLineEndLength = 2;     // CR LF at most
constexpr int kLinkHops = 40;                 // as many as the system itself follows
constexpr const char* kTempMark = ".tmp";     // "<file>.tmp<pid>"

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string Reason(int error) { return std::strerror(error); }

std::string NotRegularReason(mode_t mode) {
    return S_ISDIR(mode) ? Reason(EISDIR) : std::string("Not a regular file");
}

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += std::size_t(n);
    }
    return true;
}

std::string DirectoryOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// The directory entry is what a power cut may lose after a rename. Some file
// systems cannot sync a directory; their renames are durable anyway.
void SyncDirectory(const std::string& dir) {
    Descriptor d{::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (d.fd >= 0) ::fsync(d.fd);
}

}  // namespace

namespace {
fs::path g_userDir = ".";
fs::path g_dataDir;

// What a search of a directory for a name without regard to case found, and
// the directory as it was then. Every chart drawing looks up names that way
// (const.dat's labels are opened as "const.DAT", and the installed program
// looks in the user's folder first), and a listing costs more than the file.
struct Listing {
    dev_t dev;
    ino_t ino;
    timespec mtime;
    std::optional<fs::path> match;
};
std::map<std::pair<std::string, std::string>, Listing> g_listings;

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// Adding, removing or renaming an entry sets the directory's modification time
// to the (coarse) current time, so an unchanged time means an unchanged
// listing; only a directory changed within the second before it was listed
// could change again without its time moving on, and its listing is not kept.
bool Settled(const struct stat& dir) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec - dir.st_mtim.tv_sec > 1;
}

std::optional<fs::path> SearchIgnoringCase(const fs::path& dir, const std::string& leaf) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) return std::nullopt;
    const auto key = std::make_pair(dir.string(), leaf);
    if (const auto kept = g_listings.find(key); kept != g_listings.end()) {
        const Listing& l = kept->second;
        if (l.dev == st.st_dev && l.ino == st.st_ino && SameTime(l.mtime, st.st_mtim)) return l.match;
        g_listings.erase(kept);
    }
    std::optional<fs::path> match;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (SameIgnoringCase(entry.path().filename().string(), leaf)) {
            match = entry.path();
            break;
        }
    if (!ec && Settled(st)) g_listings[key] = {st.st_dev, st.st_ino, st.st_mtim, match};
    return match;
}

// The entry of `dir` named `leaf`, exactly or else without regard to case. A
// link counts even when it leads nowhere, so a save writes through it.
std::optional<fs::path> MatchIn(const fs::path& dir, const std::string& leaf) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(dir / leaf, ec))) return dir / leaf;
    return SearchIgnoringCase(dir, leaf);
}

// "./name" is shown and opened as "name".
std::string Joined(const fs::path& dir, const std::string& leaf) {
    return dir == "." ? leaf : (dir / leaf).string();
}
}  // namespace

void SetSearchPath(const std::string& userDir, const std::string& dataDir) {
    g_userDir = userDir.empty() ? fs::path(".") : fs::path(userDir);
    g_dataDir = dataDir;
}

std::string UserDirectory() { return g_userDir.string(); }
std::string DataDirectory() { return g_dataDir.string(); }

std::string ResolveFile(const std::string& name, Lookup lookup) {
    const fs::path p(name);
    if (p.has_parent_path()) {
        const auto found = MatchIn(p.parent_path(), p.filename().string());
        return found ? found->string() : name;
    }
    if (const auto found = MatchIn(g_userDir, name)) return Joined(g_userDir, found->filename().string());
    if (lookup == Lookup::SearchPath && !g_dataDir.empty())
        if (const auto found = MatchIn(g_dataDir, name)) return found->string();
    return Joined(g_userDir, name);
}

bool FileExists(const std::string& name) {
    std::error_code ec;
    return fs::is_regular_file(ResolveFile(name), ec);
}

bool PathExists(const std::string& name) {
    std::error_code ec;
    return fs::symlink_status(ResolveFile(name), ec).type() != fs::file_type::not_found && !ec;
}

std::optional<std::string> SetFileAside(const std::string& name, const std::string& suffix) {
    const std::string from = ResolveFile(name);
    for (int n = 0; n < 1000; ++n) {
        const std::string to = from + suffix + (n == 0 ? std::string() : "." + std::to_string(n));
        std::error_code ec;
        if (fs::symlink_status(to, ec).type() != fs::file_type::not_found) continue;
        fs::rename(from, to, ec);
        if (ec) return std::nullopt;
        return to;
    }
    return std::nullopt;
}

namespace {

// Opens a file for reading. Non-blocking, so that a FIFO under the name never
// holds the program up. A name that opens as it is spelt is the file the
// lookup would find (an exact match comes first), which spares the common case
// the lookup's own system calls; any failure (a missing file, a user folder
// that is no folder) leaves the answer to the lookup.
int OpenForReading(const std::string& name) {
    constexpr int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    const bool bare = name.find('/') == std::string::npos;
    const int fd = ::open(bare ? Joined(g_userDir, name).c_str() : name.c_str(), flags);
    if (fd >= 0) return fd;
    return ::open(ResolveFile(name).c_str(), flags);
}

// Reads up to `maxBytes` bytes from the start of a regular file into the
// buffer that `bufferFor` gives for the count the file can supply: the bytes
// read, or the failure in `r`.
template <class BufferFor>
std::size_t ReadInto(const std::string& name, std::size_t maxBytes, FileRead& r, BufferFor bufferFor) {
    const auto unreadable = [&r](const std::string& reason) {
        r.status = FileRead::Status::Unreadable;
        r.reason = reason;
        return std::size_t(0);
    };
    Descriptor d{OpenForReading(name)};
    // A folder of the path that is a file holds no file either: the file is missing.
    if (d.fd < 0) return errno == ENOENT || errno == ENOTDIR ? 0 : unreadable(Reason(errno));
    struct stat st {};
    if (::fstat(d.fd, &st) != 0) return unreadable(Reason(errno));
    if (!S_ISREG(st.st_mode)) return unreadable(NotRegularReason(st.st_mode));
    r.size = uint64_t(st.st_size);
    const std::size_t wanted = std::size_t(std::min<uint64_t>(maxBytes, r.size));
    uint8_t* buffer = bufferFor(wanted);
    std::size_t got = 0;
    while (got < wanted) {
        const ssize_t n = ::read(d.fd, buffer + got, wanted - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return unreadable(Reason(errno));
        if (n == 0) break;  // the file shrank since fstat
        got += std::size_t(n);
    }
    r.status = FileRead::Status::Read;
    return got;
}

}  // namespace

FileRead ReadFile(const std::string& name, std::size_t maxBytes) {
    FileRead r;
    const std::size_t got = ReadInto(name, maxBytes, r, [&r](std::size_t n) {
        r.bytes.resize(n);
        return r.bytes.data();
    });
    r.bytes.resize(got);
    return r;
}

std::size_t ReadFileInto(const std::string& name, std::size_t maxBytes,
                         const std::function<void*(std::size_t)>& bufferFor) {
    FileRead r;
    return ReadInto(name, maxBytes, r, [&bufferFor](std::size_t n) { return static_cast<uint8_t*>(bufferFor(n)); });
}

std::vector<uint8_t> ReadFileBytes(const std::string& name, std::size_t maxBytes) {
    return ReadFile(name, maxBytes).bytes;
}

std::vector<std::string> ReadTextLines(const std::string& name, int count) {
    std::vector<std::string> lines(count > 0 ? std::size_t(count) : 0);
    const auto bytes = ReadFileBytes(name, lines.size() * (kTextLineLength + kLineEndLength));
    std::size_t at = 0;
    for (auto& out : lines) {
        if (at >= bytes.size()) break;
        std::size_t end = at;
        while (end < bytes.size() && bytes[end] != '\n') ++end;
        std::size_t stop = end;
        if (stop > at && bytes[stop - 1] == '\r') --stop;
        out.assign(bytes.begin() + long(at), bytes.begin() + long(std::min(stop, at + kTextLineLength)));
        at = end + 1;
    }
    return lines;
}

WriteResult WriteResult::Failed(const std::string& name, const std::string& reason) {
    return {false, "Could not save " + name + ": " + reason + "."};
}

namespace {

// The file a write of `name` lands in, and every link on the way to it.
struct WritePath {
    std::vector<std::string> links;
    std::string target;
};

WritePath FollowLinks(const std::string& name) {
    WritePath p{{}, ResolveFile(name, Lookup::UserDirectoryOnly)};
    for (int hop = 0; hop < kLinkHops; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p.target, ec))) break;
        const fs::path to = fs::read_symlink(p.target, ec);
        if (ec) break;
        p.links.push_back(p.target);
        p.target = to.is_absolute() ? to.string() : (fs::path(DirectoryOf(p.target)) / to).string();
    }
    return p;
}

// A save goes through a link only when the link and the file it leads to are
// the user's own, as the system itself follows links in folders that others
// may write: in a class's shared folder, a link that another user put there
// would otherwise choose which file (the user's or anyone's) a save replaces.
// Why the save must not go through; empty when it may.
std::string ForeignLinkReason(const WritePath& p) {
    if (p.links.empty()) return {};
    const uid_t user = ::geteuid();
    for (const std::string& link : p.links) {
        struct stat st {};
        if (::lstat(link.c_str(), &st) != 0 || st.st_uid != user) return "it is a link that another user made";
    }
    struct stat st {};
    if (::lstat(p.target.c_str(), &st) == 0 && st.st_uid != user) return "it is a link to another user's file";
    return {};
}

}  // namespace

std::string WriteTarget(const std::string& name) { return FollowLinks(name).target; }

WriteResult WriteFileAtomic(const std::string& name, const std::vector<uint8_t>& bytes) {
    const WritePath path = FollowLinks(name);
    const std::string& target = path.target;
    // Named as the user finds it: in the user's directory when that is not the current one.
    const std::string shown = ResolveFile(name, Lookup::UserDirectoryOnly);
    const auto failed = [&shown](int error) { return WriteResult::Failed(shown, Reason(error)); };
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode)) return WriteResult::Failed(shown, NotRegularReason(old.st_mode));
    if (const std::string foreign = ForeignLinkReason(path); !foreign.empty())
        return WriteResult::Failed(shown, foreign);

    const std::string temp = target + kTempMark + std::to_string(::getpid());
    ::unlink(temp.c_str());
    Descriptor d{::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666)};
    if (d.fd < 0) return failed(errno);
    const auto abandon = [&](int error) {
        ::close(d.fd);
        d.fd = -1;
        ::unlink(temp.c_str());
        return failed(error);
    };
    if (replacing) {
        if (::fchmod(d.fd, old.st_mode & 07777) != 0) return abandon(errno);
        // Only a privileged user can give the file back to its owner; for anyone
        // else it is theirs already.
        if (::fchown(d.fd, old.st_uid, old.st_gid) != 0 && errno != EPERM) return abandon(errno);
    }
    if (!WriteAll(d.fd, bytes) || ::fsync(d.fd) != 0) return abandon(errno);
    const int fd = d.fd;
    d.fd = -1;
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return failed(error);
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return failed(error);
    }
    // The file is saved once renamed: a directory that cannot be synced only
    // leaves the rename less sure to outlive a power cut.
    SyncDirectory(DirectoryOf(target));
    return {};
}

void RemoveStaleTemporaries(const std::string& name) {
    const WritePath path = FollowLinks(name);
    if (!ForeignLinkReason(path).empty()) return;  // not the user's folder to tidy
    const std::string& target = path.target;
    const std::string prefix = fs::path(target).filename().string() + kTempMark;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(DirectoryOf(target), ec)) {
        const std::string leaf = entry.path().filename().string();
        if (leaf.size() <= prefix.size() || leaf.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string digits = leaf.substr(prefix.size());
        // A process id as we write it: decimal, no sign, no leading zero.
        if (digits.size() > 9 || digits[0] == '0' ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const pid_t pid = pid_t(std::stol(digits));
        if (::kill(pid, 0) == 0 || errno != ESRCH) continue;  // alive, or not ours to judge
        std::error_code kind;
        if (fs::is_regular_file(fs::symlink_status(entry.path(), kind))) ::unlink(entry.path().c_str());
    }
}

}  // namespace ui
