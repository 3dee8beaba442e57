/*
 * Gives a test a directory of its own and file helpers that work on bare names inside it. The
 * directory is made first, then the process moves into it; on the way out the process moves back
 * before the directory is deleted. The working directory belongs to the whole process, so nested
 * objects have to go in the reverse order of their making.
 */
#include "support/temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace ardow::test {

ScratchDir::ScratchDir() {
    std::string name = (fs::temp_directory_path() / "ardow-test-XXXXXX").string();
    // mkdtemp replaces the six X in place, so `name` must be writable and holds the real path
    // afterwards.
    if (!::mkdtemp(name.data())) throw std::runtime_error("no scratch directory: " + name);
    path_ = name;
}

ScratchDir::~ScratchDir() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

TempWorkDir::TempWorkDir() : previous_(fs::current_path()) { fs::current_path(path()); }

TempWorkDir::~TempWorkDir() {
    std::error_code ec;
    // Runs before the member `scratch_` is destroyed, so the directory is no longer the current
    // one when it is removed.
    fs::current_path(previous_, ec);
}

void TempWorkDir::CopyData(const std::vector<std::string>& names) const {
    for (const auto& name : names) {
        const fs::path from = fs::path(ARDOW_DATA_DIR) / name;
        // A failed ASSERT returns from this function alone; the calling test goes on.
        ASSERT_TRUE(fs::exists(from)) << "missing shipped data file " << from;
        fs::copy_file(from, path() / name, fs::copy_options::overwrite_existing);
    }
}

void TempWorkDir::CopyAllData() const {
    for (const auto& entry : fs::directory_iterator(ARDOW_DATA_DIR)) {
        const auto ext = entry.path().extension().string();
        if (ext == ".dat" || ext == ".DAT" || ext == ".bmp")
            fs::copy_file(entry.path(), path() / entry.path().filename(), fs::copy_options::overwrite_existing);
    }
}

void TempWorkDir::Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    std::ofstream out(path() / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void TempWorkDir::WriteText(const std::string& name, const std::string& text) const {
    std::ofstream out(path() / name, std::ios::binary | std::ios::trunc);
    out << text;
}

std::vector<uint8_t> FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> TempWorkDir::Read(const std::string& name) const { return FileBytes(path() / name); }

bool TempWorkDir::Exists(const std::string& name) const { return fs::exists(path() / name); }

void TempWorkDir::Remove(const std::string& name) const { fs::remove(path() / name); }

}  // namespace ardow::test
