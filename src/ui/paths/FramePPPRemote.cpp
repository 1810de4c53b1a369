/*
 * Offers the named PPP destinations of one direction in a drop-down list and keeps the choice in
 * one of two places: a word supplied by the caller (Direct), or the ISDN remote-access record of
 * its row. Entry 0 stands for no destination, and ItemRecord runs parallel to the list, turning an
 * entry into a record number. The constructor fills both before it binds Load and Store and loads
 * the stored choice.
 */
#include "ui/paths/FramePPPRemote.h"

#include "core/CfgDocument.h"
#include "core/FieldCatalogue.h"
#include "core/ProgramContext.h"
#include "core/fields/FernzugangIsdn.h"
#include "record/CfgData.h"
#include "rtl/Cp1252.h"
#include "vcl/ComboBox.h"
#include "vcl/Label.h"
#include "vcl/StyledControls.h"

#include <cstring>

namespace {

// Marks "no destination" in a Direct word; it cannot clash with a record number, as those run from
// 0 to 7.
constexpr std::uint32_t kNone = 255;

// Copying the bytes puts no alignment demand on the field, but four bytes must be there.
std::uint32_t Word(const kit::TFieldAt& at) {
    std::uint32_t v = 0;
    std::memcpy(&v, at.Get(), sizeof v);
    return v;
}

void SetWord(const kit::TFieldAt& at, std::uint32_t v) {
    std::memcpy(at.Get(), &v, sizeof v);
}

} // namespace

TFramePPPFernZuga::TFramePPPFernZuga(TComponent* owner, TSpec spec, const TPageArgs& args)
    : TCfgPage(owner, args), spec_(std::move(spec)) {
    SetName("FramePPPFernZuga");
    const bool label = spec_.Direct && !spec_.Section.empty() && !spec_.Key.empty();
    SetBounds(0, 0, label ? 235 : 125, 21);
    AdvGroupBox1->SetBounds(0, 0, label ? 240 : 125, 21);
    LabelPPPZiel = new TLabel(this);
    LabelPPPZiel->SetName("LabelPPPZiel");
    LabelPPPZiel->SetParent(AdvGroupBox1);
    LabelPPPZiel->SetBounds(4, 3, 104, 13);
    LabelPPPZiel->SetVisible(label);
    if (label) LabelPPPZiel->SetCaption(Ctx().Text(spec_.Section, spec_.Key));
    CoBoxZiel = new TComboBox(this);
    CoBoxZiel->SetName("CoBoxZiel");
    CoBoxZiel->SetParent(AdvGroupBox1);
    CoBoxZiel->SetStyle(TComboBoxStyle::csDropDownList);
    CoBoxZiel->SetBounds(label ? 112 : 0, 0, 123, 21);
    TabOrder = spec_.Row + 24;

    // Saved and put back at the end, so a picker made while its page is still filling does not end
    // that state early.
    const std::uint8_t ready = Doc().FramesReady;
    Doc().FramesReady = 0;
    CoBoxZiel->Items().Add("----");
    ItemRecord.push_back(0);
    for (std::uint32_t n = 0; n < 8; ++n) {
        const TCfgPppZiel& p = Doc().CfgData.PppZiel[n];
        // Skipped records make entry and record numbers differ: if only records 1 and 4 qualify,
        // ItemRecord is {0, 1, 4} and entry 2 means record 4.
        if (p.Name[0] == '\0' || p.VbDir != spec_.Direction) continue;
        CoBoxZiel->Items().Add(rtl::FromRecordText(p.Name));
        ItemRecord.push_back(n);
    }
    CoBoxZiel->SetItemIndex(0);
    kit::TBinding& b = Bindings().Custom(
        CoBoxZiel, [this] { Load(); }, [this](std::string& refusal) { return Store(refusal); });
    if (!spec_.Direct) b.SetField(&fields::Field(fields::FernzugangIsdn::PppZiel));
    b.OnChange([this] {
        // The callback gets true when no destination is chosen, and false when one is.
        if (spec_.OnChoice) spec_.OnChoice(!Chosen());
    });
    LoadStore(0);
    Doc().FramesReady = ready;
}

bool TFramePPPFernZuga::Chosen() const {
    return CoBoxZiel->ItemIndex() > 0;
}

// The search starts at 1 because entry 0 holds a placeholder 0, which would otherwise match record
// 0.
int TFramePPPFernZuga::EntryOf(std::uint32_t record) const {
    for (std::size_t k = 1; k < ItemRecord.size(); ++k)
        if (ItemRecord[k] == record) return static_cast<int>(k);
    return -1;
}

void TFramePPPFernZuga::Load() {
    int entry = -1;
    if (spec_.Direct) {
        const std::uint32_t word = Word(spec_.Target);
        entry = word == kNone ? 0 : EntryOf(word);
    } else {
        const TCfgFernzugangIsdn& r = Doc().CfgData.WegISDN.Fernzugang[spec_.Row];
        // Ppp decides whether there is a destination at all; PppZiel cannot, since 0 is also a
        // valid record number.
        entry = r.Ppp == 0 ? 0 : EntryOf(r.PppZiel);
    }
    // A stored destination the list does not hold (unnamed, or of the other direction) leaves
    // the selection as it is.
    if (entry >= 0) CoBoxZiel->SetItemIndex(entry);
}

// Never refuses, so the refusal text stays untouched.
bool TFramePPPFernZuga::Store(std::string&) {
    const int sel = CoBoxZiel->ItemIndex();
    const std::uint32_t record = sel > 0 ? ItemRecord[static_cast<std::size_t>(sel)] : 0;
    if (spec_.Direct) {
        SetWord(spec_.Target, sel > 0 ? record : kNone);
        return true;
    }
    TCfgFernzugangIsdn& r = Doc().CfgData.WegISDN.Fernzugang[spec_.Row];
    r.PppOpt = 0;
    r.Ppp = sel > 0 ? 1 : 0;
    r.PppZiel = record;
    return true;
}

// Switching off also drops the choice to entry 0; switching on again does not bring the former one
// back.
void TFramePPPFernZuga::EnableControls(bool enable) {
    if (!enable) CoBoxZiel->SetItemIndex(0);
    CoBoxZiel->SetEnabled(enable);
}
