#include "ui/files.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include <unistd.h>

namespace fs = std::filesystem;

namespace ui {

static bool SameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

namespace {
fs::path g_userDir = ".";
fs::path g_dataDir;

// The entry of `dir` named `leaf`, exactly or else without regard to case.
std::optional<fs::path> MatchIn(const fs::path& dir, const std::string& leaf) {
    std::error_code ec;
    if (fs::exists(dir / leaf, ec)) return dir / leaf;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (SameIgnoringCase(entry.path().filename().string(), leaf)) return entry.path();
    return std::nullopt;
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

std::vector<uint8_t> ReadFileBytes(const std::string& name, std::size_t maxBytes) {
    std::vector<uint8_t> bytes(maxBytes);
    std::ifstream in(ResolveFile(name), std::ios::binary);
    if (!in) return {};
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(maxBytes));
    bytes.resize(std::size_t(in.gcount()));
    return bytes;
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& name) {
    std::ifstream in(ResolveFile(name), std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool WriteFileAtomic(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string target = ResolveFile(name, Lookup::UserDirectoryOnly);
    const std::string temp = target + ".tmp" + std::to_string(::getpid());
    {
        std::FILE* f = std::fopen(temp.c_str(), "wb");
        if (!f) return false;
        bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        ok = (std::fflush(f) == 0) && ok;
        ok = (::fsync(::fileno(f)) == 0) && ok;
        ok = (std::fclose(f) == 0) && ok;
        if (!ok) {
            std::remove(temp.c_str());
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

std::vector<std::string> ReadTextLines(const std::string& name, int count) {
    std::vector<std::string> lines(count > 0 ? std::size_t(count) : 0);
    std::ifstream in(ResolveFile(name), std::ios::binary);
    std::string line;
    for (auto& out : lines) {
        if (!in || !std::getline(in, line)) break;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out = line.substr(0, 255);
    }
    return lines;
}

}  // namespace ui
