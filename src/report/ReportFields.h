#pragma once
// The report's view of the field catalogue: a row's label, its stored value and the text of its
// value list, read from the record being reported (never written), in code page 1252.
#include "core/FieldId.h"

#include <array>
#include <cstdint>
#include <string>

namespace report {

class TReport;

/// The row's label as the language file gives it; "**" (or the fallback) when the file lacks it.
std::string Label(const TReport& r, fields::TFieldId id, int record = 0, int element = 0);
std::string Label(const TReport& r, fields::TFieldId id, const char* fallback);
/// The stored word of a whole-number row.
std::uint32_t Word(const TReport& r, fields::TFieldId id, int record = 0, int element = 0);
/// The stored text of a text row up to its terminator, never past its member.
std::string Chars(const TReport& r, fields::TFieldId id, int record = 0, int element = 0);
/// An address row's four octets, and in dotted decimal form ("192.168.0.1").
std::array<std::uint8_t, 4> Octets(const TReport& r, fields::TFieldId id, int record = 0, int element = 0);
std::string Dotted(const TReport& r, fields::TFieldId id, int record = 0, int element = 0);
/// The text of a value of the row's list; empty for a value the list lacks.
std::string ItemText(const TReport& r, fields::TFieldId id, long long value);
/// The list text of the stored value.
std::string ChoiceText(const TReport& r, fields::TFieldId id, int record = 0, int element = 0);
/// Whether a yes/no row says yes: a bit row when any of its bits is set, any other when its word
/// is exactly 1.
bool On(const TReport& r, fields::TFieldId id, int record = 0, int element = 0);
/// The yes or no text of a row, as `On` says.
std::string YesNo(const TReport& r, fields::TFieldId id, int record = 0, int element = 0);
/// Whether the row means something in this configuration, by its device types and condition; a
/// device type the record should not hold leaves the rows for every type.
bool Applies(const TReport& r, fields::TFieldId id);
/// The destination numbers of a slot row's elements that hold one, each followed by "/", or by
/// "*/" where the bit of its slot in `marked` is set ("3/5*/").
std::string ZielList(const TReport& r, fields::TFieldId slots, int record, std::uint32_t marked = 0);
/// The records of the row's area.
int RecordCount(fields::TFieldId id);
/// A label/value line with the row's label.
void ValueLine(TReport& r, fields::TFieldId id, const std::string& value, int record = 0, int element = 0);

} // namespace report
