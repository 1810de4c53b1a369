// The catalogue's tables of the event reports: system messages, routine calls and fault calls.
#include "core/FieldTable.h"
#include "record/CfgData.h"

#include <cstddef>

namespace fields::table {

namespace sysmeldnsl {
using S = TCfgSysMeldNsl;
// AreaTable.inc is expanded once in each of these namespaces. What varies is this macro, which
// names the field list, and the alias S, which names the record struct and has no other use in the
// file, so both have to stand before the include.
#define ORVELL_AREA_FILE "core/fields/SysMeldNsl.def"
#include "core/fields/AreaTable.inc"
} // namespace sysmeldnsl

namespace sysmeldsms {
using S = TCfgSysMeldSms;
// The macro is defined again with another file name and no #undef between, which the preprocessor
// accepts only if AreaTable.inc has dropped the previous definition. That file must also take
// effect at every inclusion: behind an include guard this namespace would get no kFields.
#define ORVELL_AREA_FILE "core/fields/SysMeldSms.def"
#include "core/fields/AreaTable.inc"
} // namespace sysmeldsms

namespace sysmeldvoice {
using S = TCfgSysMeldVoice;
#define ORVELL_AREA_FILE "core/fields/SysMeldVoice.def"
#include "core/fields/AreaTable.inc"
} // namespace sysmeldvoice

namespace sysmeldemail {
using S = TCfgSysMeldEMail;
#define ORVELL_AREA_FILE "core/fields/SysMeldEMail.def"
#include "core/fields/AreaTable.inc"
} // namespace sysmeldemail

namespace routinensl {
using S = TCfgRoutineNsl;
#define ORVELL_AREA_FILE "core/fields/RoutineNsl.def"
#include "core/fields/AreaTable.inc"
} // namespace routinensl

namespace routinesms {
using S = TCfgRoutineSms;
#define ORVELL_AREA_FILE "core/fields/RoutineSms.def"
#include "core/fields/AreaTable.inc"
} // namespace routinesms

namespace routinevoice {
using S = TCfgRoutineVoice;
#define ORVELL_AREA_FILE "core/fields/RoutineVoice.def"
#include "core/fields/AreaTable.inc"
} // namespace routinevoice

namespace routineemail {
using S = TCfgRoutineEMail;
#define ORVELL_AREA_FILE "core/fields/RoutineEMail.def"
#include "core/fields/AreaTable.inc"
} // namespace routineemail

namespace stoerruf {
using S = TCfgStoerruf;
// System messages and routine calls have a struct for each channel; the fault calls are split into
// TCfgStoerruf and TCfgStoerruf2Weg instead. A field that both structs hold needs an entry in both
// lists.
#define ORVELL_AREA_FILE "core/fields/Stoerruf.def"
#include "core/fields/AreaTable.inc"
} // namespace stoerruf

namespace stoerruf2weg {
using S = TCfgStoerruf2Weg;
#define ORVELL_AREA_FILE "core/fields/Stoerruf2Weg.def"
#include "core/fields/AreaTable.inc"
} // namespace stoerruf2weg

// decltype only names the member's type and reads no object, so the type, with its bounds if the
// member is an array, follows the declaration in TCfgData.
constexpr TArea kSysMeldNslArea = DataArea<decltype(TCfgData::SysMeldNsl)>(
    "SysMeldNsl", offsetof(TCfgData, SysMeldNsl), sysmeldnsl::kFields, {}, sysmeldnsl::kImageBlocks);
constexpr TArea kSysMeldSmsArea = DataArea<decltype(TCfgData::SysMeldSms)>(
    "SysMeldSms", offsetof(TCfgData, SysMeldSms), sysmeldsms::kFields, {}, sysmeldsms::kImageBlocks);
constexpr TArea kSysMeldVoiceArea = DataArea<decltype(TCfgData::SysMeldVoice)>(
    "SysMeldVoice", offsetof(TCfgData, SysMeldVoice), sysmeldvoice::kFields, {}, sysmeldvoice::kImageBlocks);
constexpr TArea kSysMeldEMailArea = DataArea<decltype(TCfgData::SysMeldEMail)>(
    "SysMeldEMail", offsetof(TCfgData, SysMeldEMail), sysmeldemail::kFields, {}, sysmeldemail::kImageBlocks);
// Five places in this definition name the area: the type, the text, the offset, the fields and the
// image blocks. They change together; a copied definition with one left as it was would pair one
// member's bytes with another's table.
constexpr TArea kRoutineNslArea = DataArea<decltype(TCfgData::RoutineNsl)>(
    "RoutineNsl", offsetof(TCfgData, RoutineNsl), routinensl::kFields, {}, routinensl::kImageBlocks);
constexpr TArea kRoutineSmsArea = DataArea<decltype(TCfgData::RoutineSms)>(
    "RoutineSms", offsetof(TCfgData, RoutineSms), routinesms::kFields, {}, routinesms::kImageBlocks);
constexpr TArea kRoutineVoiceArea = DataArea<decltype(TCfgData::RoutineVoice)>(
    "RoutineVoice", offsetof(TCfgData, RoutineVoice), routinevoice::kFields, {}, routinevoice::kImageBlocks);
constexpr TArea kRoutineEMailArea = DataArea<decltype(TCfgData::RoutineEMail)>(
    "RoutineEMail", offsetof(TCfgData, RoutineEMail), routineemail::kFields, {}, routineemail::kImageBlocks);
constexpr TArea kStoerrufArea = DataArea<decltype(TCfgData::Stoerruf)>(
    "Stoerruf", offsetof(TCfgData, Stoerruf), stoerruf::kFields, {}, stoerruf::kImageBlocks);
// The namespace qualifier picks the table, since each include yields the same names kFields and
// kImageBlocks.
constexpr TArea kStoerruf2WegArea = DataArea<decltype(TCfgData::Stoerruf2Weg)>(
    "Stoerruf2Weg", offsetof(TCfgData, Stoerruf2Weg), stoerruf2weg::kFields, {}, stoerruf2weg::kImageBlocks);

} // namespace fields::table
