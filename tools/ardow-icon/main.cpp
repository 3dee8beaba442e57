// ardow-icon OUTDIR APPID SIZE...: the program's icon as OUTDIR/SIZExSIZE/apps/APPID.png
// for every size and OUTDIR/scalable/apps/APPID.svg. Small sizes are drawn pixel
// for pixel, as the About box shows them; larger ones are drawn four times as
// large and averaged down, so edges are smooth. The tile's corners are transparent.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <QGuiApplication>
#include <QImage>

#include "app/program_icon.h"
#include "ui/canvas.h"
#include "ui/controls.h"

namespace {

namespace fs = std::filesystem;

// Never part of the design: marks what the tile does not cover.
constexpr ui::Color kOutside = ui::Rgb(255, 0, 255);
constexpr int kCrispUpTo = 32;
constexpr int kOversample = 4;

QImage IconImage(int size) {
    const int scale = size <= kCrispUpTo ? 1 : kOversample;
    ui::Picture big;
    big.Create(size * scale, size * scale, kOutside);
    ardow::DrawProgramIcon(big.canvas(), size * scale);
    QImage image(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int r = 0, g = 0, b = 0, covered = 0;
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx) {
                    const ui::Color c = big.Pixel(x * scale + dx, y * scale + dy);
                    if (c == kOutside) continue;
                    r += int(c & 0xFF);
                    g += int(c >> 8 & 0xFF);
                    b += int(c >> 16 & 0xFF);
                    ++covered;
                }
            const int alpha = covered * 255 / (scale * scale);
            image.setPixel(x, y, covered ? qRgba(r / covered, g / covered, b / covered, alpha) : qRgba(0, 0, 0, 0));
        }
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: ardow-icon OUTDIR APPID SIZE...\n");
        return 2;
    }
    ui::CreateApplication(argc, argv);
    const fs::path out = argv[1];
    const std::string id = argv[2];
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        const fs::path dir = out / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        fs::create_directories(dir);
        if (size < 1 || !IconImage(size).save(QString::fromStdString((dir / (id + ".png")).string()), "PNG")) {
            std::fprintf(stderr, "ardow-icon: cannot write the %s pixel icon into %s\n", argv[i], dir.c_str());
            return 1;
        }
    }
    const fs::path scalable = out / "scalable" / "apps";
    fs::create_directories(scalable);
    std::ofstream svg(scalable / (id + ".svg"), std::ios::binary);
    svg << ardow::ProgramIconSvg();
    return svg.flush() ? 0 : 1;
}
