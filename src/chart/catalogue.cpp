#include "chart/catalogue.h"

namespace ardow {

bool ReadConstRecord(int code, ConstRecord& out) {
    if (code < 0) return false;
    const std::size_t end = sizeof(ConstRecord) * (std::size_t(code) + 1);
    const auto bytes = ui::ReadFileBytes(kConstFile, end);
    if (bytes.size() < end) return false;
    std::memcpy(&out, bytes.data() + end - sizeof(ConstRecord), sizeof(ConstRecord));
    return true;
}

std::vector<ConstRecord> ReadConstRecords() {
    const auto bytes = ui::ReadWholeFile(kConstLabelFile);
    if (!bytes) return {};
    std::vector<ConstRecord> records(bytes->size() / sizeof(ConstRecord));
    if (!records.empty()) std::memcpy(records.data(), bytes->data(), records.size() * sizeof(ConstRecord));
    return records;
}

}  // namespace ardow
