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

std::vector<OptionRecord> ReadDefaultOptionRecords() {
    const auto bytes = ui::ReadWholeFile(kConfigDefaultsFile);
    if (!bytes || bytes->empty() || bytes->size() % sizeof(OptionRecord) != 0) return {};
    std::vector<OptionRecord> records(bytes->size() / sizeof(OptionRecord));
    std::memcpy(records.data(), bytes->data(), bytes->size());
    return records;
}

bool ReadDefaultColorRecord(ColorRecord& out) {
    const auto bytes = ui::ReadWholeFile(kColorDefaultsFile);
    if (!bytes || bytes->empty() || bytes->size() % sizeof(ColorRecord) != 0) return false;
    std::memcpy(&out, bytes->data(), sizeof(ColorRecord));
    return true;
}

}  // namespace ardow
