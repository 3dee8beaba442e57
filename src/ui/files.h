#pragma once
// Data files are opened by bare name, looked up along a short search path: the
// user's directory first, then the installed data directory. Names match
// without regard to case: the exact name first, then a case-insensitive match
// in the directory, so "STARNAME.DAT" and "starname.dat" are one file. A name
// with a directory part is taken as the path it names.
#include <cstddef>
#include <cstdint>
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
bool FileExists(const std::string& name);

// Up to `maxBytes` bytes from the start of the file; empty when it is missing.
std::vector<uint8_t> ReadFileBytes(const std::string& name, std::size_t maxBytes);
// The whole file, or nothing when it is missing.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& name);

// Replaces the file with `bytes` by writing a temporary file beside it and
// renaming it over the old one, so an interrupted save never leaves a
// half-written file. Returns false when the file could not be written.
bool WriteFileAtomic(const std::string& name, const std::vector<uint8_t>& bytes);

// Exactly `count` lines (each cut to 255 characters, without its line end);
// lines missing from a short or absent file are empty, extra lines ignored.
std::vector<std::string> ReadTextLines(const std::string& name, int count);

}  // namespace ui
