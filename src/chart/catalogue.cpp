#include "chart/catalogue.h"

namespace ardow {

bool ReadConstRecord(int code, ConstRecord& out) {
    if (code < 0 || code >= kConstRecordLimit) return false;
    const std::size_t end = sizeof(ConstRecord) * (std::size_t(code) + 1);
    const auto bytes = ui::ReadFileBytes(kConstFile, end);
    if (bytes.size() < end) return false;
    std::memcpy(&out, bytes.data() + end - sizeof(ConstRecord), sizeof(ConstRecord));
    return true;
}

std::vector<ConstRecord> ReadConstRecords() { return LoadCatalogue<ConstRecord>(kConstLabelFile, kConstRecordLimit); }

}  // namespace ardow
