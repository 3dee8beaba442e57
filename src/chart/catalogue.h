#pragma once
// Whole-block reading of the catalogue files: each use reads the file afresh into
// a block that the caller owns and drops before it returns.
#include <cstring>
#include <string>
#include <vector>

#include "formats/data_files.h"
#include "formats/records.h"
#include "ui/files.h"

namespace ardow {

// The first `count` records of the file. A missing file gives none, a short one
// only its whole records, so a layer draws empty or as far as its data go.
template <class Record>
std::vector<Record> LoadCatalogue(const std::string& name, int count) {
    // One read straight into records sized by what the file holds.
    std::vector<Record> records;
    const std::size_t got = ui::ReadFileInto(name, sizeof(Record) * std::size_t(count > 0 ? count : 0),
                                             [&records](std::size_t n) {
                                                 records.resize((n + sizeof(Record) - 1) / sizeof(Record));
                                                 return static_cast<void*>(records.data());
                                             });
    records.resize(got / sizeof(Record));
    return records;
}

// Record `code` of const.dat (record k belongs to constellation code k), read by
// its position. False, leaving `out` unchanged, when the file has no such record.
bool ReadConstRecord(int code, ConstRecord& out);
// Every whole record of const.dat in file order, as many as the file holds up to
// the positions a constellation code can name; a trailing partial record is ignored.
std::vector<ConstRecord> ReadConstRecords();

}  // namespace ardow
