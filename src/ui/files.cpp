#include "ui/files.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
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

std::string ResolveFile(const std::string& name) {
    std::error_code ec;
    if (fs::exists(name, ec)) return name;
    fs::path p(name);
    fs::path dir = p.has_parent_path() ? p.parent_path() : fs::path(".");
    const std::string leaf = p.filename().string();
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string candidate = entry.path().filename().string();
        if (SameIgnoringCase(candidate, leaf))
            return p.has_parent_path() ? (dir / candidate).string() : candidate;
    }
    return name;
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
    const std::string target = ResolveFile(name);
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
