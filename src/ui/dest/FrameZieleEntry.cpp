// What the destination page does with what is typed: names and the removal of destinations that
// are still used, announcements, the checks of numbers, identifiers and addresses on leaving
// their edits, and the timing fields' ranges and defaults.
#include "ui/dest/FrameZiele.h"
#include "ui/dest/FrameZieleUtil.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "core/ZielPaths.h"
#include "core/ZielStoreCheck.h"
#include "core/ZielTexts.h"
#include "core/ZielUsers.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"
#include "rtl/Utf8.h"
#include "ui/core/GlobalfktControls.h"
#include "ui/kit/PageHost.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Keys.h"
#include "vcl/Label.h"
#include "vcl/MaskEdit.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"

#include <cstdlib>

namespace {

using zielepage::IndexOf;
using zielepage::OneOf;

// Only the exact text "0" counts as zero: "00" or " 0" is treated as a real entry and gets no
// default from the callers.
bool EmptyOrZero(const std::string& text) {
    return text.empty() || text == "0";
}

} // namespace

// ---- Receiving-centre names ---------------------------------------------------------------------

void TFrame_Ziele::EditNslBez1Change(int c) {
    // Runs for every edit of a name in column c. The customer number goes into the first
    // identifier only when SoAktiv is set, the name is not empty and a customer number exists; it
    // is cut to 13 characters first.
    Gf().SetCfgModified();
    // Only a named destination is written: its KOZD box is the user's from then on.
    UpdateKozdLocks();
    if (Ctx().SoAktiv == 0) return;
    const std::string kndNr = rtl::Utf8Mid(rtl::FromRecordText(Doc().CfgKunde.KndNr), 0, 13);
    if (EditNslBez[c]->Text().empty() || kndNr.empty()) return;
    // The comparison is with the stored record, not with the edit, so the forced mark is skipped
    // when the record already holds the number. The edit is written in both cases.
    if (kndNr != rtl::FromRecordText(ColumnRecord(c).ID[0])) {
        // The identifier takes the customer number: a change even while the page fills.
        const std::uint8_t ready = Doc().FramesReady;
        // FramesReady is raised for this one call only and put back at once, since the page may be
        // in the middle of filling and other handlers depend on the old value.
        Doc().FramesReady = 1;
        Gf().SetCfgModified();
        Doc().FramesReady = ready;
    }
    EditId[0][c]->SetText(kndNr);
}

void TFrame_Ziele::EditNslBez4Enter(TObject* Sender) {
    const int c = IndexOf(EditNslBez, Sender);
    if (c < 0) return;
    // An empty edit leaves the remembered name alone, so PrevName keeps the last non-empty name of
    // the column for a refused removal to bring back. The path and type indexes are single values
    // for the column entered last.
    if (!EditNslBez[c]->Text().empty()) PrevName[static_cast<std::size_t>(c)] = EditNslBez[c]->Text();
    PrevWegIndex = CBoxWeg[c]->ItemIndex();
    PrevTypIndex = CBoxTyp[c]->ItemIndex();
}

void TFrame_Ziele::EditNslBez1Exit(TObject* Sender) {
    // Leaving towards Back skips the check, so no message or returned focus holds the user on the
    // page.
    if (Host() != nullptr && Host()->PointerOnBack()) return;
    const int c = IndexOf(EditNslBez, Sender);
    if (c < 0) return;
    if (!EditNslBez[c]->Text().empty()) PrevName[static_cast<std::size_t>(c)] = EditNslBez[c]->Text();
    // The result is not needed here: a refusal has already restored the name and moved the focus.
    // PrevName must be brought up to date before this call, which may read it.
    CheckNslZielRemoval(EditNslBez[c]->Text(), c, ColumnZielNr(c));
    const std::uint32_t dev = DevTyp();
    if (dev == 4 || dev == 5 || dev == 6) CBoxTyp1Change(CBoxTyp[c]);
}

// Returns true only when the removal was refused. c is the column on the page, n the destination
// number from 1 to 8, so the record is ZielNsl[n - 1]. With a name left in the edit nothing is
// reset; with an empty one the whole column goes back to defaults.
bool TFrame_Ziele::CheckNslZielRemoval(const std::string& name, int c, int n) {
    const TCfgData& d = Doc().CfgData;
    if (n < 1 || n > 8) return false;
    const std::string stored = rtl::FromRecordText(d.ZielNsl[n - 1].Name);
    const auto refuse = [this, c](const std::string& nameBack, const std::string& message) {
        {
            // The guard covers only the restoring of the name; its block ends before the message
            // box opens and the focus moves.
            const TFillGuard quiet(Kit());
            EditNslBez[c]->SetText(nameBack);
        }
        rtl::ShowMessage(message);
        if (EditNslBez[c]->CanFocus()) EditNslBez[c]->SetFocus();
        return true;
    };
    // A destination without a stored name skips this search for uses and can be emptied without
    // it.
    if (name.empty() && !stored.empty()) {
        if (const ziele::TZielUse use = ziele::FindUse(d, ziele::TChannel::Nsl, n); use.Found())
            return refuse(stored, ziele::InUseMessage(Ctx().Texts(), n, use));
    }
    // On device types 7 and 8 another destination may name this one as its substitute, which also
    // blocks removal. Shown columns are judged by their boxes, which may differ from the record;
    // the rest by the record.
    if (name.empty() && (DevTyp() == 7 || DevTyp() == 8)) {
        for (int k = 0; k < kCols; ++k) {
            if (k == c || CBoxEr[k]->Items().Count() == 0) continue;
            // Text that is no number becomes 255, which cannot equal n, as n is at most 8.
            const long long er = ziele::NumberOr(CBoxEr[k]->Text(), 255);
            if (er == n) return refuse(PrevName[static_cast<std::size_t>(c)], Msg(MsgErsatz));
        }
        // Skips the records of the columns on screen. With firstNsl_ at 4, r from 0 to 3 is
        // checked here, and r from 4 on is left to the loop above for kCols columns.
        for (int r = 0; r < 8; ++r)
            if ((r < firstNsl_ || r >= firstNsl_ + kCols) &&
                d.ZielNsl[r].Ersatz == static_cast<std::uint32_t>(n))
                return refuse(stored, Msg(MsgErsatz));
    }
    if (!EditNslBez[c]->Text().empty()) return false;

    // The emptied destination goes back to its defaults on screen; the store writes them.
    const std::uint32_t dev = DevTyp();
    // In variant 3 destinations 1 and 2 keep their type and path; their other fields are still
    // cleared below.
    if (!(Variant() == 3 && (n == 1 || n == 2))) {
        if (dev == 4 || dev == 5 || dev == 6) {
            // Picks the second entry where there is one: two or more entries give index 1, one
            // entry gives 0, and an empty list gives -1, no selection.
            CBoxTyp[c]->SetItemIndex(std::min(1, CBoxTyp[c]->Items().Count() - 1));
            ChBoxTelim16[c]->SetChecked(false);
        } else {
            CBoxTyp[c]->SetItemIndex(CBoxTyp[c]->Items().Count() > 0 ? 0 : -1);
        }
        // The default kind is translated through PathKind, from index 3 on, into a position in the
        // path list. A position beyond the list falls back to the first entry.
        const int entry =
            static_cast<int>(PathKind[3 + ziele::DefaultPathKind(dev, ActiveTab() == ziele::TZielTab::Nsl)]);
        CBoxWeg[c]->SetItemIndex(entry < CBoxWeg[c]->Items().Count() ? entry : 0);
    }
    for (int i = 0; i < 20; ++i)
        EditAdrBlk[i][c]->SetText("");
    for (int k = 0; k < 4; ++k) {
        EditId[k][c]->SetText("");
        EditRufNr[k][c]->SetText("");
    }
    const std::string kndNr = rtl::Utf8Mid(rtl::FromRecordText(Doc().CfgKunde.KndNr), 0, 13);
    if (!kndNr.empty())
        for (int k = 0; k < kCols; ++k) {
            // With SoAktiv at 0 only empty identifiers are filled, which includes the one just
            // cleared. Otherwise named columns are overwritten and the emptied column stays blank.
            const bool write =
                Ctx().SoAktiv == 0 ? EditId[0][k]->Text().empty() : !EditNslBez[k]->Text().empty();
            if (!write || EditId[0][k]->Text() == kndNr) continue;
            EditId[0][k]->SetText(kndNr);
            const std::uint8_t ready = Doc().FramesReady;
            Doc().FramesReady = 1;
            Gf().SetCfgModified();
            Doc().FramesReady = ready;
        }
    if (dev == 7 || dev == 8) {
        // The substitute lists are refreshed first, because the selection of entry 0 and the
        // handler after it work on the new contents.
        UpdateErsatzControls();
        if (CBoxEr[c]->Items().Count() > 0) CBoxEr[c]->SetItemIndex(0);
        CBoxEr1Change(nullptr);
    }
    const std::uint8_t ready = Doc().FramesReady;
    // The type and path handlers run with FramesReady at 0, as during filling, so that resetting
    // the dependent controls does not count as user input. The old value returns before
    // SetIpDefaults.
    Doc().FramesReady = 0;
    if (dev != 7 && dev != 12) {
        CBoxTyp1Change(CBoxTyp[c]);
        CBoxWeg1Change(CBoxWeg[c]);
    }
    Doc().FramesReady = ready;
    SetIpDefaults(c);
    return false;
}

// ---- Voice names and announcements ----------------------------------------------------------------

void TFrame_Ziele::EditVoiceBez1Exit(TObject* Sender) {
    const int r = IndexOf(EditVoiceBez, Sender);
    // Row r on screen is destination firstRow_ + r + 1: with firstRow_ at 8, row 2 is destination
    // 11.
    if (r >= 0) CheckVoiceZielRemoval(EditVoiceBez[r]->Text(), r, firstRow_ + r + 1);
}

// Voice counterpart of CheckNslZielRemoval, for numbers 1 to 32: true means refused and the stored
// name put back. It has no substitute check.
bool TFrame_Ziele::CheckVoiceZielRemoval(const std::string& name, int r, int n) {
    const TCfgData& d = Doc().CfgData;
    if (n < 1 || n > 32) return false;
    const std::string stored = rtl::FromRecordText(d.ZielVoice[n - 1].Name);
    if (name.empty() && !stored.empty()) {
        if (const ziele::TZielUse use = ziele::FindUse(d, ziele::TChannel::Voice, n); use.Found()) {
            {
                const TFillGuard quiet(Kit());
                EditVoiceBez[r]->SetText(stored);
            }
            rtl::ShowMessage(ziele::InUseMessage(Ctx().Texts(), n, use));
            if (EditVoiceBez[r]->CanFocus()) EditVoiceBez[r]->SetFocus();
            return true;
        }
    }
    bool anyName = false;
    // Looks for a name in the other records and in all edits shown. Record n - 1 is left out
    // because it may still hold the name that was just emptied; its current state comes from the
    // edit.
    for (int i = 0; i < 32; ++i)
        anyName = anyName || (i != n - 1 && d.ZielVoice[i].Name[0] != '\0');
    for (const TEdit* e : EditVoiceBez)
        anyName = anyName || !e->Text().empty();
    // Without a single named voice destination the three announcement boxes go back to "-----",
    // the entry for no announcement.
    if (!anyName)
        for (TComboBox* combo : {CBoxZVoice, CBoxOpenVoice, CBoxCloseVoice})
            combo->SetItemIndex(combo->Items().IndexOf("-----"));
    if (EditVoiceBez[r]->Text().empty()) {
        // Here the default kind is itself the list position, without the PathKind step used for
        // the other destinations.
        const auto entry =
            static_cast<int>(ziele::DefaultPathKind(DevTyp(), ActiveTab() == ziele::TZielTab::Nsl));
        CBoxWegVoice[r]->SetItemIndex(entry < CBoxWegVoice[r]->Items().Count() ? entry : 0);
        EditVoiceRufNr[r]->SetText("");
        EditVoiceDTMF[r]->SetText("");
        EditVoiceVbTry[r]->SetText("0");
        EditVoiceVbDelay[r]->SetText("0");
        EditRufzeit[r]->SetText("30");
    }
    return false;
}

void TFrame_Ziele::CBoxZVoiceEnter(TObject* Sender) {
    if (auto* combo = dynamic_cast<TComboBox*>(Sender)) Gf().ShowAnsagePlayer(combo->Text());
}

void TFrame_Ziele::CBoxZVoiceChange(TObject* Sender) {
    Gf().SetCfgModified();
    auto* combo = dynamic_cast<TComboBox*>(Sender);
    // "-----" stands for no announcement, so there is nothing to play or convert.
    if (combo == nullptr || combo->Text() == "-----") return;
    CBoxZVoiceEnter(Sender);
    // The choice is converted to the device's form now; one that cannot be is not kept.
    if (!Gf().OfferAnsage(combo->Text())) combo->SetItemIndex(0);
}

void TFrame_Ziele::CBoxWegVoice1Change(int) {
    Gf().SetCfgModified();
    if (!Ready() || !OneOf(DevTyp(), {0, 1, 2, 4, 5, 6})) return;
    // The characters allowed in a voice number depend on the path, so all numbers are checked
    // again when it changes. Each edit is passed as Sender because none of them needs to have the
    // focus.
    for (TEdit* e : EditVoiceRufNr)
        EditNslZ1ID1Exit(e);
}

// ---- Entry checks ---------------------------------------------------------------------------------

void TFrame_Ziele::EditNslZ1ID1Exit(TObject* Sender) {
    const std::uint32_t dev = DevTyp();
    const auto concerned = [Sender](const TWinControl* c) {
        return Sender == c || (Sender == nullptr && c->Focused());
    };
    // column is valid only while number is set; the outer loop stops as soon as number is found.
    int column = -1;
    TMaskEdit* number = nullptr;
    for (int c = 0; c < kCols && number == nullptr; ++c)
        for (int n = 0; n < 4; ++n)
            if (Sender == EditRufNr[n][c] || (Sender == nullptr && EditRufNr[n][c]->Focused())) {
                column = c;
                number = EditRufNr[n][c];
                break;
            }
    std::vector<TEdit*> params;
    for (int c = 0; c < kCols; ++c) {
        for (TEdit* e : {EditPollfre[c], EditToleranz[c], EditRouteTime[c], EditRouteInt[c], EditTestInt[c],
                         EditTestIntBeiStoe[c], EditTestCnt[c], EditTestDelay[c]})
            params.push_back(e);
        for (int k = 0; k < 4; ++k)
            for (TEdit* e : {EditAutoSRufNr[k][c], EditTryTime[k][c], EditTryDelay[k][c]})
                params.push_back(e);
    }
    const Global_Fkt& g = Gf();
    // On a data path the number field can hold an address, so the digit checks are skipped. The
    // null test comes first and keeps ColumnKind from being called with column -1.
    const bool addressPath = number != nullptr && ziele::IsDataPath(dev, ColumnKind(column));
    if (!addressPath) {
        if (OneOf(dev, {0, 1, 2, 4, 5, 6, 8})) {
            if (number != nullptr) {
                // Path entry 0 also admits plus, # and *; the other entries take digits only.
                // Voice numbers follow the same rule with their own path box.
                if (CBoxWeg[column]->ItemIndex() == 0)
                    GlobalFktControls::CheckDigitsPlusEdit(g, true, nullptr, number, "#*");
                else
                    GlobalFktControls::CheckNumericMaskEdit(g, number);
            }
            for (int v = 0; v < kRows; ++v)
                if (concerned(EditVoiceRufNr[v])) {
                    if (CBoxWegVoice[v]->ItemIndex() == 0)
                        GlobalFktControls::CheckDigitsPlusEdit(g, false, EditVoiceRufNr[v], nullptr, "#*");
                    else
                        GlobalFktControls::CheckNumericEdit(g, EditVoiceRufNr[v]);
                }
            for (TEdit* e : params)
                if (concerned(e)) GlobalFktControls::CheckNumericEdit(g, e);
        } else {
            for (TEdit* e : params)
                if (concerned(e)) GlobalFktControls::CheckNumericEdit(g, e);
            // With the DNS option set the field may hold a host name, so the numeric check is left
            // out.
            if (number != nullptr && (Doc().CfgKunde.OptFlags & kCfgOptDNSName) == 0)
                GlobalFktControls::CheckNumericMaskEdit(g, number);
            for (TEdit* e : EditVoiceRufNr)
                if (concerned(e)) GlobalFktControls::CheckNumericEdit(g, e);
        }
    }
    // Identifiers of type TypSiaDc03 may contain letters and are left as typed, matching the key
    // filter in EditNslZ1ID1KeyPress. Only an explicit Sender is checked here, not the focus.
    for (int c = 0; c < kCols; ++c)
        for (int k = 0; k < 4; ++k)
            if (Sender == EditId[k][c] && ColumnTyp(c) != ziele::TypSiaDc03)
                GlobalFktControls::CheckNumericEdit(g, EditId[k][c]);
    // Emptied IP parameters take their defaults.
    for (int c = 0; c < kCols; ++c) {
        // firstNsl_ and c count from 0, so a sum of 1 is destination 2. In variant 3 it gets poll
        // value 3 and tolerance 20, the others 6 and 12; outside variant 3 the defaults are 8 and
        // 20.
        const bool second = firstNsl_ + c == 1;
        const bool variant3 = Variant() == 3;
        for (TEdit* e : {EditRouteTime[c], EditRouteInt[c]})
            if (concerned(e) && EmptyOrZero(e->Text())) e->SetText("0");
        if (concerned(EditPollfre[c]) && EmptyOrZero(EditPollfre[c]->Text())) {
            if (variant3 && second) {
                EditPollfre[c]->SetText("3");
            } else {
                EditPollfre[c]->SetText(variant3 ? "6" : "8");
                // Falling back to the default poll value also clears both route fields, except for
                // destination 2 in variant 3, whose route fields stay.
                EditRouteTime[c]->SetText("0");
                EditRouteInt[c]->SetText("0");
            }
        }
        if (concerned(EditToleranz[c]) && EmptyOrZero(EditToleranz[c]->Text()))
            EditToleranz[c]->SetText(variant3 && !second ? "12" : "20");
        for (TEdit* e : {EditTestInt[c], EditTestIntBeiStoe[c], EditTestCnt[c], EditTestDelay[c]})
            if (concerned(e) && EmptyOrZero(e->Text())) e->SetText("0");
    }
}

void TFrame_Ziele::EditNslZ1ID1KeyPress(TObject* Sender, char& Key) {
    Gf().SetCfgModified();
    for (int c = 0; c < kCols; ++c)
        for (int k = 0; k < 4; ++k)
            if (Sender == EditId[k][c]) {
                if (ColumnTyp(c) == ziele::TypSiaDc03)
                    Global_Fkt::KeyPressAlnumW(Key);
                else
                    Global_Fkt::KeyPressDigitsW(Key);
                return;
            }
}

void TFrame_Ziele::EditZ1Adr1Blk1KeyDown(TObject* Sender, WORD& Key, TShiftState) {
    if (Key != VK_OEM_PERIOD) return;
    for (int c = 0; c < kCols; ++c)
        for (int n = 0; n < 4; ++n)
            for (int b = 0; b < 4; ++b)
                if (Sender == EditAdrBlk[n * 5 + b][c]) {
                    // Each address has five edits in a row, four blocks and one more. A period in
                    // block 3 of address 1 (index 8) leads to index 9; in the fifth edit it does
                    // nothing, as b stops at 3.
                    TEdit* next = EditAdrBlk[n * 5 + b + 1][c];
                    if (next->CanFocus()) next->SetFocus();
                    return;
                }
}

void TFrame_Ziele::EditNslZ1RNr1Enter(TObject* Sender) {
    const std::uint32_t dev = DevTyp();
    for (int c = 0; c < kCols; ++c)
        for (int n = 0; n < 4; ++n) {
            if (Sender != EditRufNr[n][c]) continue;
            const std::uint32_t k = ColumnKind(c);
            const bool address = (k == 1 && OneOf(dev, {2, 5, 8, 9})) || (k == 0 && OneOf(dev, {3, 11})) ||
                                 OneOf(dev, {7, 9, 12});
            // All four numbers of a column share its path, so the limit is set for all of them:
            // 255 characters for an address, 20 for a telephone number.
            for (int m = 0; m < 4; ++m)
                EditRufNr[m][c]->MaxLength = address ? 255 : 20;
            return;
        }
}

// ---- Timing fields --------------------------------------------------------------------------------

void TFrame_Ziele::EditTryExit(TObject* Sender) {
    // The numeric check runs before the defaults, so the comparison below sees the text it leaves
    // behind.
    EditNslZ1ID1Exit(Sender);
    for (int c = 0; c < kCols; ++c)
        for (int k = 0; k < 4; ++k) {
            const struct {
                TEdit* Edit;
                const char* Default;
            } rows[] = {{EditTryTime[k][c], "10"}, {EditVbTime[k][c], "5"}, {EditTryDelay[k][c], "15"}};
            for (const auto& row : rows)
                if (Sender == row.Edit && EmptyOrZero(row.Edit->Text())) row.Edit->SetText(row.Default);
        }
}

void TFrame_Ziele::EditVoiceNumberExit(TObject* Sender) {
    for (int v = 0; v < kRows; ++v) {
        // Zero is a valid entry for tries and delay, so only empty text is replaced. A ring time
        // of zero is not kept and becomes 30.
        if ((Sender == EditVoiceVbTry[v] || Sender == EditVoiceVbDelay[v]) &&
            static_cast<TEdit*>(Sender)->Text().empty())
            static_cast<TEdit*>(Sender)->SetText("0");
        if (Sender == EditRufzeit[v] && EmptyOrZero(EditRufzeit[v]->Text())) EditRufzeit[v]->SetText("30");
    }
    EditNslZ1ID1Exit(Sender);
}

void TFrame_Ziele::EditTestDelayExit(TObject* Sender) {
    const int c = IndexOf(EditTestDelay, Sender);
    // Values from 256 up are cut to 255. Text that is no number reads as 0 here and is left to the
    // shared check.
    if (c >= 0 && ziele::NumberOr(EditTestDelay[c]->Text(), 0) >= 256) EditTestDelay[c]->SetText("255");
    EditNslZ1ID1Exit(Sender);
}

void TFrame_Ziele::MaskEditMaxVbTimeExit(TObject* Sender) {
    const int c = IndexOf(MaskEditMaxVbTime, Sender);
    if (c < 0) return;
    bool tooLarge = false;
    const std::string text = ziele::NormalizeMaxVbTime(MaskEditMaxVbTime[c]->Text(), &tooLarge);
    // The normalized text is written back even when the value was too large; the message and the
    // returned focus follow only if the user is not leaving by Back.
    MaskEditMaxVbTime[c]->SetText(text);
    if (!tooLarge || (Host() != nullptr && Host()->PointerOnBack())) return;
    rtl::ShowMessage(Ctx().Text("Allg", "MsgVerbTime"));
    if (MaskEditMaxVbTime[c]->CanFocus()) MaskEditMaxVbTime[c]->SetFocus();
}

void TFrame_Ziele::ChBoxPollReqClick(int c) {
    Gf().SetCfgModified();
    EditPollReqIntv[c]->SetEnabled(ChBoxPollReq[c]->Checked());
}

void TFrame_Ziele::EditPollReqIntvChange(int c) {
    Gf().SetCfgModified();
    TEdit* e = EditPollReqIntv[c];
    GlobalFktControls::CheckNumericEdit(Gf(), e);
    // Runs on every change, so clearing the edit puts 8 in at once. 65535 is kept, while 65536
    // becomes 8 rather than the upper limit.
    if (EmptyOrZero(e->Text()) || ziele::NumberOr(e->Text(), 0) > 65535) e->SetText("8");
}

void TFrame_Ziele::EditCheckModemChange(int c) {
    Gf().SetCfgModified();
    TEdit* e = EditCheckModem[c];
    GlobalFktControls::CheckNumericEdit(Gf(), e);
    // Unlike the poll interval, a value too large is cut to the limit: 16 becomes 15. An empty
    // edit reads as 0 and stays empty.
    if (ziele::NumberOr(e->Text(), 0) >= 16) e->SetText("15");
}
