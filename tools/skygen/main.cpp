// ardow-skygen: builds every shipped data file from the pinned public sources.
//   ardow-skygen --sources DIR --inputs DIR --out DIR
// DIR of --sources holds d3-celestial/ and clementine.jpg (scripts/fetch-sources),
// DIR of --inputs IAU-CSN.txt and lunar-features.tsv. Nothing is written unless
// every file could be built and has its exact size.
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "formats/settings_records.h"
#include "skygen.h"

namespace {

using skygen::Bytes;
using skygen::FileSet;

int Usage() {
    std::cerr << "usage: ardow-skygen --sources DIR --inputs DIR --out DIR\n";
    return 2;
}

std::size_t LineCount(const Bytes& b) { return std::size_t(std::count(b.begin(), b.end(), '\n')); }

// Every file must come out with its exact size (records) or line count (lists).
void CheckSizes(const FileSet& files) {
    for (const ardow::DataFile& file : ardow::kDataFiles) {
        const auto built = files.find(file.name);
        if (file.HasRecords()) {
            const std::size_t size = built != files.end() ? built->second.size() : 0;
            if (built == files.end() || size != file.Bytes())
                throw skygen::SourceError(std::string(file.name) + ": " + std::to_string(size) +
                                          " bytes built, expected " + std::to_string(file.Bytes()));
        } else if (file.HasLines()) {
            const std::size_t count = built != files.end() ? LineCount(built->second) : 0;
            if (built == files.end() || count != std::size_t(file.count))
                throw skygen::SourceError(std::string(file.name) + ": " + std::to_string(count) +
                                          " lines built, expected " + std::to_string(file.count));
        }
    }
}

// Each file is written beside its final name and renamed over it.
bool WriteAll(const FileSet& files, const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    for (const auto& [name, bytes] : files) {
        const auto target = dir / name, temp = dir / (name + ".tmp");
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            if (!out.flush()) {
                std::cerr << "ardow-skygen: cannot write " << temp << "\n";
                return false;
            }
        }
        std::filesystem::rename(temp, target, ec);
        if (ec) {
            std::cerr << "ardow-skygen: cannot rename " << temp << ": " << ec.message() << "\n";
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string sources, inputs, out;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--sources")
            sources = argv[i + 1];
        else if (key == "--inputs")
            inputs = argv[i + 1];
        else if (key == "--out")
            out = argv[i + 1];
        else
            return Usage();
    }
    if (argc % 2 == 0 || sources.empty() || inputs.empty() || out.empty()) return Usage();

    // Text on the title picture needs fonts, not a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);

    FileSet files;
    skygen::Report report;
    try {
        const skygen::Sources src = skygen::LoadSources(sources, inputs);
        skygen::BuildSky(src, files, report);
        skygen::BuildSettings(files, report);
        skygen::BuildMoon(src, files, report);
        skygen::BuildPictures(src, files, report);
        CheckSizes(files);
    } catch (const std::exception& e) {
        std::cerr << "ardow-skygen: " << e.what() << "\nardow-skygen: nothing written\n";
        return 1;
    }
    if (!WriteAll(files, out)) return 1;
    for (const auto& line : report.lines) std::cout << line << "\n";
    std::cout << "ardow-skygen: " << files.size() << " files written to " << out << "\n";
    return 0;
}
