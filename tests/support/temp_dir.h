#pragma once
// A fresh temporary working directory for one test: the program opens every file
// by bare name, so each test runs inside its own directory.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ardow::test {

// A fresh directory of its own under the system's temporary directory,
// removed with everything in it when the object goes.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A scratch directory that is the working directory for the life of the object.
class TempWorkDir {
public:
    TempWorkDir();
    ~TempWorkDir();
    TempWorkDir(const TempWorkDir&) = delete;
    TempWorkDir& operator=(const TempWorkDir&) = delete;

    const std::filesystem::path& path() const { return scratch_.path(); }
    // Copies the named shipped data files (from data/) into the directory.
    void CopyData(const std::vector<std::string>& names) const;
    // Copies every shipped data file.
    void CopyAllData() const;
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) const;
    void WriteText(const std::string& name, const std::string& text) const;
    std::vector<uint8_t> Read(const std::string& name) const;
    bool Exists(const std::string& name) const;
    void Remove(const std::string& name) const;

private:
    ScratchDir scratch_;
    std::filesystem::path previous_;
};

// Every byte of the file at `path`; empty when it is missing.
std::vector<uint8_t> FileBytes(const std::filesystem::path& path);

template <class Record>
std::vector<uint8_t> RecordBytes(const std::vector<Record>& records) {
    const auto* p = reinterpret_cast<const uint8_t*>(records.data());
    return std::vector<uint8_t>(p, p + records.size() * sizeof(Record));
}

}  // namespace ardow::test
