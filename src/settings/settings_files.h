#pragma once
// Reading and writing the settings files as whole records. Reads never report:
// a missing, unreadable or short file leaves the record as it was (a short one
// fills only the bytes it has); writes go through a temporary file and a rename
// and say why they failed.
#include <string>
#include <vector>

#include "formats/data_files.h"
#include "formats/settings_records.h"
#include "ui/files.h"

namespace ardow {

// Titles of the four option sets, set 1 first.
extern const char* const OptionSetTitle[kOptionSets];

// Option set n (1..4) is record n-1 of "config.dat". Returns false, leaving `out`
// unchanged, when the file has no such record.
bool ReadOptionRecord(int setNo, OptionRecord& out);
// Writes set n into "config.dat", keeping every other byte of the file: the
// other sets and whatever follows them. A shorter file grows to n records, the
// gap filled from the factory defaults (or, without them, with this set). A
// file that is there but cannot be read, or is too large to keep whole, is
// never replaced.
ui::WriteResult WriteOptionRecord(int setNo, const OptionRecord& record);

// "color.dat": the bytes it has are copied over `out`; false when it is missing.
bool ReadColorRecord(ColorRecord& out);
// "color.dat" becomes exactly the one 270-byte record.
ui::WriteResult WriteColorRecord(const ColorRecord& record);

// Records the program itself could have written: sizes and limits in the
// panel's ranges, option letters from their sets; colours with byte 3 zero,
// fonts with a printable face of 1..31 characters, 1..200 points, known styles.
bool PlausibleOptionRecord(const OptionRecord& r);
bool PlausibleColorRecord(const ColorRecord& c);

// The defaults files as whole records, or nothing when the file is missing, is
// not a whole number of records, holds fewer than the four option sets, or holds
// a record that is not plausible: a damaged defaults file never replaces the
// working file. Only the records the working files hold are taken: the four
// option sets, the first colour record. `problem`, when given, says why nothing
// was taken.
std::vector<OptionRecord> ReadDefaultOptionRecords(std::string* problem = nullptr);
bool ReadDefaultColorRecord(ColorRecord& out, std::string* problem = nullptr);

}  // namespace ardow
