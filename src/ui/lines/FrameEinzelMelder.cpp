/*
 * Edits up to eight message destinations and, for each, the kind of sending. FillDestinations
 * builds the list of eligible destinations together with zielOfPos_, which turns a list position
 * into a destination number; ZielAt reads that map for loading, storing and copying. The kind
 * belongs to the destination, not to the slot, so CopyTypToSameZiel keeps slots with one
 * destination alike. LoadStore fills the lists, loads the bindings and then calls UpdateLayout,
 * which arranges the slots singly or in pairs.
 */
#include "ui/lines/FrameEinzelMelder.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/fields/EinzelMelder.h"
#include "record/CfgData.h"
#include "rtl/Cp1252.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageFactories.h"
#include "ui/kit/PageTable.h"
#include "ui/kit/PageTexts.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Label.h"
#include "vcl/StyledControls.h"

#include <string>

namespace {

namespace EM = fields::EinzelMelder;
using kit::Into;
using kit::kCaption;
using kit::kHidden;
using EP = TFrameEinzelMelder;

constexpr const char* kNoDestination = "----------";
/// The two rows of slots: odd slots above, even ones below.
constexpr int kUpperTop = 122;
constexpr int kLowerTop = 150;
constexpr int kListWidth = 118; // the next column's number label stands 10 pixels before its list
constexpr int kTypWidth = 80;
/// The number labels' names, slots 1 to 8.
constexpr const char* kNrNames[] = {"Label1",   "Label2",   "Label10",  "Label12",
                                    "Label104", "Label105", "Label107", "Label108"};

// clang-format off
constexpr kit::TCtl<EP> kLayout[] = {
    {Into<&EP::LabelEinzelMelder>, "LabelEinzelMelder", {16, 12, 500, 24}, 0, -1, kCaption | kit::kTitle},
    {Into<&EP::LabelNak>, "LabelNak", {15, 52, 60, 13}, 0, -1, kCaption | kHidden},
    {Into<&EP::LabelTrfErr>, "LabelTrfErr", {85, 52, 60, 13}, 0, -1, kCaption | kHidden},
    {Into<&EP::LabelNSLAlle>, "LabelNSLAlle", {155, 52, 60, 13}, 0, -1, kCaption},
    {Into<&EP::ChBoxNak>, "ChBoxNak", {20, 70, 17, 17}, EM::Nak, 0, kHidden},
    {Into<&EP::ChBoxTrfErr>, "ChBoxTrfErr", {90, 70, 17, 17}, EM::TrfErr, 1, kHidden},
    {Into<&EP::ChBoxNslOne>, "ChBoxNslOne", {160, 70, 17, 17}, EM::NslOne, 2},
    {Into<&EP::LabelZiele>, "LabelZiele", {15, 100, 200, 13}, 0, -1, kCaption},
    {Into<&EP::LabelPrim1>, "LabelPrim1", {15, kUpperTop + 4, 80, 13}, 0, -1, kCaption | kHidden},
    {Into<&EP::LabelSek1>, "LabelSek1", {15, kLowerTop + 4, 80, 13}, 0, -1, kCaption | kHidden},
};
// clang-format on

constexpr kit::TAlias kAliases[] = {{"LabelPrim1", "LabelPrimär"},
                                    {"LabelSek1", "LabelSekundär"},
                                    {"LabelNak", "ChBoxNak"},
                                    {"LabelTrfErr", "ChBoxTrfErr"},
                                    {"LabelNSLAlle", "ChBoxNslOne"}};

} // namespace

TFrameEinzelMelder::TFrameEinzelMelder(TComponent* owner, const TPageArgs& args)
    : TCfgPage(owner, args, pages::Info(TPageSlot::EinzelMelder)) {
    const TFillGuard fill(Kit());
    SetName("FrameEinzelMelder");
    SetBounds(0, 0, 900, 400);
    AdvGroupBox1->SetBounds(0, 0, 900, 400);
    Texts().SetAliases(kAliases);
    kit::Build(*this, AdvGroupBox1, kLayout, &Texts());
    // The order is the stored code: position 0, 1 or 2 goes into EinzelMelderTyp as it is, so
    // reordering the texts would change the meaning of stored records.
    const std::string typeTexts[] = {Text("TypeBoth"), Text("TypeWith"), Text("TypeSep")};
    for (int k = 0; k < kSlots; ++k) {
        auto* nr = new TLabel(this);
        nr->SetName(kNrNames[k]);
        nr->SetParent(AdvGroupBox1);
        nr->SetCaption(std::to_string(k + 1));
        LabelNr[k] = nr;
        auto* list = new TComboBox(this);
        list->SetName("CBoxNSLL1Z" + std::to_string(k + 1));
        list->SetParent(AdvGroupBox1);
        list->SetStyle(TComboBoxStyle::csDropDownList);
        // Tab positions go on after the check boxes at 0 to 2: slot 0 gets 3 and 4, slot 7 gets 17
        // and 18.
        list->TabOrder = 3 + 2 * k;
        CBoxNSLL1Z[k] = list;
        auto* typ = new TComboBox(this);
        typ->SetName("CBoxTyp" + std::to_string(k + 1));
        typ->SetParent(AdvGroupBox1);
        typ->SetStyle(TComboBoxStyle::csDropDownList);
        typ->TabOrder = 4 + 2 * k;
        for (const std::string& t : typeTexts)
            typ->Items().Add(t);
        typ->SetItemIndex(0);
        CBoxTyp[k] = typ;
    }
    for (int i = 0; i < 3; ++i) {
        auto* tip = new TLabel(this);
        tip->SetName("LabelTip" + std::to_string(i + 1));
        tip->SetParent(AdvGroupBox1);
        tip->SetBounds(0, 190 + 20 * i, 600, 13);
        tip->SetCaption(typeTexts[i] + ": " + Text(("LabelTip" + std::to_string(i + 1)).c_str()));
        LabelTip[i] = tip;
    }
    ApplyTexts();

    kit::TBindings& b = Bindings();
    TCfgData& d = Doc().CfgData;
    // A slot's destination is bound before its kind, because loading the kind asks ZielAt for the
    // destination just selected.
    for (int k = 0; k < kSlots; ++k) {
        b.Custom(
             CBoxNSLL1Z[k],
             [this, k, &d] {
                 // A stored number that no longer qualifies shows none and stores 0.
                 int pos = 0;
                 // With zielOfPos_ {0, 1, 3} a stored 3 selects position 2, while a stored 2 finds
                 // no match and selects position 0.
                 for (std::size_t p = 1; p < zielOfPos_.size(); ++p)
                     if (zielOfPos_[p] == static_cast<int>(d.EinzelMelder.Ziel[k])) pos = static_cast<int>(p);
                 CBoxNSLL1Z[k]->SetItemIndex(pos);
             },
             [this, k, &d](std::string&) {
                 d.EinzelMelder.Ziel[k] = static_cast<std::uint32_t>(ZielAt(k));
                 return true;
             })
            .OnChange([this, k] { CopyTypToSameZiel(k); });
        b.Custom(
             CBoxTyp[k],
             [this, k, &d] {
                 // A slot without destination keeps the kind its list shows.
                 if (const int z = ZielAt(k); z != 0) {
                     // Destination numbers start at 1, array entries at 0. A code above 2 shows no
                     // item, and the store then leaves that code as it is.
                     const std::uint32_t typ = d.ZielNsl[z - 1].EinzelMelderTyp;
                     CBoxTyp[k]->SetItemIndex(typ <= 2 ? static_cast<int>(typ) : -1);
                 }
             },
             [this, k, &d](std::string&) {
                 const int z = ZielAt(k);
                 if (z != 0 && CBoxTyp[k]->ItemIndex() >= 0)
                     d.ZielNsl[z - 1].EinzelMelderTyp = static_cast<std::uint32_t>(CBoxTyp[k]->ItemIndex());
                 return true;
             })
            .OnChange([this, k] { CopyTypToSameZiel(k); });
    }
    if (Doc().CfgKunde.ViewOnly == 1) AdvGroupBox1->SetEnabled(false);
    ArrangeSlots();
    LoadStore(0);
}

// Gives a destination number from 1 to 8, or 0 for the first entry, for no selection and for a
// position outside the map.
int TFrameEinzelMelder::ZielAt(int slot) const {
    const int pos = CBoxNSLL1Z[slot]->ItemIndex();
    return pos > 0 && pos < static_cast<int>(zielOfPos_.size()) ? zielOfPos_[static_cast<std::size_t>(pos)]
                                                                : 0;
}

void TFrameEinzelMelder::FillDestinations() {
    const TCfgData& d = Doc().CfgData;
    // Entry 0 belongs to the item without destination. From here the map and the items grow
    // together, so a list position is also an index into zielOfPos_.
    zielOfPos_.assign(1, 0);
    std::vector<std::string> items{kNoDestination};
    for (int i = 0; i < 8; ++i) {
        const TCfgZielNsl& z = d.ZielNsl[i];
        if (z.Name[0] == '\0' || z.Typ == 1) continue;
        if (d.Geraet.DevTyp == 7 && z.Ersatz != 0) continue;
        zielOfPos_.push_back(i + 1);
        items.push_back(rtl::FromRecordText(z.Name));
    }
    for (TComboBox* c : CBoxNSLL1Z)
        c->Items().Assign(items);
}

void TFrameEinzelMelder::LoadStore(int dir) {
    Gf().BuildZielIndex();
    if (dir == 0) {
        {
            // The lists come first, since the load selects by position. The layout comes last,
            // since it resets hidden controls that the load has just set.
            const TFillGuard fill(Kit());
            FillDestinations();
            Bindings().Load();
            UpdateLayout();
        }
        Kit().MarkFilled();
        return;
    }
    TCfgPage::LoadStore(1);
}

// The slot just changed wins: if slots 0 and 4 name destination 3 and slot 4 turns to kind 2, slot
// 0 shows kind 2 as well.
void TFrameEinzelMelder::CopyTypToSameZiel(int slot) {
    const int z = ZielAt(slot);
    // Without this, the slots that have no destination would all share one kind.
    if (z == 0) return;
    const int typ = CBoxTyp[slot]->ItemIndex();
    for (int k = 0; k < kSlots; ++k)
        if (ZielAt(k) == z) CBoxTyp[k]->SetItemIndex(typ);
}

void TFrameEinzelMelder::ArrangeSlots() {
    const bool pairs = (Doc().CfgKunde.OptFlags & kCfgOptPrimAlter) != 0;
    // Both layouts step by 218: 118 for the list, 1 free, 80 for the kind and 19 before the next
    // list, where the number label stands. The fourth column ends at 669 + 199 = 868, inside the
    // group's 900.
    static constexpr int kPairLeft[] = {100, 318, 536};
    static constexpr int kLeft[] = {15, 233, 451, 669};
    for (int k = 0; k < kSlots; ++k) {
        // Slots 0 and 1 form column 0, slots 2 and 3 column 1, and so on, with the even one above.
        // In pair mode column 3, slots 6 and 7, is hidden.
        const int column = k / 2;
        const bool hidden = pairs && column == 3;
        const int left = pairs ? (hidden ? kLeft[3] : kPairLeft[column]) : kLeft[column];
        const int top = k % 2 == 0 ? kUpperTop : kLowerTop;
        CBoxNSLL1Z[k]->SetBounds(left, top, kListWidth, 21);
        CBoxTyp[k]->SetBounds(left + kListWidth + 1, top, kTypWidth, 21);
        LabelNr[k]->SetBounds(left - 10, top + 4, 9, 13);
        for (TControl* c : {static_cast<TControl*>(CBoxNSLL1Z[k]), static_cast<TControl*>(CBoxTyp[k]),
                            static_cast<TControl*>(LabelNr[k])})
            c->SetVisible(!hidden);
        // A hidden slot is set to no destination, so the next store writes 0 for it. The
        // constructor arranges the slots before the lists are filled, when there is no item 0 to
        // select.
        if (hidden && CBoxNSLL1Z[k]->Items().Count() > 0) CBoxNSLL1Z[k]->SetItemIndex(0);
        if (hidden) CBoxTyp[k]->SetItemIndex(0);
        // Pairs count 1, 1, 2, 2, 3, 3 and single slots 1 to 6; the last two labels keep the 7 and
        // 8 from the constructor.
        if (k < 6) LabelNr[k]->SetCaption(std::to_string(pairs ? column + 1 : k + 1));
    }
    LabelPrim1->SetVisible(pairs);
    LabelSek1->SetVisible(pairs);
    for (TLabel* tip : LabelTip)
        tip->SetLeft(CBoxTyp[0]->Left());
}

void TFrameEinzelMelder::UpdateLayout() {
    ArrangeSlots();
    const bool asked = Doc().CfgKunde.OptNakPort != 0;
    LabelNak->SetVisible(asked);
    ChBoxNak->SetVisible(asked);
    // Has to follow the load, which would otherwise put the stored value back into the box.
    if (!asked) ChBoxNak->SetChecked(true);
}

TCfgPage* MakeEinzelMelderPage(TComponent* owner, const TPageArgs& args) {
    return new TFrameEinzelMelder(owner, args);
}
