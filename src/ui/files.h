#pragma once
// Data files are opened by bare name in the current directory. Names match
// without regard to case: the exact name first, then a case-insensitive match
// in the directory, so "STARNAME.DAT" and "starname.dat" are one file.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ui {

// The path of an existing file matching `name` in the current directory, or
// `name` itself when none exists (so a new file is created under that name).
std::string ResolveFile(const std::string& name);
bool FileExists(const std::string& name);
// Anything under that name: a file, a directory, a dangling link.
bool PathExists(const std::string& name);
// Renames the file to its name + `suffix` (+ a number when that is taken) and
// returns the new name; nullopt when it could not be moved.
std::optional<std::string> SetFileAside(const std::string& name, const std::string& suffix);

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
