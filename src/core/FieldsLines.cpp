// The catalogue's tables of the lines: the lines themselves, their routing to receiving
// centres, SMS, voice and e-mail, the bit patterns of their modules, and the virtual lines.
#include "core/FieldTable.h"
#include "record/CfgData.h"

#include <cstddef>

namespace fields::table {

namespace linie {
using S = TCfgLinie;
// Linie.def has to describe TCfgLinie, the struct S stands for here; the two are paired by hand.
// The routing records of a line have structs and lists of their own.
#define ORVELL_AREA_FILE "core/fields/Linie.def"
#include "core/fields/AreaTable.inc"
} // namespace linie

namespace linie_nsl {
using S = TCfgLinieNsl;
#define ORVELL_AREA_FILE "core/fields/LinieNsl.def"
#include "core/fields/AreaTable.inc"
} // namespace linie_nsl

namespace linie_sms {
using S = TCfgLinieSms;
#define ORVELL_AREA_FILE "core/fields/LinieSms.def"
#include "core/fields/AreaTable.inc"
} // namespace linie_sms

namespace linie_voice {
using S = TCfgLinieVoice;
#define ORVELL_AREA_FILE "core/fields/LinieVoice.def"
#include "core/fields/AreaTable.inc"
} // namespace linie_voice

namespace linie_email {
using S = TCfgLinieEMail;
#define ORVELL_AREA_FILE "core/fields/LinieEMail.def"
#include "core/fields/AreaTable.inc"
} // namespace linie_email

namespace bit_muster {
using S = TCfgBitMuster;
#define ORVELL_AREA_FILE "core/fields/BitMuster.def"
#include "core/fields/AreaTable.inc"
} // namespace bit_muster

namespace virt_linie {
using S = TCfgVirtLinie;
#define ORVELL_AREA_FILE "core/fields/VirtLinie.def"
#include "core/fields/AreaTable.inc"
} // namespace virt_linie

// The table namespaces stand above because a constexpr definition needs the parts of its
// initialiser declared, and usable in constant expressions, by this point.
constexpr TArea kLinieArea = DataArea<decltype(TCfgData::Linie)>("Linie", offsetof(TCfgData, Linie),
                                                                 linie::kFields, {}, linie::kImageBlocks);
// The offset is worked out at compile time from the layout of TCfgData. If LinieNsl lay at byte
// 200 and a four-byte member were put in front of it, the value here would become 204 without an
// edit.
constexpr TArea kLinieNslArea = DataArea<decltype(TCfgData::LinieNsl)>(
    "LinieNsl", offsetof(TCfgData, LinieNsl), linie_nsl::kFields, {}, linie_nsl::kImageBlocks);
constexpr TArea kLinieSmsArea = DataArea<decltype(TCfgData::LinieSms)>(
    "LinieSms", offsetof(TCfgData, LinieSms), linie_sms::kFields, {}, linie_sms::kImageBlocks);
constexpr TArea kLinieVoiceArea = DataArea<decltype(TCfgData::LinieVoice)>(
    "LinieVoice", offsetof(TCfgData, LinieVoice), linie_voice::kFields, {}, linie_voice::kImageBlocks);
constexpr TArea kLinieEMailArea = DataArea<decltype(TCfgData::LinieEMail)>(
    "LinieEMail", offsetof(TCfgData, LinieEMail), linie_email::kFields, {}, linie_email::kImageBlocks);
constexpr TArea kBitMusterArea = DataArea<decltype(TCfgData::BitMuster)>(
    "BitMuster", offsetof(TCfgData, BitMuster), bit_muster::kFields, {}, bit_muster::kImageBlocks);
// This variable has internal linkage unless an earlier declaration made it extern, so another
// source file can use the area by name only through such a declaration in an included header.
constexpr TArea kVirtLinieArea = DataArea<decltype(TCfgData::VirtLinie)>(
    "VirtLinie", offsetof(TCfgData, VirtLinie), virt_linie::kFields, {}, virt_linie::kImageBlocks);

} // namespace fields::table
