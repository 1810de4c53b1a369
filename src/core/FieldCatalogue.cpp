/*
 * Joins the per-area tables into one array and answers lookups on it. The array and TAreaId both
 * expand from Areas.def, so an area's id is its index. The name searches yield an id, which Field
 * turns into a row; a failed search yields the default id, on which Field throws, so callers test
 * Valid first.
 */
#include "core/FieldCatalogue.h"

#include "core/FieldTable.h"
#include "rtl/Cp1252.h"

#include <array>
#include <stdexcept>

namespace fields {

namespace {

constexpr std::array<const TArea*, kAreaCount> kAreas = {
#define ORVELL_AREA(id) &table::k##id##Area,
#include "core/fields/Areas.def"
#undef ORVELL_AREA
};

// The minus sign counts as a character: -10 gives 3, and 0 gives 1.
int Digits(long long value) {
    int n = 1;
    for (long long v = value < 0 ? -value : value; v >= 10; v /= 10)
        ++n;
    return value < 0 ? n + 1 : n;
}

} // namespace

const TArea& Area(TAreaId id) {
    return *kAreas.at(static_cast<std::size_t>(id));
}

const TField& Field(TFieldId id) {
    const TArea& area = Area(id.Area);
    if (id.Index >= area.Fields.size()) throw std::out_of_range("no such row of the field catalogue");
    return area.Fields[id.Index];
}

std::span<const TArea* const> Areas() {
    return kAreas;
}

const TArea* FindArea(std::string_view name) {
    for (const TArea* area : kAreas)
        if (rtl::SameText(area->Name, name)) return area;
    return nullptr;
}

TFieldId Find(TAreaId area, std::string_view key) {
    const TArea& a = Area(area);
    for (std::size_t i = 0; i < a.Fields.size(); ++i)
        if (rtl::SameText(a.Fields[i].Key, key)) return {area, static_cast<std::uint16_t>(i)};
    return {};
}

TFieldId Find(std::string_view area, std::string_view key) {
    for (std::size_t i = 0; i < kAreas.size(); ++i)
        if (rtl::SameText(kAreas[i]->Name, area)) return Find(static_cast<TAreaId>(i), key);
    return {};
}

TLabel LabelOf(TFieldId id, int record, int element) {
    const TArea& area = Area(id.Area);
    const TTextKey key = record >= 0 && static_cast<std::size_t>(record) < area.RecordLabels.size()
                             ? area.RecordLabels[static_cast<std::size_t>(record)]
                             : Field(id).Label;
    TLabel label{key.Section, key.Key};
    // Only the first '%' is replaced; a label without one reads the same for every element.
    if (const std::size_t at = label.Key.find('%'); at != std::string::npos)
        label.Key.replace(at, 1, std::to_string(element + 1));
    return label;
}

int TypedLength(const TField& field) {
    switch (field.Kind()) {
    case TFieldKind::Text:
    case TFieldKind::Secret:
    case TFieldKind::Hex:
        return field.Type.Length;
    case TFieldKind::Number: {
        // A scale of 0 counts as 1, which avoids dividing by zero. A range of 0 to 5400 with scale
        // 60 shows 0 to 90 and gives 2. Both ends are measured because a negative minimum can be
        // the longer one.
        const long long scale = field.Type.Scale > 0 ? field.Type.Scale : 1;
        const int low = Digits(field.Type.Min / scale), high = Digits(field.Type.Max / scale);
        return low > high ? low : high;
    }
    case TFieldKind::IpAddress:
        return 15;
    case TFieldKind::TimeOfDay:
        return 5;
    case TFieldKind::SiaCode:
    case TFieldKind::EventCode:
        return 2;
    default:
        return 0;
    }
}

} // namespace fields
