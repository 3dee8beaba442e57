#include "app/file_locations.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include "formats/data_files.h"
#include "quiz/progress.h"
#include "settings/keyed_settings.h"
#include "ui/files.h"

namespace ardow {

namespace fs = std::filesystem;

namespace {

// The settings a new user's folder starts with.
constexpr DataFile kCopiedSettings[] = {kConfigData, kColorData};

std::string Quoted(const fs::path& p) { return "\"" + p.string() + "\""; }

// The files that make a folder a copy of the program's data: every catalogue
// and every reference list. A folder holding only some of them (a stray
// "stars.dat" among downloads) is not the program's; the pictures do not count
// at all, as any folder may hold a "title.bmp" of its own.
constexpr bool InDataSet(const DataFile& file) {
    return file.kind == DataFile::Catalogue || file.kind == DataFile::List;
}
constexpr std::size_t kDataSetSize = std::size_t(std::count_if(kDataFiles.begin(), kDataFiles.end(), InDataSet));

// The files of the data set that `dir` lacks, matched by name without regard to case.
std::vector<std::string> MissingFromDataSet(const fs::path& dir) {
    std::vector<std::string> missing;
    for (const DataFile& file : kDataFiles)
        if (InDataSet(file) && !ui::FileExists((dir / file.name).string())) missing.push_back(file.name);
    return missing;
}

std::string Listed(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

// What lies at `p` that is no folder, as a clause ("\"p\" is not a folder");
// empty when `p` is a folder or nothing is there at all.
std::string NotAFolder(const fs::path& p) {
    std::error_code ec;
    const fs::file_status link = fs::symlink_status(p, ec);
    if (!fs::exists(link)) return {};
    if (fs::is_directory(fs::status(p, ec))) return {};
    if (fs::is_symlink(link) && !fs::exists(fs::status(p, ec)))
        return Quoted(p) + " is a link to " + Quoted(fs::read_symlink(p, ec)) + ", which does not exist";
    return Quoted(p) + " is not a folder";
}

// Why `dir` could not be made: the first part of its path that is no folder
// (a file, a link leading nowhere), else the system's reason.
std::string WhyNotCreated(const fs::path& dir, const std::error_code& ec) {
    fs::path at;
    for (const fs::path& part : dir) {
        at /= part;
        if (const std::string why = NotAFolder(at); !why.empty()) return ": " + why;
    }
    return " (" + (ec ? ec.message() : std::string("not a folder")) + ")";
}

// The folder for the settings when neither --data-dir nor the working
// directory names it; empty when the environment gives none.
fs::path ConfigFolder(const LocationRequest& request) {
    // Relative values are not valid: they would make a folder wherever the program happens to start.
    if (fs::path(request.xdgConfigHome).is_absolute()) return fs::path(request.xdgConfigHome) / "ardow";
    if (fs::path(request.home).is_absolute()) return fs::path(request.home) / ".config" / "ardow";
    return {};
}

// A file can be made in `dir`: tried for real, since permission bits do not
// tell (a read-only mount, or root, who ignores them).
bool Writable(const fs::path& dir) {
    std::string probe = (dir / ".ardow-write-test-XXXXXX").string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

// Why an environment variable names no settings folder.
std::string Unusable(const char* variable, const std::string& value) {
    return std::string(variable) + (value.empty() ? " is not set" : " is " + Quoted(value) + ", not an absolute path");
}

// The folder `make run` stages the data into, run/ beside the build folder
// of the program (build/release/ardow: build/run/), when it holds the data
// set; empty otherwise, as for an installed program.
fs::path StagedFolder(const LocationRequest& request) {
    if (request.executableDir.empty()) return {};
    const fs::path staged = (fs::path(request.executableDir).parent_path() / "run").lexically_normal();
    std::error_code ec;
    return fs::is_directory(staged, ec) && MissingFromDataSet(staged).empty() ? staged : fs::path();
}

const char* const kCannotSave = " Charts and quizzes work, but settings cannot be saved.";

}  // namespace

std::vector<std::string> UserFiles() { return {kConfigFile, kColorFile, kKeyedSettingsFile, ProgressFile()}; }

std::optional<std::string> ProgramFileAt(const std::string& path) {
    const auto leaf = [](const std::string& p) { return fs::path(p).filename().string(); };
    const auto sameFile = [](const struct stat& a, const struct stat& b) {
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    };
    const std::string target = ui::WriteTarget(path);
    struct stat outStat {};
    const bool exists = ::stat(target.c_str(), &outStat) == 0;
    std::vector<std::string> own;
    for (const DataFile& file : kDataFiles) own.push_back(file.name);
    const std::vector<std::string> users = UserFiles();
    own.insert(own.end(), users.begin(), users.end());
    for (const std::string& name : own) {
        for (const std::string& p : {path, target})
            if (strcasecmp(leaf(p).c_str(), name.c_str()) == 0) return name;
        struct stat ownStat {};
        if (exists && ::stat(ui::ResolveFile(name).c_str(), &ownStat) == 0 && sameFile(ownStat, outStat)) return name;
    }
    std::error_code ec;
    if (fs::equivalent(fs::path(target).parent_path(), ui::UserDirectory(), ec))
        for (const std::string& name : users)
            if (strncasecmp(leaf(target).c_str(), (name + ".").c_str(), name.size() + 1) == 0) return leaf(target);
    return std::nullopt;
}

LocationRequest LocationRequestOfThisProgram(const std::optional<std::string>& dataDir) {
    LocationRequest r;
    std::error_code ec;
    r.executableDir = fs::read_symlink("/proc/self/exe", ec).parent_path().string();
    r.dataDir = dataDir;
    if (const char* v = std::getenv("XDG_CONFIG_HOME")) r.xdgConfigHome = v;
    if (const char* v = std::getenv("HOME")) r.home = v;
    return r;
}

FileLocations PrepareFileLocations(const LocationRequest& request) {
    FileLocations result;
    std::error_code ec;
    const fs::path installed = fs::path(request.executableDir).parent_path() / "share" / "ardow";
    const bool haveInstalled = !request.executableDir.empty() && fs::is_directory(installed, ec);
    if (haveInstalled) result.dataDir = installed.lexically_normal().string();

    fs::path user;
    bool create = false;
    if (request.dataDir) {
        user = *request.dataDir;
    } else if (const std::vector<std::string> missing = MissingFromDataSet("."); missing.empty()) {
        user = ".";
        result.note = "Settings are kept in the current folder " + Quoted(fs::current_path(ec)) +
                      ": it holds the program's data files.";
    } else if (const fs::path staged = StagedFolder(request); !staged.empty()) {
        // A build started from anywhere in the clone: the folder `make run` staged, where the program keeps its settings.
        user = staged;
        result.note = "Settings are kept in " + Quoted(staged) + ", beside the build: it holds the program's data files.";
    } else {
        user = ConfigFolder(request);
        if (user.empty()) {
            result.fatal = "There is no folder for the settings: " + Unusable("HOME", request.home) + ", and " +
                           Unusable("XDG_CONFIG_HOME", request.xdgConfigHome) +
                           ". Set HOME to your home folder or XDG_CONFIG_HOME to an absolute path, or start the "
                           "program with --data-dir naming a folder for the settings.";
            return result;
        }
        create = true;
        if (missing.size() < kDataSetSize)
            result.note = "Settings are kept in " + Quoted(user) + ": the current folder " +
                          Quoted(fs::current_path(ec)) + " holds only part of the program's data files (missing: " +
                          Listed(missing) + ").";
    }

    bool usable = fs::is_directory(user, ec);
    if (!usable && create) {
        fs::create_directories(user, ec);
        usable = !ec && fs::is_directory(user);
        if (!usable)
            result.warnings.push_back("The settings folder " + Quoted(user) + " could not be created" +
                                      WhyNotCreated(user, ec) + "." + kCannotSave);
    } else if (!usable) {
        const std::string why = NotAFolder(user);
        result.warnings.push_back("The settings folder " + (why.empty() ? Quoted(user) + " does not exist" : why) +
                                  "." + kCannotSave);
    }
    if (usable && !Writable(user)) {
        result.warnings.push_back("The settings folder " + Quoted(user) + " cannot be written." + kCannotSave);
        usable = false;
    }
    result.userDir = user.string();
    ui::SetSearchPath(result.userDir, result.dataDir);

    // A new user starts from the factory settings; nothing else is copied, so
    // an upgrade's new catalogues are read from the installed directory.
    if (usable && haveInstalled)
        for (const DataFile& file : kCopiedSettings)
            if (!fs::exists(fs::symlink_status(ui::ResolveFile(file.name, ui::Lookup::UserDirectoryOnly), ec)))
                if (const ui::FileRead factory = ui::ReadFile((installed / file.name).string(), file.Bytes());
                    factory.Read())
                    ui::WriteFileAtomic((user / file.name).string(), factory.bytes);

    bool found = false;
    for (const DataFile& file : kDataFiles)
        found = found || (file.kind != DataFile::Settings && ui::FileExists(file.name));
    if (!found)
        result.fatal = "The data files of Ardo Night Tutor (star catalogues, lists and pictures) were not found. "
                       "Looked in " + Quoted(fs::absolute(user, ec)) + " and in " + Quoted(installed.lexically_normal()) +
                       (haveInstalled ? "." : ", which does not exist.") + " Reinstall the program, or start it with "
                       "--data-dir naming a folder that holds them.";
    return result;
}

}  // namespace ardow
