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

// Every file must come out with its exact record count, size or line count.
void CheckSizes(const FileSet& files) {
    using namespace ardow;
    const std::pair<const char*, std::size_t> sizes[] = {
        {"stars.dat", kStarCount * sizeof(StarRecord)},
        {"MESSIER.DAT", kMessierCount * sizeof(MessierRecord)},
        {"starname.dat", kNamedStarCount * sizeof(NamedStarRecord)},
        {"greeklab.dat", kGreekLabelCount * sizeof(GreekLabelRecord)},
        {"LINES.DAT", kLineCount * sizeof(LineRecord)},
        {"BOUNDS.DAT", kBoundCount * sizeof(BoundRecord)},
        {"const.dat", kConstCount * sizeof(ConstRecord)},
        {"cfgdflt.dat", kOptionSets * sizeof(OptionRecord)},
        {"config.dat", kOptionSets * sizeof(OptionRecord)},
        {"clrdflt.dat", sizeof(ColorRecord)},
        {"color.dat", sizeof(ColorRecord)},
    };
    const std::pair<const char*, std::size_t> lines[] = {
        {"constlst.dat", 88}, {"starlst.dat", 143}, {"mtypelst.dat", 6}, {"greeklst.dat", 24}, {"lunarlst.dat", 33}};
    for (const auto& [name, size] : sizes)
        if (!files.count(name) || files.at(name).size() != size)
            throw skygen::SourceError(std::string(name) + ": " +
                                      std::to_string(files.count(name) ? files.at(name).size() : 0) +
                                      " bytes built, expected " + std::to_string(size));
    for (const auto& [name, count] : lines)
        if (!files.count(name) || LineCount(files.at(name)) != count)
            throw skygen::SourceError(std::string(name) + ": " +
                                      std::to_string(files.count(name) ? LineCount(files.at(name)) : 0) +
                                      " lines built, expected " + std::to_string(count));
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
