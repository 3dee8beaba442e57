#include "app/file_locations.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "formats/data_files.h"
#include "ui/files.h"

namespace ardow {

namespace fs = std::filesystem;

namespace {

// The settings a new user's folder starts with.
constexpr DataFile kCopiedSettings[] = {kConfigData, kColorData};

std::string Quoted(const fs::path& p) { return "\"" + p.string() + "\""; }

// Whether `dir` holds any of the catalogues or lists, by name without regard to
// case. A damaged copy missing some of them still counts; the pictures do not,
// as a home folder may well hold a "title.bmp" of its own.
bool HoldsDataFiles(const fs::path& dir) {
    for (const DataFile& file : kDataFiles)
        if ((file.kind == DataFile::Catalogue || file.kind == DataFile::List) &&
            ui::FileExists((dir / file.name).string()))
            return true;
    return false;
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

const char* const kCannotSave = " Charts and quizzes work, but settings cannot be saved.";

}  // namespace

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
    } else if (HoldsDataFiles(".")) {
        user = ".";
    } else {
        // A relative XDG_CONFIG_HOME is not valid and is ignored.
        const fs::path base = fs::path(request.xdgConfigHome).is_absolute() ? fs::path(request.xdgConfigHome)
                                                                            : fs::path(request.home) / ".config";
        user = base / "ardow";
        create = true;
    }

    bool usable = fs::is_directory(user, ec);
    if (!usable && create) {
        fs::create_directories(user, ec);
        usable = !ec && fs::is_directory(user);
        if (!usable)
            result.warnings.push_back("The settings folder " + Quoted(user) + " could not be created (" +
                                      (ec ? ec.message() : std::string("not a folder")) + ")." + kCannotSave);
    } else if (!usable) {
        result.warnings.push_back("The settings folder " + Quoted(user) + " does not exist." + kCannotSave);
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
