#include "settings/settings_files.h"

#include <cstring>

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

bool WriteOptionRecord(int setNo, const OptionRecord& record) {
    if (setNo < 1) return false;
    std::vector<uint8_t> bytes = ui::ReadWholeFile(kConfigFile).value_or(std::vector<uint8_t>{});
    const std::size_t offset = sizeof(OptionRecord) * std::size_t(setNo - 1);
    if (bytes.size() < offset + sizeof(OptionRecord)) bytes.resize(offset + sizeof(OptionRecord), 0);
    std::memcpy(bytes.data() + offset, &record, sizeof(OptionRecord));
    return ui::WriteFileAtomic(kConfigFile, bytes);
}

bool ReadColorRecord(ColorRecord& out) {
    const auto bytes = ui::ReadWholeFile(kColorFile);
    if (!bytes) return false;
    if (!bytes->empty()) std::memcpy(&out, bytes->data(), std::min(bytes->size(), sizeof(ColorRecord)));
    return true;
}

bool WriteColorRecord(const ColorRecord& record) { return ui::WriteFileAtomic(kColorFile, BytesOf(record)); }

bool PlausibleOptionRecord(const OptionRecord& r) {
    const int field = r.FieldSizeDeg.get();
    const int south = r.SouthLimitDeg.get();
    if (field < 15 || field > 360 || south < -90 || south > 45) return false;
    auto yesNo = [](char c) { return c == 'Y' || c == 'N'; };
    auto mode = [](char c) { return c == 'A' || c == '1' || c == 'N'; };
    return yesNo(r.GridFlag) && mode(r.BoundsMode) && mode(r.LinesMode) && yesNo(r.ConLabelsFlag) &&
           yesNo(r.StarLabelsFlag) && yesNo(r.GreekLabelsFlag) && yesNo(r.MObjectsFlag) && yesNo(r.MLabelsFlag);
}

static bool PlausibleFont(const FontSpec& f) {
    if (f.FontColor.b[3] != 0 || f.FontName.len == 0 || f.FontName.len > 31 || f.FontStyle > 15) return false;
    if (f.FontSize.get() < 1 || f.FontSize.get() > 200) return false;
    for (char c : f.FontName.str())
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

bool PlausibleColorRecord(const ColorRecord& c) {
    for (const UInt32LE* colour : {&c.BackgroundColor, &c.StarsColor, &c.GridColor, &c.ConLineColor, &c.CurLineColor,
                                   &c.ConBoundColor, &c.CurBoundColor, &c.MObjectColor, &c.GreekQuizColor})
        if (colour->b[3] != 0) return false;
    for (const FontSpec* f : {&c.GridLabelFont, &c.ConLabelFont, &c.StarLabelFont, &c.MLabelFont, &c.GreekLabelFont,
                              &c.LunarLabelFont})
        if (!PlausibleFont(*f)) return false;
    return true;
}

std::vector<OptionRecord> ReadDefaultOptionRecords() {
    const auto bytes = ui::ReadWholeFile(kConfigDefaultsFile);
    if (!bytes || bytes->size() % sizeof(OptionRecord) != 0 || bytes->size() < kOptionSets * sizeof(OptionRecord))
        return {};
    std::vector<OptionRecord> records(bytes->size() / sizeof(OptionRecord));
    std::memcpy(records.data(), bytes->data(), bytes->size());
    for (const auto& r : records)
        if (!PlausibleOptionRecord(r)) return {};
    return records;
}

bool ReadDefaultColorRecord(ColorRecord& out) {
    const auto bytes = ui::ReadWholeFile(kColorDefaultsFile);
    if (!bytes || bytes->empty() || bytes->size() % sizeof(ColorRecord) != 0) return false;
    ColorRecord record;
    std::memcpy(&record, bytes->data(), sizeof(ColorRecord));
    if (!PlausibleColorRecord(record)) return false;
    out = record;
    return true;
}

}  // namespace ardow
