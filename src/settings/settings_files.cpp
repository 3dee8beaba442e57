#include "settings/settings_files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "formats/settings_fields.h"
#include "ui/files.h"

namespace ardow {

const char* const OptionSetTitle[kOptionSets] = {"Const. Quiz Options", "Star Quiz Options", "Messier Quiz Options",
                                                 "Const. Chart Options"};

template <class Record>
static std::vector<uint8_t> BytesOf(const Record& r) {
    const auto* p = reinterpret_cast<const uint8_t*>(&r);
    return std::vector<uint8_t>(p, p + sizeof(Record));
}

bool ReadOptionRecord(int setNo, OptionRecord& out) {
    if (setNo < 1) return false;
    const std::size_t end = sizeof(OptionRecord) * std::size_t(setNo);
    const auto bytes = ui::ReadFileBytes(kConfigFile, end);
    if (bytes.size() < end) return false;
    std::memcpy(&out, bytes.data() + end - sizeof(OptionRecord), sizeof(OptionRecord));
    return true;
}

// A config.dat longer than this is nothing the program or a user's hand could
// have made; it is kept as it is rather than read into memory to be rewritten.
constexpr std::size_t kLargestKeptConfig = std::size_t(1) << 20;

ui::WriteResult WriteOptionRecord(int setNo, const OptionRecord& record) {
    const auto failed = [](const std::string& reason) {
        return ui::WriteResult::Failed(ui::ResolveFile(kConfigFile, ui::Lookup::UserDirectoryOnly), reason);
    };
    if (setNo < 1 || setNo > kOptionSets) return failed("there is no option set " + std::to_string(setNo));
    ui::FileRead existing = ui::ReadFile(kConfigFile, kLargestKeptConfig);
    // Bytes that could not be read must not be replaced by anything.
    if (existing.status == ui::FileRead::Status::Unreadable) return failed(existing.reason);
    if (existing.size > kLargestKeptConfig) return failed(std::strerror(EFBIG));

    // Every byte but those of this set stays as it was, whatever follows the
    // four sets. Sets missing in front of it come whole from the factory
    // defaults (or, without them, are this set), a cut one among them too.
    std::vector<uint8_t> bytes = std::move(existing.bytes);
    const std::size_t at = sizeof(OptionRecord) * std::size_t(setNo - 1);
    if (bytes.size() < at) {
        const std::vector<OptionRecord> defaults = ReadDefaultOptionRecords();
        bytes.resize(bytes.size() / sizeof(OptionRecord) * sizeof(OptionRecord));
        for (std::size_t i = bytes.size() / sizeof(OptionRecord); i < std::size_t(setNo - 1); ++i) {
            const auto filler = BytesOf(i < defaults.size() ? defaults[i] : record);
            bytes.insert(bytes.end(), filler.begin(), filler.end());
        }
    }
    bytes.resize(std::max(bytes.size(), at + sizeof(OptionRecord)));
    std::memcpy(bytes.data() + at, &record, sizeof(OptionRecord));
    return ui::WriteFileAtomic(kConfigFile, bytes);
}

bool ReadColorRecord(ColorRecord& out) {
    const auto file = ui::ReadFile(kColorFile, sizeof(ColorRecord));
    if (!file.Read()) return false;
    if (!file.bytes.empty()) std::memcpy(&out, file.bytes.data(), file.bytes.size());
    return true;
}

ui::WriteResult WriteColorRecord(const ColorRecord& record) {
    return ui::WriteFileAtomic(kColorFile, BytesOf(record));
}

bool PlausibleOptionRecord(const OptionRecord& r) {
    for (const OptionField& f : kOptionFields) {
        if (f.kind == OptionField::Number) {
            const int v = NumberAt(r, f).get();
            if (v < f.lowest || v > f.largestKept) return false;
        } else if (f.letters.find(LetterAt(r, f)) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

static bool PlausibleFont(const FontSpec& f) {
    if (f.FontColor.b[3] != 0 || f.FontName.len == 0 || f.FontName.len > 31 || f.FontStyle > 15) return false;
    if (f.FontSize.get() < 1 || f.FontSize.get() > 200) return false;
    for (char c : f.FontName.str())
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

bool PlausibleColorRecord(const ColorRecord& c) {
    for (const ColorField& f : kColorFields) {
        if (f.kind == ColorField::Font ? !PlausibleFont(FontAt(c, f)) : ColourAt(c, f).b[3] != 0) return false;
    }
    return true;
}

namespace {

// The first `count` records of a defaults file that holds a whole number of
// them, at least `count`; otherwise nothing, and why.
template <class Record>
std::vector<Record> ReadDefaultRecords(const char* name, std::size_t count, std::string* problem) {
    const ui::FileRead file = ui::ReadFile(name, count * sizeof(Record));
    std::string why;
    if (file.status == ui::FileRead::Status::Missing) why = std::string(name) + " is missing";
    else if (!file.Read()) why = std::string(name) + ": " + file.reason;
    else if (file.size % sizeof(Record) != 0 || file.bytes.size() < count * sizeof(Record))
        why = std::string(name) + " is damaged";
    if (!why.empty()) {
        if (problem) *problem = why;
        return {};
    }
    std::vector<Record> records(count);
    std::memcpy(records.data(), file.bytes.data(), count * sizeof(Record));
    return records;
}

}  // namespace

std::vector<OptionRecord> ReadDefaultOptionRecords(std::string* problem) {
    auto records = ReadDefaultRecords<OptionRecord>(kConfigDefaultsFile, kOptionSets, problem);
    for (const auto& r : records) {
        if (PlausibleOptionRecord(r)) continue;
        if (problem) *problem = std::string(kConfigDefaultsFile) + " is damaged";
        return {};
    }
    return records;
}

bool ReadDefaultColorRecord(ColorRecord& out, std::string* problem) {
    const auto records = ReadDefaultRecords<ColorRecord>(kColorDefaultsFile, 1, problem);
    if (records.empty()) return false;
    if (!PlausibleColorRecord(records[0])) {
        if (problem) *problem = std::string(kColorDefaultsFile) + " is damaged";
        return false;
    }
    out = records[0];
    return true;
}

}  // namespace ardow
