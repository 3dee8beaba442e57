#pragma once
// Data files are opened by bare name, looked up along a short search path: the
// user's directory first, then the installed data directory. Names match
// without regard to case: the exact name first, then a case-insensitive match
// in the directory, so "STARNAME.DAT" and "starname.dat" are one file. A name
// with a directory part is taken as the path it names.
//
// This is the one place where files are read and written. Reading takes only
// regular files, never more bytes than the caller can use, and never waits (a
// FIFO or a device under a data file's name is refused, not opened for good).
// Writing replaces a file whole and safely, and says why when it cannot.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ui {

// The user's directory holds the settings and is searched first; the data
// directory, searched second, is never written ("" for none). Until this is
// called the user's directory is the current directory and there is no data
// directory.
void SetSearchPath(const std::string& userDir, const std::string& dataDir);
// Where settings and the program's other per-user files are written.
std::string UserDirectory();
std::string DataDirectory();

enum class Lookup { SearchPath, UserDirectoryOnly };
// The path of the existing file matching `name` along the search path (or only
// in the user's directory), or the user's directory joined with `name` when
// none exists, so a new file is created there.
std::string ResolveFile(const std::string& name, Lookup lookup = Lookup::SearchPath);
// A regular file (or a link to one) under this name.
bool FileExists(const std::string& name);
// Anything under that name: a file, a directory, a dangling link.
bool PathExists(const std::string& name);
// Renames the file to its name + `suffix` (+ a number when that is taken) and
// returns the new name; nullopt when it could not be moved.
std::optional<std::string> SetFileAside(const std::string& name, const std::string& suffix);

// What reading a file gave. A missing file and one that cannot be read are
// kept apart only for callers that must not replace what they could not read.
struct FileRead {
    enum class Status { Read, Missing, Unreadable };
    Status status = Status::Missing;
    std::vector<uint8_t> bytes;  // at most the bytes asked for, from the start
    uint64_t size = 0;           // the file's whole size, when read
    std::string reason;          // the system's reason, when unreadable
    bool Read() const { return status == Status::Read; }
};
FileRead ReadFile(const std::string& name, std::size_t maxBytes);

// Up to `maxBytes` bytes from the start of the file; empty when it is missing
// or cannot be read.
std::vector<uint8_t> ReadFileBytes(const std::string& name, std::size_t maxBytes);
// The same read straight into the caller's own buffer: once the file is open,
// `bufferFor(n)` is asked for room for the n bytes it can supply. The count
// read, 0 when the file is missing or cannot be read.
std::size_t ReadFileInto(const std::string& name, std::size_t maxBytes,
                         const std::function<void*(std::size_t)>& bufferFor);

// A list line holds this many characters.
constexpr std::size_t kTextLineLength = 255;
// Exactly `count` lines (each cut to kTextLineLength characters, without its
// line end); lines missing from a short, absent or unreadable file are empty,
// extra lines ignored. No more than `count` full-length lines' worth of bytes is read.
std::vector<std::string> ReadTextLines(const std::string& name, int count);

// How a save went: on failure, a message for the user naming the file and the
// system's reason.
struct WriteResult {
    bool ok = true;
    std::string message;
    explicit operator bool() const { return ok; }
    static WriteResult Failed(const std::string& name, const std::string& reason);
};

// The file a write of `name` lands in: the matching file, and when that is a
// symbolic link, the file it leads to.
std::string WriteTarget(const std::string& name);

// Replaces the file with `bytes`: a temporary file beside it is written and
// synced, renamed over the old one, and the directory synced, so an interrupted
// save never leaves a half-written file and a completed one survives a power
// cut. Once renamed the file is saved: a directory that cannot be synced fails
// nothing. The file keeps its mode and owner; a symbolic link keeps leading to it.
// Anything but a regular file under the name is refused.
WriteResult WriteFileAtomic(const std::string& name, const std::vector<uint8_t>& bytes);

// Removes what saves of `name` left behind when killed: temporaries of our own
// naming ("<file>.tmp<pid>") whose process is gone. Nothing else is touched.
void RemoveStaleTemporaries(const std::string& name);

}  // namespace ui
