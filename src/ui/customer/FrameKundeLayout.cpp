/*
 * Holds the table from which the customer page's controls are created. Each row ties a pointer
 * member of the frame to a component name, a position and size, a customer field, a tab position
 * and style flags; labels carry -1 as they take no tab stop. Tab order and storing order are
 * separate: EditFernzu2 is at tab position 6 but is stored twelfth, and EditKndNr at tab position
 * 7 is stored eleventh.
 */
#include "ui/customer/FrameKundeLayout.h"

#include "core/fields/Kunde.h"
#include "ui/customer/FrameKunde.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/Memo.h"

namespace {

namespace F = fields::Kunde;
using kit::Entry;
using kit::Into;
using kit::kCaption;
using kit::kTitle;
using kit::kVScroll;
using P = TFrame_Kunde;

// Labels at x 12 beside their edits, the edits in tab order; each names its customer field,
// the edits with their place in the storing order (the memo last).
constexpr kit::TCtl<P> kLayout[] = {
    {Into<&P::LabelKunde>, "LabelKunde", {12, 12, 300, 24}, 0, -1, kCaption | kTitle},
    {Into<&P::LabelKndName>, "LabelKndName", {12, 71, 100, 13}, F::KndName, -1, kCaption},
    {Into<&P::LabelFirma>, "LabelFirma", {12, 103, 100, 13}, F::Firma, -1, kCaption},
    {Into<&P::LabelStrasse>, "LabelStrasse", {12, 133, 100, 13}, F::Strasse, -1, kCaption},
    {Into<&P::LabelPlz>, "LabelPlz", {12, 163, 100, 13}, F::Plz, -1, kCaption},
    {Into<&P::LabelOrt>, "LabelOrt", {208, 163, 36, 13}, F::Ort, -1, kCaption},
    {Into<&P::LabelFernzu>, "LabelFernzu", {12, 193, 100, 13}, F::Fernzu, -1, kCaption},
    {Into<&P::LabelKndNr>, "LabelKndNr", {12, 223, 100, 13}, F::KndNr, -1, kCaption},
    {Into<&P::LabelTelNr>, "LabelTelNr", {12, 268, 100, 13}, F::TelNr, -1, kCaption},
    {Into<&P::LabelFax>, "LabelFax", {12, 298, 100, 13}, F::Fax, -1, kCaption},
    {Into<&P::LabelHandy>, "LabelHandy", {12, 328, 100, 13}, F::Handy, -1, kCaption},
    {Into<&P::LabelEMail>, "LabelEMail", {12, 358, 100, 13}, F::EMail, -1, kCaption},
    {Into<&P::LabelMemo>, "LabelMemo", {12, 388, 100, 13}, F::Memo, -1, kCaption},
    {Into<&P::EditKndName>, "EditKndName", {128, 68, 430, 21}, Entry(F::KndName).StoreAt(1), 0},
    {Into<&P::EditFirma>, "EditFirma", {128, 100, 430, 21}, Entry(F::Firma).StoreAt(2), 1},
    {Into<&P::EditStrasse>, "EditStrasse", {128, 130, 430, 21}, Entry(F::Strasse).StoreAt(3), 2},
    {Into<&P::EditPlz>, "EditPlz", {128, 160, 40, 21}, Entry(F::Plz).StoreAt(4), 3},
    {Into<&P::EditOrt>, "EditOrt", {248, 160, 310, 21}, Entry(F::Ort).StoreAt(5), 4},
    {Into<&P::EditFernzu>, "EditFernzu", {128, 190, 180, 21}, Entry(F::Fernzu).StoreAt(6), 5},
    {Into<&P::EditFernzu2>, "EditFernzu2", {328, 190, 180, 21}, Entry(F::Fernzu2).StoreAt(12), 6},
    {Into<&P::EditKndNr>, "EditKndNr", {128, 220, 180, 21}, Entry(F::KndNr).StoreAt(11), 7},
    {Into<&P::EditTelNr>, "EditTelNr", {128, 265, 180, 21}, Entry(F::TelNr).StoreAt(7), 8},
    {Into<&P::EditFax>, "EditFax", {128, 295, 180, 21}, Entry(F::Fax).StoreAt(8), 9},
    {Into<&P::EditHandy>, "EditHandy", {128, 325, 180, 21}, Entry(F::Handy).StoreAt(9), 10},
    {Into<&P::EditEMail>, "EditEMail", {128, 355, 430, 21}, Entry(F::EMail).StoreAt(10), 11},
    {Into<&P::KndMemo>, "KndMemo", {128, 385, 430, 60}, Entry(F::Memo).StoreAt(13), 12, kVScroll},
};

} // namespace

// The span points into a constant table with static lifetime, so it stays valid for the whole run
// and the caller frees nothing. The StoreAt places run from 1 to 13 with no gap or repeat. A
// further stored edit needs a pointer member in TFrame_Kunde and a place of its own, and the
// memo's 13 has to move up so that the memo stays last.
std::span<const kit::TCtl<TFrame_Kunde>> KundeLayout() {
    return kLayout;
}
