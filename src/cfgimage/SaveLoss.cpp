#include "cfgimage/SaveLoss.h"

#include "core/FieldCatalogue.h"
#include "core/LineKept.h"
#include "record/CfgRecord.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace cfgimage {
namespace {

const std::uint8_t* At(const TCfgCopy& copy, const fields::TArea& area, const fields::TField& field, int record,
                       int element) {
    const auto* block = area.Block == fields::TBlock::Data ? reinterpret_cast<const std::uint8_t*>(&copy.Data)
                                                           : reinterpret_cast<const std::uint8_t*>(&copy.Kunde);
    return block + area.Offset + static_cast<std::size_t>(record) * area.Size + field.Offset +
           static_cast<std::size_t>(element) * field.Stride;
}

/// A text up to its terminator (the bytes behind it are no value); the announcement fields' mark
/// for none is no text either.
std::string_view TextAt(const fields::TField& field, const std::uint8_t* at) {
    const std::string_view text(reinterpret_cast<const char*>(at), strnlen(reinterpret_cast<const char*>(at), field.Size));
    return text == "-----" ? std::string_view() : text;
}

/// A line's own number name ("Line12", or "Linie12" of older files), which the line page gives
/// every line without a text of the user's: no value of the user's.
bool LineNumberName(const fields::TArea& area, const fields::TField& field, int record, std::string_view text,
                    std::string_view lineWord) {
    if (std::string_view(area.Name) != "Linie" || std::string_view(field.Key) != "Txt") return false;
    return text == lines::DefaultLineText(record) || text == std::string(lineWord) + std::to_string(record + 1);
}

} // namespace

std::vector<TLostValue> LostValues(const TCfgCopy& before, const TCfgCopy& changed, const TCfgCopy& reread,
                                   std::string_view lineWord) {
    std::vector<TLostValue> lost;
    const auto areas = fields::Areas();
    for (std::size_t a = 0; a < areas.size(); ++a) {
        const fields::TArea& area = *areas[a];
        for (std::size_t f = 0; f < area.Fields.size(); ++f) {
            const fields::TField& field = area.Fields[f];
            if ((field.Type.Flags & fields::kImageOnly) != 0) continue;
            // Only a text is surely the user's: other values a page also fills itself (every
            // weekday of a routine call without a time), and the page tells of those at once.
            if (field.Kind() != fields::TFieldKind::Text) continue;
            const fields::TFieldId id{static_cast<fields::TAreaId>(a), static_cast<std::uint16_t>(f)};
            for (int r = 0; r < area.Count; ++r)
                for (int e = 0; e < field.Count; ++e) {
                    const std::string_view now = TextAt(field, At(changed, area, field, r, e));
                    if (now == TextAt(field, At(before, area, field, r, e))) continue;
                    if (now == TextAt(field, At(reread, area, field, r, e))) continue;
                    if (LineNumberName(area, field, r, now, lineWord)) continue;
                    lost.push_back({id, r, e});
                }
        }
    }
    return lost;
}

} // namespace cfgimage
