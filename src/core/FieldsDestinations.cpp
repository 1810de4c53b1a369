// The catalogue's tables of the destinations: receiving centres, SMS, voice and e-mail.
#include "core/FieldTable.h"
#include "record/CfgData.h"

#include <cstddef>

namespace fields::table {

namespace zielnsl {
using S = TCfgZielNsl;
// S and the file macro must be set before the include reads them. A namespace for each table lets
// every inclusion define kFields and kImageBlocks anew without a clash.
#define ORVELL_AREA_FILE "core/fields/ZielNsl.def"
#include "core/fields/AreaTable.inc"
} // namespace zielnsl

namespace zielsms {
using S = TCfgZielSms;
#define ORVELL_AREA_FILE "core/fields/ZielSms.def"
#include "core/fields/AreaTable.inc"
} // namespace zielsms

namespace zielvoice {
using S = TCfgZielVoice;
#define ORVELL_AREA_FILE "core/fields/ZielVoice.def"
#include "core/fields/AreaTable.inc"
} // namespace zielvoice

namespace zielemail {
using S = TCfgZielEMail;
#define ORVELL_AREA_FILE "core/fields/ZielEMail.def"
#include "core/fields/AreaTable.inc"
} // namespace zielemail

// The array type and the offset are passed separately and must name the same member of TCfgData.
// Taking both from the struct lets the table follow a change in its layout.
constexpr TArea kZielNslArea = DataArea<decltype(TCfgData::ZielNsl)>(
    "ZielNsl", offsetof(TCfgData, ZielNsl), zielnsl::kFields, {}, zielnsl::kImageBlocks);
constexpr TArea kZielSmsArea = DataArea<decltype(TCfgData::ZielSms)>(
    "ZielSms", offsetof(TCfgData, ZielSms), zielsms::kFields, {}, zielsms::kImageBlocks);
constexpr TArea kZielVoiceArea = DataArea<decltype(TCfgData::ZielVoice)>(
    "ZielVoice", offsetof(TCfgData, ZielVoice), zielvoice::kFields, {}, zielvoice::kImageBlocks);
// Name, member, field table and image blocks belong together; when adding a destination by copying
// an entry, change all of them.
constexpr TArea kZielEMailArea = DataArea<decltype(TCfgData::ZielEMail)>(
    "ZielEMail", offsetof(TCfgData, ZielEMail), zielemail::kFields, {}, zielemail::kImageBlocks);

} // namespace fields::table
