#include "arguments.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "formats/settings_records.h"
#include "shared.h"

namespace ardow {

std::string ReadOptions(int argc, char** argv, const Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto option =
            std::find_if(options.begin(), options.end(), [&](const Option& o) { return o.name == arg; });
        if (option == options.end())
            return (arg.size() > 1 && arg[0] == '-' ? "unknown option " : "unexpected argument ") + std::string(arg);
        const bool valued = !option->value.empty();
        if (valued && i + 1 >= argc) return "missing value after " + option->name;
        const char* value = valued ? argv[++i] : nullptr;
        std::string why;
        if (!option->take(value, why))
            return "bad value '" + std::string(value ? value : "") + "' for " + option->name +
                   (why.empty() ? "" : ": " + why);
    }
    return {};
}

std::string OptionsHelp(const std::string& heading, const Options& options) {
    constexpr std::size_t kColumn = 34;
    std::string text = heading + ":\n";
    for (const Option& o : options) {
        std::string left = "  " + o.name + (o.value.empty() ? "" : " " + o.value);
        left += left.size() < kColumn ? std::string(kColumn - left.size(), ' ') : "  ";
        text += left + o.help + "\n";
    }
    return text;
}

std::optional<long> ParseWhole(const char* text, long lo, long hi) {
    if (lo >= 0 && std::strchr(text, '-')) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || v < lo || v > hi) return std::nullopt;
    return v;
}

Option Switch(const std::string& name, const std::string& help, bool& on) {
    return {name, "", help, [&on](const char*, std::string&) { return on = true; }};
}

Option OutOption(std::string& out, const std::string& help) {
    return {"--out", "FILE", help, [&out](const char* v, std::string&) {
                out = OutputPath(v);
                return *v != '\0';
            }};
}

Option DataDirOption(std::optional<std::string>& dataDir) {
    return {"--data-dir", "DIR", "read the settings and data files from DIR first",
            [&dataDir](const char* v, std::string&) {
                dataDir = v;
                return *v != '\0';
            }};
}

Option SetOption(int& set, const std::string& help) {
    return {"--set", "N", help, [&set](const char* v, std::string&) {
                const auto n = ParseWhole(v, 1, kOptionSets);
                if (n) set = int(*n);
                return n.has_value();
            }};
}

Option SizeOption(int& width, int& height) {
    return {"--size", "WIDTHxHEIGHT", "the picture's size in pixels, 1 to 16384 each; 1280x800 by default",
            [&width, &height](const char* v, std::string&) {
                const char* x = std::strchr(v, 'x');
                if (!x) return false;
                const std::string w(v, x);
                const auto wide = ParseWhole(w.c_str(), 1, 16384), high = ParseWhole(x + 1, 1, 16384);
                if (!wide || !high) return false;
                width = int(*wide);
                height = int(*high);
                return true;
            }};
}

Option PaperOption(ui::Paper& paper) {
    return {"--paper", "a4|letter", "the paper: A4 (the default) or US Letter", [&paper](const char* v, std::string&) {
                const auto p = ParsePaper(v);
                if (p) paper = *p;
                return p.has_value();
            }};
}

Option PaletteOption(std::optional<PrintPalette>& palette) {
    return {"--palette", "colours|black",
            "the inks on paper: the user's colours as dark inks on white, or black only; by default settings.ini's "
            "print.palette",
            [&palette](const char* v, std::string&) {
                palette = ParsePrintPalette(v);
                return palette.has_value();
            }};
}

}  // namespace ardow
