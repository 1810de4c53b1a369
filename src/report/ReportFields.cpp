/*
 * Resolves a row of the field catalogue to what the report prints: its label, its stored value or
 * the text that value stands for. Place ties a field id, a record and an element to the bytes of
 * the report's data; Word, Chars and Octets read through it, and ChoiceText, On, YesNo, Dotted and
 * ZielList build on those readers. ValueLine joins the label to a value the caller has already
 * turned into text, and is the one function here that adds to the output.
 */
#include "report/ReportFields.h"

#include "core/FieldCatalogue.h"
#include "core/FieldValues.h"
#include "core/TextService.h"
#include "record/CfgData.h"
#include "record/CfgKunde.h"
#include "report/Report.h"
#include "rtl/Cp1252.h"

namespace report {

namespace {

/// The row's element in the report's record. The report only reads through it.
fields::TPlace Place(const TReport& r, fields::TFieldId id, int record, int element) {
    return fields::TPlace(const_cast<TCfgData&>(r.Data), const_cast<TCfgKunde&>(r.Kunde), id, record,
                          element);
}

} // namespace

std::string Label(const TReport& r, fields::TFieldId id, int record, int element) {
    const fields::TLabel label = fields::LabelOf(id, record, element);
    return r.Text(label.Section, label.Key);
}

std::string Label(const TReport& r, fields::TFieldId id, const char* fallback) {
    const fields::TLabel label = fields::LabelOf(id);
    return r.Text(label.Section, label.Key, fallback);
}

std::uint32_t Word(const TReport& r, fields::TFieldId id, int record, int element) {
    return static_cast<std::uint32_t>(Place(r, id, record, element).Number());
}

std::string Chars(const TReport& r, fields::TFieldId id, int record, int element) {
    const fields::TPlace place = Place(r, id, record, element);
    return RecordChars(static_cast<const char*>(place.Address()), place.Field().Size);
}

std::array<std::uint8_t, 4> Octets(const TReport& r, fields::TFieldId id, int record, int element) {
    return Place(r, id, record, element).Octets();
}

std::string Dotted(const TReport& r, fields::TFieldId id, int record, int element) {
    return fields::DottedText(Octets(r, id, record, element));
}

std::string ItemText(const TReport& r, fields::TFieldId id, long long value) {
    const fields::TField& field = fields::Field(id);
    // The first item with the value wins. Its text is converted from UTF-8 because the report is
    // kept in code page 1252.
    for (const fields::TValueItem& item : field.Items())
        if (item.Value == value)
            return rtl::Utf8ToCp1252(fields::ItemText(*field.Type.Values, item, r.Source.Texts));
    return {};
}

std::string ChoiceText(const TReport& r, fields::TFieldId id, int record, int element) {
    return ItemText(r, id, Word(r, id, record, element));
}

bool On(const TReport& r, fields::TFieldId id, int record, int element) {
    const fields::TField& field = fields::Field(id);
    const std::uint32_t word = Word(r, id, record, element);
    // With a mask of 0x0C a bit row holding 0x04 says yes; a row of another kind holding 2 says
    // no.
    return field.Kind() == fields::TFieldKind::Bits ? (word & field.Type.Mask) != 0 : word == 1;
}

std::string YesNo(const TReport& r, fields::TFieldId id, int record, int element) {
    return r.Out.JaNeinText(On(r, id, record, element) ? 1 : 0);
}

bool Applies(const TReport& r, fields::TFieldId id) {
    const fields::TField& field = fields::Field(id);
    // A row still on the default device set is one not narrowed to certain types. This path does
    // not look at the row's condition.
    if (r.Data.Geraet.DevTyp > 12) return field.Applies.DevTypes == fields::TApplies{}.DevTypes;
    return fields::Applies(field, r.Data, r.Kunde);
}

std::string ZielList(const TReport& r, fields::TFieldId slots, int record, std::uint32_t marked) {
    std::string list;
    const int count = fields::Field(slots).Count;
    for (int k = 0; k < count; ++k)
        if (const std::uint32_t slot = Word(r, slots, record, k); slot != 0)
            list += IntToStr(slot) + (k < 32 && ((marked >> k) & 1u) != 0 ? "*/" : "/");
    return list;
}

int RecordCount(fields::TFieldId id) {
    return fields::Area(id.Area).Count;
}

void ValueLine(TReport& r, fields::TFieldId id, const std::string& value, int record, int element) {
    r.Out.AddLine(Label(r, id, record, element), value, 1);
}

} // namespace report
