// The receiving-centre columns: path and protocol type, the identifiers a type needs, the
// KOZD and option boxes, the two groups of four destinations, the key filter of the numbers and
// the substitutes of device type 7.
#include "ui/dest/FrameZiele.h"
#include "ui/dest/FrameZieleUtil.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/LinieCodes.h"
#include "core/ProgramContext.h"
#include "core/ZielKozd.h"
#include "core/ZielPaths.h"
#include "core/ZielStoreCheck.h"
#include "core/ZielUsers.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/FieldBinding.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/MaskEdit.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"

#include <algorithm>
#include <cstdlib>

namespace {

using zielepage::IndexOf;
using zielepage::OneOf;

// Pixel grid of the columns: column c starts at 104 + c * 186, so column 2 starts at 476.
// UpdateErsatzControls uses it to shift the name edits.
constexpr int kColumnLeft = 104;
constexpr int kColumnStep = 186;

/// Whether a record's twelve destination slots name destination `n`; copied out, the records
/// being packed.
template <class Record> bool SlotsName(const Record& record, int n) {
    std::uint32_t slots[12];
    std::memcpy(slots, reinterpret_cast<const unsigned char*>(&record) + offsetof(Record, Ziel),
                sizeof slots);
    // Slots hold destination numbers counted from 1, as ColumnZielNr gives them, not record
    // indexes.
    return std::find(std::begin(slots), std::end(slots), static_cast<std::uint32_t>(n)) != std::end(slots);
}

} // namespace

// ---- Protocol types ----------------------------------------------------------------------------

int TFrame_Ziele::TypIndexOfCode(int code, const TComboBox* combo) const {
    // The range check must come before the index into TypName. The search goes by text because the
    // list holds just the types offered, so a type's position there can differ from its code.
    if (code < 0 || code >= ziele::kTypEntries) return -1;
    const int at = combo->Items().IndexOf(TypName[static_cast<std::size_t>(code)]);
    return at;
}

// Reads the column's path through ColumnKind, so the path list must already show its new choice.
// Callers pick the type entry afterwards, as CBoxWeg1Change does.
void TFrame_Ziele::FillTypCombo(int c) {
    const bool sia = (Doc().CfgKunde.OptFlags & kCfgOptSia) != 0;
    const ziele::TTypOffer offer =
        ziele::OfferedTypes(DevTyp(), Variant(), ColumnKind(c), sia, firstNsl_ + c);
    typEntries_[c] = offer.Entries;
    kit::OfferEntries(Binding(CBoxTyp[c]), offer.Entries);
    switch (offer.Kozd) {
    case ziele::TKozdBox::Shown:
        ShowKozdBox(c);
        break;
    case ziele::TKozdBox::Hidden:
        ChBoxKozd[c]->SetVisible(false);
        ChBoxKozd[c]->SetChecked(false);
        // The caption serves all four columns, so it is worked out anew instead of simply hidden.
        // The cleared tick can come back in UpdateKozdLocks when the file has no place for the
        // state.
        UpdateKozdLabel();
        break;
    case ziele::TKozdBox::ByDevKind: {
        // DevKind holds for the whole device, so here the caption can follow this one column. The
        // tick itself is left as it is.
        const bool shown = Doc().CfgKunde.DevKind != 3;
        LabelKozd->SetVisible(shown);
        ChBoxKozd[c]->SetVisible(shown);
        break;
    }
    }
    if (sia) {
        CBoxWeg[c]->SetEnabled(false);
        CBoxTyp[c]->SetEnabled(false);
        CBoxTyp[c]->SetItemIndex(0);
    } else if (!WegLocked) {
        // A path list locked for the whole page by WegLocked must not be opened again by a refill
        // of the types.
        CBoxWeg[c]->SetEnabled(true);
    }
    // Comes after the SIA branch and overrides its lock: a list with two or more types stays
    // selectable, while a shorter one keeps the state it had.
    if (CBoxTyp[c]->Items().Count() > 1) CBoxTyp[c]->SetEnabled(true);
    UpdateIdFields(c);
}

void TFrame_Ziele::ShowKozdBox(int c) {
    if (Doc().CfgKunde.DevKind == 3) {
        ChBoxKozd[c]->SetChecked(false);
        ChBoxKozd[c]->SetVisible(false);
        LabelKozd->SetVisible(false);
        return;
    }
    // A box the user sees appear while editing starts ticked.
    if (Ready() && !ChBoxKozd[c]->Visible()) ChBoxKozd[c]->SetChecked(true);
    ChBoxKozd[c]->SetVisible(true);
    LabelKozd->SetVisible(true);
}

void TFrame_Ziele::SetKozdEnabled(int c, bool enabled) {
    // The page's own rule is remembered apart from the image lock. A box allowed here but locked
    // by the image stays disabled, and UpdateKozdLocks can enable it once that lock goes.
    kozdEnabled_[static_cast<std::size_t>(c)] = enabled;
    ChBoxKozd[c]->SetEnabled(enabled && !kozdLocked_[static_cast<std::size_t>(c)]);
}

// Path, type, substitute and name of a column all feed the result, so this has to run after a
// handler has finished changing them. It also runs while the page is being filled.
void TFrame_Ziele::UpdateKozdLocks() {
    for (int c = 0; c < kCols; ++c) {
        ziele::TKozdColumn column;
        column.DevTyp = DevTyp();
        column.Variant = Variant();
        column.Record = firstNsl_ + c;
        column.PathBit = ColumnKind(c) != 0 ? 1 : 0;
        // A stored type the list cannot show is stored again as it was.
        const int typ = ColumnTyp(c);
        column.Protocol = typ >= 0 ? static_cast<std::uint32_t>(ziele::TypCode(typ)) : ColumnRecord(c).Typ;
        // Entry 0 of the list stands for no substitute, hence the test for more than 0. A hidden
        // list says nothing, so the stored record decides.
        column.Substitute = CBoxEr[c]->Visible() ? CBoxEr[c]->ItemIndex() > 0 : ColumnRecord(c).Ersatz != 0;
        column.Named = !EditNslBez[c]->Text().empty();
        TCheckBox* box = ChBoxKozd[c];
        const bool inFile = ziele::KozdInFile(column);
        // A hidden box does not count as locked, though it is still ticked below. When it becomes
        // visible, this method has to run again to lock it.
        const bool locked = box->Visible() && !inFile;
        kozdLocked_[static_cast<std::size_t>(c)] = locked;
        // The user sees the state Open gives back, and a hidden box stores it: the file has
        // no place for another.
        if (!inFile && !box->Checked()) box->SetChecked(true);
        box->SetEnabled(kozdEnabled_[static_cast<std::size_t>(c)] && !locked);
    }
}

void TFrame_Ziele::UpdateKozdLabel() {
    if (Doc().CfgKunde.DevKind == 3) {
        LabelKozd->SetVisible(false);
        return;
    }
    // One visible box among the four columns is enough to keep the shared caption.
    bool any = false;
    for (const TCheckBox* box : ChBoxKozd)
        any = any || box->Visible();
    LabelKozd->SetVisible(any);
}

void TFrame_Ziele::UpdateOptionBoxes(int c) {
    const bool option = (Doc().CfgKunde.OptFlags & kCfgOptBlockSts) != 0;
    const std::uint32_t dev = DevTyp();
    // This box belongs to the page, not to a column, so it follows the option alone and ignores
    // TELIM. On other device types its visibility is not touched here.
    if (dev == 2 || dev == 3 || dev == 5 || dev == 7 || dev == 9) ChBoxParalleleUebertr->SetVisible(option);
    const bool shown = option && ColumnTyp(c) != ziele::TypTelim;
    for (TControl* box :
         std::initializer_list<TControl*>{ChBoxBlockSts[c], CoBoxEvNb[c], ChBoxPortInv[c], ChBoxWayChange[c]})
        box->SetVisible(shown);
    if (shown) return;
    // Hidden boxes are reset so that no setting the user can no longer see stays behind in them.
    ChBoxBlockSts[c]->SetChecked(false);
    CoBoxEvNb[c]->SetItemIndex(0);
    ChBoxPortInv[c]->SetChecked(false);
    ChBoxWayChange[c]->SetChecked(false);
    // A TELIM column alone must not clear the page-wide box, which the other three columns still
    // share; only a missing option does.
    if (!option) ChBoxParalleleUebertr->SetChecked(false);
}

void TFrame_Ziele::CBoxTyp1Enter(TObject* Sender) {
    const int c = IndexOf(CBoxTyp, Sender);
    // One variable serves all four lists. It holds the entry from before the user's choice, which
    // CBoxTyp1Change needs to tell a real change from a repeated one.
    if (c >= 0) PrevTypIndex = CBoxTyp[c]->ItemIndex();
}

// Runs for the user's choice and also from CBoxWeg1Change after a new path. A refused TELIM choice
// leaves early; otherwise identifiers, option boxes, path controls and KOZD locks follow in turn.
void TFrame_Ziele::CBoxTyp1Change(TObject* Sender) {
    Gf().SetCfgModified();
    const int c = IndexOf(CBoxTyp, Sender);
    if (c < 0) return;
    TComboBox* typ = CBoxTyp[c];
    const int entry = typ->ItemIndex();
    const bool changed = entry != PrevTypIndex;
    // Only the user's choice is checked: a page being filled shows what the record holds.
    if (Ready() && changed && ColumnTyp(c) == ziele::TypTelim) {
        const int n = ColumnZielNr(c);
        const TCfgData& d = Doc().CfgData;
        std::string refusal;
        for (int i = 0; i < 256 && refusal.empty(); ++i)
            if (SlotsName(d.LinieNsl[i], n) &&
                !liniecodes::IsTelimCode(Global_Fkt::IntToHex2(static_cast<int>(d.LinieNsl[i].Code))))
                refusal = Msg(MsgTelimNotAllow) + Msg(MsgZiel) + std::to_string(n) + Msg(MsgWirdVerwendet) +
                          std::to_string(i + 1);
        // Single detectors report with codes of their own, which TELIM does not carry.
        if (refusal.empty() && SlotsName(d.EinzelMelder, n))
            refusal = Msg(MsgTelimNotAllow) + Msg(MsgZiel) + std::to_string(n) + Msg(MsgWirdVerwendetEinzelM);
        if (!refusal.empty()) {
            rtl::ShowMessage(refusal);
            // Goes back to the type in the record, not to the entry shown before. If the list
            // lacks that type, the index is -1 and nothing is selected. The identifier fields must
            // then be laid out again for it.
            typ->SetItemIndex(TypIndexOfCode(static_cast<int>(ColumnRecord(c).Typ), typ));
            UpdateIdFields(c);
            return;
        }
    }
    UpdateIdFields(c);
    const int telim = TypIndexOfCode(ziele::TypTelim, typ);
    // The first identifier is emptied when the list offers TELIM and the user did not come from
    // it. With TELIM at entry 1, going from 0 to 1 clears the text, going from 1 to 0 keeps it.
    // PrevTypIndex must still hold the old entry here.
    if (changed && telim >= 0 && telim != PrevTypIndex && Ready()) EditId[0][c]->SetText("");
    UpdateOptionBoxes(c);
    // A new type chosen by the user puts the column's four key-management rows back to an empty
    // number, 10 and 15. Device type 12 keeps its rows, and a page being filled keeps what was
    // loaded.
    if (DevTyp() != 12 && changed && Ready())
        for (int k = 0; k < 4; ++k) {
            EditAutoSRufNr[k][c]->SetText("");
            EditTryTime[k][c]->SetText("10");
            EditTryDelay[k][c]->SetText("15");
        }
    PrevTypIndex = entry;
    UpdatePathControls();
    // Last, because the protocol type is one of the inputs of the locks.
    UpdateKozdLocks();
}

// A TELIM destination has one identifier per block of 8 or 16 lines, other types have a single
// one. With lineBytes = 3 and LiBuendel 0, the narrow split shows 1-8, 9-16 and 17-24, the wide
// one 1-16 and 17-32. A nonzero LiBuendel shows all four narrow blocks but does not affect the
// wide split.
void TFrame_Ziele::UpdateIdFields(int c) {
    const int lineBytes = Gf().GetLinieMaskBytes();
    const bool virt = Doc().CfgData.SchnittstAllg.LiBuendel != 0;
    const int typ = ColumnTyp(c);
    auto show = [this, c](int k, bool visible, const char* caption) {
        EditId[k][c]->SetVisible(visible);
        LabelIdBlock[k][c]->SetVisible(visible);
        if (caption != nullptr) LabelIdBlock[k][c]->SetCaption(caption);
        // A block that disappears loses its text, so switching to the wide split empties the third
        // and fourth identifiers.
        if (!visible) EditId[k][c]->SetText("");
    };
    if (typ == ziele::TypTelim) {
        const bool wide = ChBoxTelim16[c]->Checked();
        ChBoxTelim16[c]->SetVisible(true);
        EditId[0][c]->SetWidth(45);
        EditId[0][c]->MaxLength = 6;
        LabelIdBlock[0][c]->SetVisible(true);
        LabelIdBlock[0][c]->SetCaption(wide ? "1-16" : "1-8");
        show(1, wide ? lineBytes > 2 : (lineBytes > 1 || virt), wide ? "17-32" : "9-16");
        show(2, !wide && (lineBytes > 2 || virt), "17-24");
        show(3, !wide && (lineBytes > 3 || virt), "25-32");
        ChBoxShowWayTrbl[c]->SetVisible(true);
        ChBoxShowVoltTrbl[c]->SetVisible(true);
    } else {
        EditId[0][c]->SetWidth(100);
        EditId[0][c]->MaxLength = typ == ziele::TypSiaDc03 ? 6 : 12;
        // Unlike show(), this leaves the text of the further identifiers in their edits.
        for (int k = 1; k < 4; ++k) {
            EditId[k][c]->SetVisible(false);
            LabelIdBlock[k][c]->SetVisible(false);
        }
        LabelIdBlock[0][c]->SetVisible(false);
        ChBoxShowWayTrbl[c]->SetVisible(false);
        ChBoxShowVoltTrbl[c]->SetVisible(false);
        ChBoxTelim16[c]->SetVisible(false);
    }
    // The two row captions are shared, so all four columns are asked: another column may still be
    // TELIM when this one no longer is.
    bool anyTelim = false;
    for (int k = 0; k < kCols; ++k)
        anyTelim = anyTelim || ColumnTyp(k) == ziele::TypTelim;
    LShowVolt->SetVisible(anyTelim);
    LShowWeg->SetVisible(anyTelim);
}

void TFrame_Ziele::ChBoxKozd1Click(TObject*) {
    Gf().SetCfgModified();
    // A click closes both parameter panels and drops the key frames before the path controls are
    // worked out for the new state, so neither panel stays open with content from the old one.
    ShowNumberLabels(true, false);
    PanelIpPara->SetVisible(false);
    FreeManuKeyFrames();
    PanelIpTestPara->SetVisible(false);
    UpdatePathControls();
}

void TFrame_Ziele::ChBoxZ1Telim16Click(TObject* Sender) {
    Gf().SetCfgModified();
    const int c = IndexOf(ChBoxTelim16, Sender);
    if (c >= 0) UpdateIdFields(c);
}

void TFrame_Ziele::ChBoxShowTrblClick(TObject* Sender) {
    if (!Ready()) return;
    Gf().SetCfgModified();
    int c = IndexOf(ChBoxShowWayTrbl, Sender);
    const bool way = c >= 0;
    if (!way) c = IndexOf(ChBoxShowVoltTrbl, Sender);
    if (c < 0) return;
    TCheckBox* box = way ? ChBoxShowWayTrbl[c] : ChBoxShowVoltTrbl[c];
    // Only unticking on a TELIM column can be refused. Ticking passes, which also ends the handler
    // should the SetChecked below raise another click.
    if (box->Checked() || ColumnTyp(c) != ziele::TypTelim) return;
    // The device reports these troubles to a TELIM centre that a system message sends them to.
    for (const TCfgSysMeldNsl& m : Doc().CfgData.SysMeldNsl) {
        // Entries 0 and 1 of Ein count for the path box, 3 and 4 for the voltage box; entry 2
        // counts for neither.
        const bool counts = way ? (m.Ein[0] != 0 || m.Ein[1] != 0) : (m.Ein[3] != 0 || m.Ein[4] != 0);
        if (!counts || !SlotsName(m, ColumnZielNr(c))) continue;
        box->SetChecked(true);
        rtl::ShowMessage(Msg(MsgTelimSysMeld));
        return;
    }
}

// ---- Paths ---------------------------------------------------------------------------------------

void TFrame_Ziele::CBoxWeg1Enter(TObject* Sender) {
    const int c = IndexOf(CBoxWeg, Sender);
    // Shared by the four lists like PrevTypIndex. CBoxWeg1Change compares against it and hands it
    // to the fault-routine check.
    if (c >= 0) PrevWegIndex = CBoxWeg[c]->ItemIndex();
}

bool TFrame_Ziele::CheckStoerruf2WegZiel(int prevItem, int column, int zielNr) {
    const int entry = ziele::FaultPathEntry(DevTyp());
    // A negative entry means the device type has no such rule. Otherwise only leaving exactly that
    // entry can be refused; a change between other paths passes.
    if (entry < 0 || prevItem != entry) return false;
    if (!SlotsName(Doc().CfgData.Stoerruf2Weg, zielNr)) return false;
    // Puts back the stored path, not prevItem. Destination numbers count from 1, so destination 5
    // is ZielNsl[4].
    CBoxWeg[column]->SetItemIndex(static_cast<int>(Doc().CfgData.ZielNsl[zielNr - 1].Weg));
    rtl::ShowMessage(Msg(MsgZiel) + std::to_string(zielNr) + Ctx().Text("Allg", "MsgRoutineMld"));
    if (CBoxWeg[column]->CanFocus()) CBoxWeg[column]->SetFocus();
    return true;
}

// A new path decides nearly everything below it in the column: numbers, type list, identifiers,
// panels, substitutes and locks. The same chain runs while the page is being filled, but then
// without the refusal and without clearing numbers.
void TFrame_Ziele::CBoxWeg1Change(TObject* Sender) {
    Gf().SetCfgModified();
    const int c = IndexOf(CBoxWeg, Sender);
    if (c < 0) return;
    TComboBox* weg = CBoxWeg[c];
    const bool ready = Ready();
    const std::uint32_t dev = DevTyp();
    // Choosing the same entry again must stop here, or the numbers would be cleared below.
    if (ready && weg->ItemIndex() == PrevWegIndex) return;
    if (ready && (dev == 0 || dev == 1 || dev == 4))
        for (int n = 0; n < 4; ++n)
            EditNslZ1ID1Exit(EditRufNr[n][c]);
    // Only a destination with a stored name is checked. After a refusal the list shows the stored
    // path again, so that entry becomes the new previous one.
    if (ready && ColumnRecord(c).Name[0] != '\0' && CheckStoerruf2WegZiel(PrevWegIndex, c, ColumnZielNr(c))) {
        PrevWegIndex = weg->ItemIndex();
        return;
    }
    PrevWegIndex = weg->ItemIndex();
    // Only a change by the user drops the old path's numbers. During a fill this would wipe the
    // values just loaded.
    if (ready) {
        ClearNslNumbers(c);
        SetIpDefaults(c);
    }
    if ((Doc().CfgKunde.OptFlags & kCfgOptDNSName) == 0) UpdateTcpPanel(c);
    const int r = firstNsl_ + c;
    // Destinations 1 and 2 of variant 3 are a fixed pair, so their type list and choice are left
    // alone; r counts from 0.
    if (!(Variant() == 3 && (r == 0 || r == 1))) {
        FillTypCombo(c);
        TComboBox* typ = CBoxTyp[c];
        if (!EditNslBez[c]->Text().empty()) {
            const int at = TypIndexOfCode(static_cast<int>(ColumnRecord(c).Typ), typ);
            // The user's new path takes the first type when it lacks the stored one; a page
            // being filled keeps a stored type its list cannot show.
            if (at >= 0 || ready) typ->SetItemIndex(std::max(0, at));
            CBoxTyp1Change(typ);
        } else if (dev == 4 || dev == 5 || dev == 6) {
            if (weg->ItemIndex() == 0) {
                // The second type is the default here. The minimum guards short lists: one entry
                // gives 0, an empty list gives -1, which selects nothing.
                typ->SetItemIndex(std::min(1, typ->Items().Count() - 1));
                CBoxTyp1Change(typ);
            } else {
                typ->SetItemIndex(0);
            }
        } else {
            // For a column without a name the path kind doubles as the type code: kind 1 looks for
            // TypName[1]. If the list lacks it, the first entry is taken.
            const int at = TypIndexOfCode(static_cast<int>(ColumnKind(c)), typ);
            typ->SetItemIndex(std::max(0, at));
        }
    }
    ShowNumberLabels(true, false);
    PanelIpPara->SetVisible(false);
    FreeManuKeyFrames();
    UpdatePathControls();
    // Read after UpdatePathControls, since the heading may name two things split by a slash.
    // Device type 7 keeps the part behind it, the other types listed keep both, and the rest keep
    // the part in front.
    const std::string heading = LabelRufNr->Caption();
    if (const std::size_t slash = heading.find('/'); slash != std::string::npos) {
        const bool keepsBoth =
            dev == 2 || dev == 3 || dev == 5 || dev == 7 || dev == 9 || dev == 11 || dev == 12;
        if (!keepsBoth) LabelRufNr->SetCaption(heading.substr(0, slash));
        if (dev == 7) LabelRufNr->SetCaption(heading.substr(slash + 1));
    }
    if (dev == 7 && ready) UpdateErsatzControls();
    UpdateCheckModemControls();
    UpdateKozdLocks();
}

// Stores the shown four, switches the group and loads the other four. The store must come while
// firstNsl_ still names the old group, or the edits would land in the wrong records.
void TFrame_Ziele::Button1Click(TObject* Sender) {
    Doc().FramesReady = 0;
    ShowNumberLabels(true, false);
    PanelIpPara->SetVisible(false);
    FreeManuKeyFrames();
    LoadStore(1);
    if (Doc().StoreError != 0) {
        // After a refused store the old group stays on show with its button style. FramesReady has
        // to be set again on this way out too.
        Doc().FramesReady = 1;
        return;
    }
    SetButtonStyles(static_cast<TButton*>(Sender), {Button1, Button2});
    // The second button shows records 4 to 7, that is destinations 5 to 8.
    firstNsl_ = Sender == Button2 ? 4 : 0;
    for (TPanel* panel : PanelTcp)
        panel->SetVisible(false);
    LoadStore(0);
    for (int c = 0; c < kCols; ++c) {
        LabelNr[c]->SetCaption(std::to_string(ColumnZielNr(c)));
        UpdateIdFields(c);
        if ((Doc().CfgKunde.OptFlags & kCfgOptDNSName) == 0) UpdateTcpPanel(c);
    }
    if (Variant() == 3)
        for (int c = 0; c < kCols; ++c) {
            // On device type 2 the boxes of destinations 1 and 2 are locked. The same two columns
            // must open again when they show destinations 5 and 6.
            SetKozdEnabled(c, !(DevTyp() == 2 && c < 2 && firstNsl_ == 0));
            const auto er = static_cast<int>(ColumnRecord(c).Ersatz);
            // Here the stored substitute number is used directly as the list index. A number
            // beyond the list selects nothing.
            CBoxEr[c]->SetItemIndex(er < CBoxEr[c]->Items().Count() ? er : -1);
        }
    UpdatePathControls();
    if (DevTyp() == 7 || DevTyp() == 12) UpdateErsatzControls();
    Doc().FramesReady = 1;
}

// Serves the number edits of several tabs. A receiving centre on a data path takes host-address
// characters and the colon, whatever the device type; only after that do device type and tab
// decide.
void TFrame_Ziele::EditNslZ1RNr1KeyPress(TObject* Sender, char& Key) {
    const std::uint32_t dev = DevTyp();
    for (int c = 0; c < kCols; ++c)
        for (int n = 0; n < 4; ++n) {
            if (Sender != EditRufNr[n][c]) continue;
            // Without a chosen path there is no kind to judge, so the index is tested first.
            if (CBoxWeg[c]->ItemIndex() >= 0 && ziele::IsDataPath(dev, ColumnKind(c))) {
                if (Key != ':') Global_Fkt::KeyPressHostAddress(Key);
                return;
            }
        }
    // Device types outside this set take plain digits everywhere. Within it, a number whose path
    // list stands at entry 0 may also hold the further characters of the dial filter.
    if (!(dev <= 2 || dev == 4 || dev == 5 || dev == 6)) {
        Global_Fkt::KeyPressDigits(Key);
        return;
    }
    switch (ActiveTab()) {
    case ziele::TZielTab::Nsl:
        for (int c = 0; c < kCols; ++c)
            for (int n = 0; n < 4; ++n)
                if (Sender == EditRufNr[n][c] && CBoxWeg[c]->ItemIndex() == 0) {
                    Global_Fkt::KeyPressDialDigits(Key);
                    return;
                }
        Global_Fkt::KeyPressDigits(Key);
        return;
    case ziele::TZielTab::Voice:
        for (int v = 0; v < kRows; ++v)
            if (Sender == EditVoiceRufNr[v] && CBoxWegVoice[v]->ItemIndex() == 0) {
                Global_Fkt::KeyPressDialDigits(Key);
                return;
            }
        Global_Fkt::KeyPressDigits(Key);
        return;
    case ziele::TZielTab::Sms:
        Global_Fkt::KeyPressDigits(Key);
        return;
    default:
        return;
    }
}

// ---- Substitutes ---------------------------------------------------------------------------------

void TFrame_Ziele::UpdateErsatzControls() {
    // used[i] means that destination i + 1 stands in for another. The group not shown is read from
    // its records, the shown one from its lists, whose choices may not be stored yet. With
    // destinations 1 to 4 shown, an Ersatz of 3 in record 6 sets used[2].
    bool used[8] = {};
    const TCfgData& d = Doc().CfgData;
    const int other = firstNsl_ == 0 ? 4 : 0;
    for (int r = other; r < other + 4; ++r)
        if (d.ZielNsl[r].Ersatz > 0 && d.ZielNsl[r].Ersatz <= 8) used[d.ZielNsl[r].Ersatz - 1] = true;
    for (int c = 0; c < kCols; ++c)
        if (CBoxEr[c]->ItemIndex() > 0) {
            // The number comes from the text, since the list leaves out destinations: in "-", "2",
            // "5" entry 2 means destination 5.
            const int n = std::atoi(CBoxEr[c]->Text().c_str());
            if (n >= 1 && n <= 8) used[n - 1] = true;
        }
    // The layout and path locks below are for device type 7 outside variant 3; elsewhere only the
    // KOZD locks are refreshed.
    if (DevTyp() != 7 || Variant() == 3) {
        UpdateKozdLocks();
        return;
    }
    for (int c = 0; c < kCols; ++c) {
        const int left = kColumnLeft + c * kColumnStep;
        // On path kind 0 a column is bound when it serves as a substitute, on another kind when it
        // has one itself.
        const bool locked = ColumnKind(c) == 0 ? used[firstNsl_ + c] : CBoxEr[c]->ItemIndex() > 0;
        if (ColumnKind(c) == 0) {
            CBoxEr[c]->SetVisible(false);
            // Written to the record at once, not at the next store: a destination on this path
            // kind has no substitute.
            ColumnRecord(c).Ersatz = 0;
            EditNslBez[c]->SetBounds(left, EditNslBez[c]->Top(), 180, EditNslBez[c]->Height());
            LabelRedund[c]->SetVisible(false);
        } else {
            CBoxEr[c]->SetVisible(true);
            // The name edit gives 40 pixels to the substitute list and keeps its right edge: in
            // column 1 it runs from 330 to 470, as 290 + 180 would.
            EditNslBez[c]->SetBounds(left + 40, EditNslBez[c]->Top(), 140, EditNslBez[c]->Height());
            LabelRedund[c]->SetVisible(true);
            LabelRedund[c]->SetCaption(
                locked ? Global_Fkt::ReplacePlaceholder(TxtRedundanz1, "%1", CBoxEr[c]->Text())
                       : TxtRedundanz);
        }
        if (locked) {
            // A destination standing in for another, or one that has a substitute, keeps its
            // path and takes KOZD fault calls.
            CBoxWeg[c]->SetEnabled(false);
            ChBoxKozd[c]->SetChecked(true);
            SetKozdEnabled(c, false);
        } else if (!WegLocked) {
            CBoxWeg[c]->SetEnabled(true);
            SetKozdEnabled(c, true);
        }
    }
    // After the loop, because it changed ticks and page rules that the image locks build on.
    UpdateKozdLocks();
}

// Column 255 fills all four lists. The lists end up on "-", so a caller that wants to keep a
// choice must select it again.
void TFrame_Ziele::FillErsatzCombos(int column) {
    if (DevTyp() != 7) return;
    // The path kinds must be set before the loop, which uses them to judge each record's stored
    // path.
    if (Variant() == 5) {
        PathKind[0] = 0;
        PathKind[1] = 0;
        PathKind[2] = 1;
    } else {
        PathKind[0] = 0;
        PathKind[1] = 1;
        PathKind[2] = 0;
    }
    const TCfgData& d = Doc().CfgData;
    for (int c = 0; c < kCols; ++c) {
        if (column != 255 && column != c) continue;
        std::vector<std::string> entries{"-"};
        for (int i = 0; i < 8; ++i) {
            const TCfgZielNsl& z = d.ZielNsl[i];
            // A destination can stand in for another only if it has a name, has KOZD set and lies
            // on path kind 0.
            if (z.Name[0] == '\0' || z.Kozd == 0 || ziele::KindOf(PathKind, static_cast<int>(z.Weg)) != 0)
                continue;
            // A substitute serves one destination, so those already given away are left out,
            // except the column's own. This is skipped when all columns are filled.
            bool taken = false;
            if (column != 255)
                for (int r = 0; r < 8; ++r)
                    taken = taken ||
                            (r != firstNsl_ + c && d.ZielNsl[r].Ersatz == static_cast<std::uint32_t>(i + 1));
            if (!taken) entries.push_back(std::to_string(i + 1));
        }
        CBoxEr[c]->Items().Assign(entries);
        CBoxEr[c]->SetItemIndex(0);
    }
}

int TFrame_Ziele::FindErsatzIndex(int zielNr, int column) const {
    if (DevTyp() != 7) return 0;
    const TStrings& items = CBoxEr[column]->Items();
    for (int i = 0; i < items.Count(); ++i) {
        const std::string text = items.Strings(i);
        // One digit is enough for destinations 1 to 8. The "-" counts as 0, so number 0 finds
        // entry 0, which is also the answer when the number is missing.
        const int n = !text.empty() && text[0] >= '0' && text[0] <= '9' ? text[0] - '0' : 0;
        if (n == zielNr) return i;
    }
    return 0;
}

// Shows the message itself, so a caller has only to undo its change. A destination without a name
// counts as unused.
bool TFrame_Ziele::IsNslZielInUse(const std::string& name, int, int zielNr) {
    if (name.empty()) return false;
    const ziele::TZielUse use = ziele::FindSubstituteUse(Doc().CfgData, zielNr);
    if (!use.Found()) return false;
    rtl::ShowMessage(ziele::SubstituteInUseMessage(Ctx().Texts(), zielNr, use));
    return true;
}

void TFrame_Ziele::CBoxEr1Enter(TObject* Sender) {
    const int c = IndexOf(CBoxEr, Sender);
    if (c < 0) return;
    if (EditNslBez[c]->Text().empty()) {
        rtl::ShowMessage(Msg(MsgZielAnlegen));
        if (EditNslBez[c]->CanFocus()) EditNslBez[c]->SetFocus();
        return;
    }
    FreeManuKeyFrames();
    // FillErsatzCombos reads the records, so the page is stored first; otherwise names and KOZD
    // ticks just edited would be missing from the choice.
    LoadStore(1);
    if (Doc().StoreError != 0) {
        Doc().FramesReady = 1;
        if (EditNslBez[c]->CanFocus()) EditNslBez[c]->SetFocus();
        return;
    }
    if (DevTyp() != 7 || ColumnKind(c) != 1) return;
    const int entry = CBoxEr[c]->ItemIndex();
    if (entry > 0) SelErsatz = entry;
    // The number is kept because the refill can shift the entries: destination 5 at entry 2 of
    // "-", "2", "5" moves to entry 1 if 2 drops out. FindErsatzIndex then finds it again.
    const int number = entry > 0 ? std::atoi(CBoxEr[c]->Text().c_str()) : 0;
    const TFillGuard quiet(Kit());
    FillErsatzCombos(c);
    CBoxEr[c]->SetItemIndex(FindErsatzIndex(number, c));
}

void TFrame_Ziele::CBoxEr1Change(TObject* Sender) {
    const int c = IndexOf(CBoxEr, Sender);
    if (c >= 0) Gf().SetCfgModified();
    ShowNumberLabels(true, false);
    PanelIpPara->SetVisible(false);
    FreeManuKeyFrames();
    PanelIpTestPara->SetVisible(false);
    if (DevTyp() != 7 || c < 0) return;
    const int entry = CBoxEr[c]->ItemIndex();
    // A destination that already stands in for another may not get a substitute of its own, which
    // keeps substitutes from forming chains. The list goes back to "-" and the controls follow.
    if (entry > 0 && IsNslZielInUse(EditNslBez[c]->Text(), c, ColumnZielNr(c))) {
        CBoxEr[c]->SetItemIndex(0);
        UpdateErsatzControls();
        return;
    }
    SelErsatz = entry;
    const TCfgZielNsl& z = ColumnRecord(c);
    // With a substitute the column polls at its second interval, so the edit switches between the
    // two stored values and drops whatever it showed.
    EditPollfre[c]->SetText(std::to_string(entry > 0 ? z.Pollfre2 : z.Pollfre));
    UpdateErsatzControls();
}
