// The destination page's exchange with the record: the bindings of its controls, the load of
// all tabs and the store of the active one, in the order of the page's rules.
#include "ui/dest/FrameZiele.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "core/ZielPaths.h"
#include "core/ZielStoreCheck.h"
#include "core/ZielTexts.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"
#include "rtl/Utf8.h"
#include "ui/dest/FrameZielEMailRec.h"
#include "ui/dest/FrameZielSmsRec.h"
#include "ui/kit/Bindings.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/MaskEdit.h"
#include "vcl/PageControl.h"

#include <cstddef>
#include <cstring>
#include <memory>

namespace {

// A record text counts as empty when its first byte is zero; whatever bytes follow are not looked
// at. The array reference ties it to fixed fields of the record, so a plain pointer does not
// compile.
template <std::size_t N> bool Filled(const char (&text)[N]) {
    return text[0] != '\0';
}

// The fallback goes to NumberOr, and the result is then cut to its low 32 bits instead of being
// refused: a value of 4294967297 would come out as 1. Limits on what may be typed therefore have
// to come from the key handlers and the length of the edit.
std::uint32_t Word(const std::string& text, std::uint32_t fallback) {
    return static_cast<std::uint32_t>(ziele::NumberOr(text, fallback) & 0xFFFFFFFF);
}

} // namespace

// ---- Bindings ------------------------------------------------------------------------------------

void TFrame_Ziele::BindPage() {
    // The controls must already have been made, since the column and row methods dereference them.
    // The column functions capture only the column number and ask ColumnRecord when they run, so
    // they follow the record the column stands for at that moment.
    for (int c = 0; c < kCols; ++c)
        BindNslColumn(c);
    for (int v = 0; v < kRows; ++v)
        BindVoiceRow(v);
    BindPageWide();
}

void TFrame_Ziele::BindNslColumn(int c) {
    kit::TBindings& b = Bindings();
    // Numbers whose empty edit means 0.
    for (TControl* e : std::initializer_list<TControl*>{EditRouteTime[c], EditRouteInt[c], EditToleranz[c],
                                                        EditTestInt[c], EditTestCnt[c], EditTestDelay[c],
                                                        EditTestIntBeiStoe[c], EditCheckModem[c]})
        Binding(e).EmptyStores(0);
    // The second group of numbers is indexed by entry first and column second, as all the [k][c]
    // arrays of the page are; swapping the two compiles without complaint, because both run to
    // four.
    for (int k = 0; k < 4; ++k) {
        Binding(EditTryTime[k][c]).EmptyStores(0);
        Binding(EditTryDelay[k][c]).EmptyStores(0);
    }
    // Load and store differ on purpose for special columns: the edit shows Pollfre2 there, but the
    // store function writes Pollfre. StoreNsl puts this right afterwards. With 20 in the edit,
    // Pollfre is 20 for a moment, then becomes 8, and Pollfre2 becomes 20.
    b.Custom(
         EditPollfre[c],
         [this, c] {
             const TCfgZielNsl& z = ColumnRecord(c);
             EditPollfre[c]->SetText(std::to_string(SpecialColumn(c) ? z.Pollfre2 : z.Pollfre));
         },
         [this, c](std::string&) {
             ColumnRecord(c).Pollfre = Word(EditPollfre[c]->Text(), 0);
             return true;
         })
        .Keys(Global_Fkt::KeyPressDigits);
    // The record holds minutes and the control a masked text; the two ziele functions convert in
    // opposite directions and have to stay each other's inverse, or a load followed by a store
    // would change the value.
    b.Custom(
        MaskEditMaxVbTime[c],
        [this, c] { MaskEditMaxVbTime[c]->SetText(ziele::MaxVbTimeText(ColumnRecord(c).MaxVbTime)); },
        [this, c](std::string&) {
            ColumnRecord(c).MaxVbTime = ziele::MaxVbTimeMinutes(MaskEditMaxVbTime[c]->Text());
            return true;
        });
    b.Custom(
         EditPollReqIntv[c],
         [this, c] {
             // A stored 0 is shown as 8. Storing the column with the poll option on then writes
             // that 8, which is one reason why LoadStore leaves an untouched page alone.
             const std::uint32_t v = ColumnRecord(c).PollReqIntv;
             EditPollReqIntv[c]->SetText(std::to_string(v == 0 ? 8 : v));
         },
         [this, c](std::string&) {
             ColumnRecord(c).PollReqIntv = Word(EditPollReqIntv[c]->Text(), 0);
             return true;
         })
        .Keys(Global_Fkt::KeyPressDigitsW)
        .OnChange([this, c] { EditPollReqIntvChange(c); });
    b.Custom(
         CBoxEr[c],
         [this, c] {
             // The record holds the number of the substitute, not its place in the list, so
             // FindErsatzIndex has to translate it. An empty list is skipped, as there is nothing
             // to select.
             if (CBoxEr[c]->Items().Count() > 0)
                 CBoxEr[c]->SetItemIndex(FindErsatzIndex(ColumnRecord(c).Ersatz, c));
         },
         [this, c](std::string&) {
             // The text of the chosen item is stored, not its index. A hidden box leaves the
             // stored substitute as it is and still reports success.
             if (CBoxEr[c]->Visible()) ColumnRecord(c).Ersatz = Word(CBoxEr[c]->Text(), 0);
             return true;
         })
        .OnChange([this, c] { CBoxEr1Change(CBoxEr[c]); });
    // The address blocks are no field of their own: they become the call numbers on storing.
    for (int i = 0; i < 20; ++i)
        b.Custom(EditAdrBlk[i][c], {}, {});
    for (int k = 0; k < 4; ++k)
        b.Custom(EditVbTime[k][c], {}, {});

    Binding(EditNslBez[c]).OnChange([this, c] { EditNslBez1Change(c); });
    Binding(CBoxWeg[c]).OnChange([this, c] { CBoxWeg1Change(CBoxWeg[c]); });
    Binding(CBoxTyp[c]).OnChange([this, c] { CBoxTyp1Change(CBoxTyp[c]); });
    Binding(ChBoxKozd[c]).OnChange([this, c] { ChBoxKozd1Click(ChBoxKozd[c]); });
    Binding(ChBoxTelim16[c]).OnChange([this, c] { ChBoxZ1Telim16Click(ChBoxTelim16[c]); });
    Binding(ChBoxShowWayTrbl[c]).OnChange([this, c] { ChBoxShowTrblClick(ChBoxShowWayTrbl[c]); });
    Binding(ChBoxShowVoltTrbl[c]).OnChange([this, c] { ChBoxShowTrblClick(ChBoxShowVoltTrbl[c]); });
    Binding(ChBoxPollReq[c]).OnChange([this, c] { ChBoxPollReqClick(c); });
    Binding(EditCheckModem[c]).Keys(Global_Fkt::KeyPressDigitsW).OnChange([this, c] {
        EditCheckModemChange(c);
    });

    // Typed keys, leaving and entering, as the page's rules want them.
    const auto numberKeys = Bind(this, &TFrame_Ziele::EditNslZ1RNr1KeyPress);
    // This one handler serves call numbers, identifiers and most of the column's parameter
    // numbers, and BindVoiceRow uses it for the voice numbers too, so a change to it reaches all
    // of them.
    const auto exitCheck = Bind(this, &TFrame_Ziele::EditNslZ1ID1Exit);
    EditNslBez[c]->OnExit = Bind(this, &TFrame_Ziele::EditNslBez1Exit);
    EditNslBez[c]->OnEnter = Bind(this, &TFrame_Ziele::EditNslBez4Enter);
    CBoxWeg[c]->OnEnter = Bind(this, &TFrame_Ziele::CBoxWeg1Enter);
    CBoxTyp[c]->OnEnter = Bind(this, &TFrame_Ziele::CBoxTyp1Enter);
    CBoxEr[c]->OnEnter = Bind(this, &TFrame_Ziele::CBoxEr1Enter);
    for (int k = 0; k < 4; ++k) {
        EditRufNr[k][c]->OnKeyPress = numberKeys;
        EditRufNr[k][c]->OnExit = exitCheck;
        EditRufNr[k][c]->OnEnter = Bind(this, &TFrame_Ziele::EditNslZ1RNr1Enter);
        EditId[k][c]->OnKeyPress = Bind(this, &TFrame_Ziele::EditNslZ1ID1KeyPress);
        EditId[k][c]->OnExit = exitCheck;
        EditAutoSRufNr[k][c]->OnKeyPress = numberKeys;
        EditAutoSRufNr[k][c]->OnExit = exitCheck;
        // The times and delays of the automatic numbers leave through EditTryExit and not through
        // the shared exit check, while their typed keys pass the same filter as the call numbers.
        for (TEdit* e : {EditTryTime[k][c], EditVbTime[k][c], EditTryDelay[k][c]}) {
            e->OnKeyPress = numberKeys;
            e->OnExit = Bind(this, &TFrame_Ziele::EditTryExit);
        }
    }
    // Twenty edits are four addresses of five blocks, so the index is five times the address plus
    // the block: index 7 is the third block of the second address.
    for (int i = 0; i < 20; ++i) {
        EditAdrBlk[i][c]->OnKeyPress = numberKeys;
        EditAdrBlk[i][c]->OnKeyDown = Bind(this, &TFrame_Ziele::EditZ1Adr1Blk1KeyDown);
    }
    for (TEdit* e : {EditRouteTime[c], EditRouteInt[c], EditPollfre[c], EditToleranz[c], EditTestInt[c],
                     EditTestCnt[c], EditTestIntBeiStoe[c]}) {
        e->OnKeyPress = numberKeys;
        e->OnExit = exitCheck;
    }
    // It is kept out of the list above because it leaves through a handler of its own; putting it
    // into that list would replace this check with the shared one.
    EditTestDelay[c]->OnKeyPress = numberKeys;
    EditTestDelay[c]->OnExit = Bind(this, &TFrame_Ziele::EditTestDelayExit);
    MaskEditMaxVbTime[c]->OnExit = Bind(this, &TFrame_Ziele::MaskEditMaxVbTimeExit);
}

void TFrame_Ziele::BindVoiceRow(int v) {
    // An empty voice number stores 1, unlike the column numbers, which store 0. A cleared
    // EditRufzeit therefore reaches the record as 1.
    for (TControl* e :
         std::initializer_list<TControl*>{EditVoiceVbTry[v], EditVoiceVbDelay[v], EditRufzeit[v]})
        Binding(e).EmptyStores(1);
    Binding(CBoxWegVoice[v]).OnChange([this, v] { CBoxWegVoice1Change(v); });
    const auto numberKeys = Bind(this, &TFrame_Ziele::EditNslZ1RNr1KeyPress);
    EditVoiceBez[v]->OnExit = Bind(this, &TFrame_Ziele::EditVoiceBez1Exit);
    EditVoiceRufNr[v]->OnKeyPress = numberKeys;
    EditVoiceRufNr[v]->OnExit = Bind(this, &TFrame_Ziele::EditNslZ1ID1Exit);
    for (TEdit* e : {EditVoiceVbTry[v], EditVoiceVbDelay[v], EditRufzeit[v]}) {
        e->OnKeyPress = numberKeys;
        e->OnExit = Bind(this, &TFrame_Ziele::EditVoiceNumberExit);
    }
}

// The functions bound here keep a reference to the document's CfgData beyond this call, so that
// object must stay at its address while the page lives. LoadStore respects this: it restores a
// refused store by copying into the same object.
void TFrame_Ziele::BindPageWide() {
    kit::TBindings& b = Bindings();
    TCfgData& d = Doc().CfgData;
    // One box for all eight records: shown on when any record has it, stored into all. The
    // records are packed, so the word is reached by its offset.
    const auto pageWide = [this, &b, &d](TCheckBox* box, std::size_t offset) {
        // Box and word are captured by value in the functions below, because this helper and
        // pageWide are gone once the method returns.
        const auto word = [&d, offset](int r) {
            return reinterpret_cast<unsigned char*>(&d.ZielNsl[r]) + offset;
        };
        b.Custom(
             box,
             [box, word] {
                 for (int r = 0; r < 8; ++r) {
                     std::uint32_t v = 0;
                     // The word is copied and not read through an integer pointer, as a field in a
                     // packed record need not be aligned.
                     std::memcpy(&v, word(r), sizeof v);
                     if (v != 0) box->SetChecked(true);
                 }
             },
             [box, word](std::string&) {
                 // Any non-zero word turns into a plain 1 here, and records that differed before
                 // become equal: if only record 3 had the option, a store with the box ticked
                 // gives it to all eight.
                 const std::uint32_t v = box->Checked() ? 1 : 0;
                 for (int r = 0; r < 8; ++r)
                     std::memcpy(word(r), &v, sizeof v);
                 return true;
             })
            .OnChange([this, box] { ChBoxKozd1Click(box); });
    };
    pageWide(ChBoxSvcDontWaitFF, offsetof(TCfgZielNsl, SvcDontWaitFF));
    pageWide(ChBoxParalleleUebertr, offsetof(TCfgZielNsl, ParalleleUebertr));
    for (int k = 0; k < 4; ++k)
        b.Custom(
            CoBoxSpL[k],
            [this, k, &d] {
                TComboBox* combo = CoBoxSpL[k];
                // The first record speaks for the others, since the store writes the same line
                // into each of them. A number missing from the list gives index -1, which the
                // store function relies on to recognise a line it must keep.
                combo->SetItemIndex(combo->Items().IndexOf(std::to_string(d.ZielSms[0].SperrLinieAll[k])));
            },
            [this, k, &d](std::string&) {
                // A line the list cannot show stays as stored.
                if (CoBoxSpL[k]->ItemIndex() < 0 && d.ZielSms[0].SperrLinieAll[k] != 0) return true;
                const std::uint32_t line = Word(CoBoxSpL[k]->Text(), 0);
                for (TCfgZielSms& z : d.ZielSms)
                    z.SperrLinieAll[k] = line;
                return true;
            });
    b.Custom(
         EditGateWay,
         [this, &d] {
             // If several records hold a gateway number, the last one in record order is the one
             // shown. The provider is selected afterwards because it depends on the text.
             for (const TCfgZielSms& z : d.ZielSms)
                 if (Filled(z.GatewayRufNr)) EditGateWay->SetText(rtl::FromRecordText(z.GatewayRufNr));
             SelectProviderOfGateway();
         },
         [this, &d](std::string&) {
             // The flag is worked out afresh on each store of this binding and later handed to the
             // final check. It reads RufNr and Name from the records, so StoreSms has to store the
             // rows first.
             GatewayUsed = false;
             for (TCfgZielSms& z : d.ZielSms) {
                 // There are three cases: a number with an @ takes the gateway from the edit, an
                 // unnamed destination without one has its gateway wiped, and a named destination
                 // without one keeps what it had.
                 if (rtl::FromRecordText(z.RufNr).find('@') != std::string::npos) {
                     GatewayUsed = true;
                     rtl::ToRecordText(z.GatewayRufNr, EditGateWay->Text());
                 } else if (!Filled(z.Name)) {
                     std::memset(z.GatewayRufNr, 0, sizeof z.GatewayRufNr);
                 }
             }
             return true;
         })
        .OnChange([this] { EditGateWayChange(); });
}

void TFrame_Ziele::LoadBinding(TControl* control) {
    Binding(control).Load();
}

// Callers pass the false upwards without setting StoreError themselves, and LoadStore takes the
// record back only when StoreError is set, so they rely on Refuse to raise it.
bool TFrame_Ziele::StoreBinding(TControl* control) {
    std::string refusal;
    if (Binding(control).Store(refusal)) return true;
    Refuse(refusal);
    return false;
}

// It stops at the first refusal, with the controls before it already written to the record. That
// is acceptable only because LoadStore holds a copy and restores it.
bool TFrame_Ziele::StoreBindings(std::initializer_list<TControl*> controls) {
    for (TControl* c : controls)
        if (!StoreBinding(c)) return false;
    return true;
}

// ---- Load ------------------------------------------------------------------------------------------

void TFrame_Ziele::LoadStore(int dir) {
    // Zero loads the page, any other value stores it. A view-only document leaves before
    // StoreError is touched.
    if (dir != 0) {
        if (Doc().CfgKunde.ViewOnly == 1) return;
        // A page the user did not change leaves the record as it was read, whatever its store
        // would put right (the path of an unnamed destination, a text cut to its field).
        if (!Touched()) {
            // A refusal left over from an earlier attempt must not be reported for a page that has
            // nothing to store.
            Doc().StoreError = 0;
            return;
        }
        // A refused store leaves the record as it was; the user corrects the controls.
        if (!undo_) undo_ = std::make_unique<TCfgData>();
        std::memcpy(static_cast<void*>(undo_.get()), &Doc().CfgData, sizeof(TCfgData));
        StoreTab();
        if (Doc().StoreError != 0) {
            std::memcpy(static_cast<void*>(&Doc().CfgData), undo_.get(), sizeof(TCfgData));
            return;
        }
        // Without the acknowledge choice every voice call is stored acknowledged, also the
        // destinations no row shows.
        if (Doc().CfgKunde.OptNakPort == 0)
            for (TCfgZielVoice& v : Doc().CfgData.ZielVoice)
                v.Quitt = 1;
        return;
    }
    {
        // The guard covers the whole block and is released at its closing brace, before MarkFilled
        // runs. Moving a load step below that brace would let its changes be taken for the user's.
        const TFillGuard fill(Kit());
        LoadNsl();
        LoadVoice();
        LoadSmsPage();
        LoadBinding(EditEMailDeviceText);
        // The row frames are loaded for the active tab alone, and an empty slot in either array is
        // passed over.
        const ziele::TZielTab tab = ActiveTab();
        if (tab == ziele::TZielTab::Sms)
            for (TFrameSmsRec* row : SmsRecFrames)
                if (row != nullptr) row->LoadStore(0);
        if (tab == ziele::TZielTab::EMail)
            for (TFrameEMailRec* row : EMailRecFrames)
                if (row != nullptr) row->LoadStore(0);
        // This is the change handler of the box, called directly so that the controls depending on
        // it match the loaded state whether or not loading fired the handler.
        for (int c = 0; c < kCols; ++c)
            ChBoxPollReqClick(c);
        UpdateCheckModemControls();
    }
    // The customer number shown in an empty identifier is what the page proposes: the store
    // after the user's next change takes it; looking at the page changes nothing.
    Kit().MarkFilled();
}

// The passes build on each other: names come first, because later passes decide by the text of
// EditNslBez whether a column shows its stored values or defaults. Merging the loops needs that
// order kept within each column.
void TFrame_Ziele::LoadNsl() {
    if (DevTyp() == 7) FillErsatzCombos(255);
    const TCfgKunde& k = Doc().CfgKunde;
    // The customer number fits the identifier's 13 characters however long it was typed.
    const std::string kndNr = rtl::Utf8Mid(rtl::FromRecordText(k.KndNr), 0, 13);
    for (int c = 0; c < kCols; ++c) {
        LoadBinding(EditNslBez[c]);
        LoadBinding(EditCheckModem[c]);
    }
    for (int c = 0; c < kCols; ++c) {
        const bool named = !EditNslBez[c]->Text().empty();
        for (int n = 0; n < 4; ++n)
            if (named)
                LoadBinding(EditRufNr[n][c]);
            else
                EditRufNr[n][c]->SetText("");
        for (int n = 0; n < 4; ++n)
            if (named)
                LoadBinding(EditId[n][c]);
            else
                EditId[n][c]->SetText("");
        // With SoAktiv 0 the customer number only fills an empty identifier, which includes
        // unnamed columns, as their edits were emptied just above. With SoAktiv set it replaces
        // the identifier of a named column even when one is stored, and leaves unnamed ones empty.
        const bool write = !kndNr.empty() && ((Ctx().SoAktiv == 0 && EditId[0][c]->Text().empty()) ||
                                              (Ctx().SoAktiv != 0 && named));
        if (write && EditId[0][c]->Text() != kndNr) EditId[0][c]->SetText(kndNr);
    }
    for (int c = 0; c < kCols; ++c) {
        for (TControl* e : std::initializer_list<TControl*>{
                 EditPollfre[c], EditToleranz[c], EditRouteTime[c], EditRouteInt[c], ChBoxPollChk[c],
                 ChBoxPollReq[c], EditPollReqIntv[c], EditTestInt[c], EditTestCnt[c], EditTestDelay[c],
                 EditTestIntBeiStoe[c], MaskEditMaxVbTime[c]})
            LoadBinding(e);
        for (int n = 0; n < 4; ++n)
            for (TControl* e : std::initializer_list<TControl*>{EditAutoSRufNr[n][c], EditTryTime[n][c],
                                                                EditTryDelay[n][c]})
                LoadBinding(e);
    }
    for (int c = 0; c < kCols; ++c) {
        if (CBoxEr[c]->Items().Count() > 0) LoadBinding(CBoxEr[c]);
        // Zero does not count, so after the loop LastErsatz is the substitute of the last column
        // that has one, or its earlier value if none has.
        if (const std::uint32_t er = ColumnRecord(c).Ersatz; er != 0) LastErsatz = er;
        const int r = firstNsl_ + c;
        const bool named = !EditNslBez[c]->Text().empty();
        const std::uint32_t dev = DevTyp();
        int path = -1;
        int typ = -1;
        // The defaults for unnamed columns go by record, not by column. In variant 3 with device
        // type 2, record 0 gets path 1 and type 1, record 1 gets path 0 and type 2; other devices
        // give them path 0 and 1, both with type 1. The rest take DefaultWeg.
        if (!named && Variant() == 3 && r == 0) {
            path = dev == 2 ? 1 : 0;
            typ = 1;
        } else if (!named && Variant() == 3 && r == 1) {
            path = dev == 2 ? 0 : 1;
            typ = dev == 2 ? 2 : 1;
        } else if (!named) {
            path = static_cast<int>(DefaultWeg);
            typ = (dev == 4 || dev == 5 || dev == 6) ? 1 : 0;
        }
        if (named)
            LoadBinding(CBoxWeg[c]);
        else
            CBoxWeg[c]->SetItemIndex(path < CBoxWeg[c]->Items().Count() ? path : 0);
        // The type list has to be filled before a type can be loaded or its default compared with
        // the item count.
        FillTypCombo(c);
        if (named)
            LoadBinding(CBoxTyp[c]);
        else
            CBoxTyp[c]->SetItemIndex(typ < CBoxTyp[c]->Items().Count() ? typ : 0);
        UpdateOptionBoxes(c);
    }
    for (int c = 0; c < kCols; ++c)
        for (TControl* box : std::initializer_list<TControl*>{
                 ChBoxShowWayTrbl[c], ChBoxShowVoltTrbl[c], ChBoxTelim16[c], ChBoxKozd[c], ChBoxBlockSts[c],
                 ChBoxPortInv[c], ChBoxWayChange[c], CoBoxEvNb[c]})
            LoadBinding(box);
    LoadBinding(ChBoxSvcDontWaitFF);
    LoadBinding(ChBoxParalleleUebertr);
    // It needs the call numbers already in their edits, so it follows the passes above;
    // JoinIpAddresses is its counterpart on storing.
    SplitIpAddresses();
    UpdateErsatzControls();
    if (Variant() == 3)
        for (int c = 0; c < kCols; ++c) {
            // Only the first two records are fixed by the variant. Once the page shows later
            // records, say from firstNsl_ 4, the same two columns are free again unless WegLocked
            // holds.
            const bool fixed = WegLocked || (firstNsl_ == 0 && c < 2);
            CBoxWeg[c]->SetEnabled(!fixed);
            CBoxTyp[c]->SetEnabled(!fixed);
        }
}

void TFrame_Ziele::LoadVoice() {
    for (int v = 0; v < kRows; ++v) {
        for (TControl* e : std::initializer_list<TControl*>{
                 EditVoiceBez[v], EditVoiceRufNr[v], EditVoiceDTMF[v], ChBoxQuitt[v], EditVoiceVbTry[v],
                 EditVoiceVbDelay[v], EditRufzeit[v]})
            LoadBinding(e);
        // An unnamed row shows the default path instead of the stored one, and StoreVoice writes
        // what is shown, so storing the tab gives unnamed rows the default.
        if (EditVoiceBez[v]->Text().empty())
            CBoxWegVoice[v]->SetItemIndex(static_cast<int>(DefaultVoiceWeg));
        else
            LoadBinding(CBoxWegVoice[v]);
    }
}

void TFrame_Ziele::LoadSmsPage() {
    LoadBinding(EditSMSDeviceText);
    LoadBinding(EditGateWay);
    // The lists must exist before loading, as the bindings look up the stored number among the
    // items. The second filling waits until all four boxes have their selection.
    for (TComboBox* combo : CoBoxSpL)
        FillBlockLineCombo(combo, 1);
    for (TComboBox* combo : CoBoxSpL)
        LoadBinding(combo);
    for (TComboBox* combo : CoBoxSpL)
        FillBlockLineCombo(combo, 2);
}

// ---- Store ---------------------------------------------------------------------------------------

void TFrame_Ziele::StoreTab() {
    // Only the active tab is stored, though the steps between the tab calls run for each of them.
    // Clearing the error first lets the tests below see this store's refusals alone.
    Doc().StoreError = 0;
    const ziele::TZielTab tab = ActiveTab();
    if (tab == ziele::TZielTab::Nsl && !StoreNsl()) return;
    if (tab == ziele::TZielTab::Sms && !StoreBinding(EditSMSDeviceText)) return;
    if (tab == ziele::TZielTab::Voice && !StoreVoice()) return;
    // The count limits of every store: they tell and keep the user here, the rest goes on.
    for (int c = 0; c < kCols; ++c) {
        const int t = ColumnTyp(c);
        if (t != ziele::TypAes && t != ziele::TypVoq && t != ziele::TypKij)
            ziele::ResetKeyManagement(ColumnRecord(c));
    }
    // Every message is shown and none ends the method, but a single one sets StoreError, so
    // LoadStore takes the whole store back in the end.
    for (const std::string& m : ziele::CheckNumberCounts(Doc().CfgData, Variant(), Ctx().Texts())) {
        rtl::ShowMessage(m);
        Doc().StoreError = 1;
    }
    if (tab == ziele::TZielTab::Sms && !StoreSms()) return;
    if (tab == ziele::TZielTab::EMail && !StoreEMail()) return;
    // The condition matters: a passed check sets StoreError to 0 and would otherwise wipe out a
    // refusal by the count limits.
    if (Doc().StoreError == 0) CheckBeforeStore();
}

bool TFrame_Ziele::StoreNsl() {
    // A true result means the removal is refused. All columns are asked before the first write,
    // and StoreError is set by hand because this path does not go through Refuse.
    for (int c = 0; c < kCols; ++c)
        if (CheckNslZielRemoval(EditNslBez[c]->Text(), c, ColumnZielNr(c))) {
            Doc().StoreError = 1;
            return false;
        }
    for (int c = 0; c < kCols; ++c) {
        if (!StoreBinding(EditNslBez[c])) return false;
        if (EditCheckModem[c]->Visible()) {
            if (!StoreBinding(EditCheckModem[c])) return false;
            // The edit is loaded again to show the value the record now holds; the guard keeps
            // this from counting as a change by the user.
            const TFillGuard quiet(Kit());
            LoadBinding(EditCheckModem[c]);
        } else {
            ColumnRecord(c).CheckModem = 0;
        }
    }
    // The blocks have to be joined before the loop below, which stores the call number edits they
    // are written to.
    JoinIpAddresses();
    for (int c = 0; c < kCols; ++c) {
        const bool named = !EditNslBez[c]->Text().empty();
        for (int n = 0; n < 4; ++n) {
            if (!named) EditRufNr[n][c]->SetText("");
            if (!StoreBinding(EditRufNr[n][c])) return false;
        }
        if (!named) {
            // An unnamed destination keeps its stored identifiers; only the edits empty.
            for (int n = 0; n < 4; ++n)
                EditId[n][c]->SetText("");
            continue;
        }
        if (!StoreBinding(EditId[0][c])) return false;
        // Identifiers two to four belong to the Telim type; for other types the edits are emptied
        // and the empty text is stored.
        const bool telim = ColumnTyp(c) == ziele::TypTelim;
        for (int n = 1; n < 4; ++n) {
            if (!telim) EditId[n][c]->SetText("");
            if (!StoreBinding(EditId[n][c])) return false;
        }
    }
    const bool pollOption = (Doc().CfgKunde.OptFlags & kCfgOptPollBeiIpVerb) != 0;
    for (int c = 0; c < kCols; ++c) {
        // The special columns' substitute is the one of the previous store.
        const bool special = SpecialColumn(c);
        if (!StoreBindings({EditPollfre[c], EditToleranz[c], EditRouteTime[c], EditRouteInt[c]}))
            return false;
        TCfgZielNsl& z = ColumnRecord(c);
        if (pollOption) {
            if (!StoreBindings({ChBoxPollChk[c], ChBoxPollReq[c], EditPollReqIntv[c]})) return false;
        } else {
            z.PollChk = 0;
            z.PollReq = 0;
            z.PollReqIntv = 0;
        }
        if (!StoreBindings({EditTestInt[c], EditTestCnt[c], EditTestDelay[c], EditTestIntBeiStoe[c]}))
            return false;
        // This must follow the store of EditPollfre, which has just put the typed number into
        // Pollfre. The maximum time is stored for special columns only, though loading shows it
        // for each column.
        if (special) {
            z.Pollfre = 8;
            z.Pollfre2 = Word(EditPollfre[c]->Text(), 15);
            if (!StoreBinding(MaskEditMaxVbTime[c])) return false;
        }
    }
    const bool manualKeys = CoBoxKeyTyp->ItemIndex() == 1;
    for (int n = 0; n < 4; ++n)
        for (int c = 0; c < kCols; ++c) {
            if (manualKeys) EditAutoSRufNr[n][c]->SetText("");
            if (!StoreBindings({EditAutoSRufNr[n][c], EditTryTime[n][c], EditTryDelay[n][c]})) return false;
            // Each automatic entry carries the path of its column. A combo without a selection
            // gives -1, which would become 4294967295 in the unsigned field, so it is raised to 0.
            ColumnRecord(c).AutoS[n].Weg = static_cast<std::uint32_t>(std::max(0, CBoxWeg[c]->ItemIndex()));
        }
    for (int c = 0; c < kCols; ++c) {
        if (!StoreBindings({CBoxWeg[c], CBoxTyp[c], CBoxEr[c]})) return false;
        TCfgZielNsl& z = ColumnRecord(c);
        const std::uint32_t dev = DevTyp();
        const std::uint32_t kind = ColumnKind(c);
        const bool named = !EditNslBez[c]->Text().empty();
        // For types 7 and 8 the value is turned round: kind 0 stores 255 and any other kind stores
        // 0. Type 12 stores the kind itself, and other devices leave WegArt alone.
        if (dev == 7 || dev == 8) z.WegArt = kind != 0 ? 0 : 255;
        if (dev == 12) z.WegArt = kind;
        // An unnamed destination on the second path falls back to the first path on screen;
        // the record takes it with the next store.
        if ((dev == 7 || dev == 8 || dev == 12) && !named && kind > 0) {
            const bool keep = Variant() == 3 && kind == 1 && dev != 12;
            if (!keep) CBoxWeg[c]->SetItemIndex(0);
            UpdateErsatzControls();
            if (!keep && CBoxEr[c]->Items().Count() > 0) CBoxEr[c]->SetItemIndex(0);
        }
    }
    // It works on the whole record, so it waits until the columns' paths and types are stored. A
    // fault other than length or number gets the key code text.
    const ziele::TKeyFault keys = ziele::NormaliseKeys(Doc().CfgData);
    if (keys != ziele::TKeyFault::None) {
        Refuse(keys == ziele::TKeyFault::Length   ? Msg(MsgZielKeyError)
               : keys == ziele::TKeyFault::Number ? Msg(MsgZielKeyNrError)
                                                  : KeyCodeErrorText);
        return false;
    }
    // The boxes as the columns now stand: what the file takes is what is stored.
    UpdateKozdLocks();
    for (int c = 0; c < kCols; ++c)
        if (!StoreBindings({ChBoxShowWayTrbl[c], ChBoxShowVoltTrbl[c], ChBoxTelim16[c], ChBoxKozd[c],
                            ChBoxBlockSts[c], ChBoxPortInv[c], ChBoxWayChange[c], CoBoxEvNb[c]}))
            return false;
    return StoreBindings({ChBoxSvcDontWaitFF, ChBoxParalleleUebertr});
}

bool TFrame_Ziele::StoreVoice() {
    // The removal check for every row comes before any write. The last argument is the
    // destination's number counted from 1: with firstRow_ 8, the row of index 2 is destination 11.
    for (int v = 0; v < kRows; ++v)
        if (CheckVoiceZielRemoval(EditVoiceBez[v]->Text(), v, firstRow_ + v + 1)) {
            Doc().StoreError = 1;
            return false;
        }
    for (int v = 0; v < kRows; ++v)
        if (!StoreBindings({EditVoiceBez[v], EditVoiceRufNr[v], EditVoiceDTMF[v], ChBoxQuitt[v],
                            EditVoiceVbTry[v], EditVoiceVbDelay[v], EditRufzeit[v]}))
            return false;
    for (int v = 0; v < kRows; ++v)
        if (!StoreBinding(CBoxWegVoice[v])) return false;
    return true;
}

bool TFrame_Ziele::StoreSms() {
    for (TComboBox* combo : CoBoxSpL)
        if (!StoreBinding(combo)) return false;
    // The rows store while nothing before them was refused; one that refuses ends the store.
    const bool refusedBefore = Doc().StoreError != 0;
    for (TFrameSmsRec* row : SmsRecFrames) {
        if (Doc().StoreError != 0) break;
        if (row != nullptr) row->LoadStore(1);
    }
    if (!refusedBefore && Doc().StoreError != 0) return false;
    if (!StoreBinding(EditGateWay)) return false;
    TCfgData& d = Doc().CfgData;
    bool anyNamed = false;
    for (const TCfgZielSms& z : d.ZielSms)
        anyNamed = anyNamed || Filled(z.Name);
    // Without a named destination the device text is dropped. It was stored by StoreTab before the
    // rows were known, so the field is cleared here directly as well as the edit.
    if (!anyNamed) {
        EditSMSDeviceText->SetText("");
        std::memset(d.SysAllg.SmsDeviceText, 0, sizeof d.SysAllg.SmsDeviceText);
    }
    return true;
}

bool TFrame_Ziele::StoreEMail() {
    const bool refusedBefore = Doc().StoreError != 0;
    for (TFrameEMailRec* row : EMailRecFrames) {
        if (Doc().StoreError != 0) break;
        if (row != nullptr) row->LoadStore(1, nullptr);
    }
    if (!refusedBefore && Doc().StoreError != 0) return false;
    // The names are read after the rows have stored. Unlike the SMS text, the e-mail text has not
    // been stored yet, so it is either wiped here or stored by the last line.
    TCfgData& d = Doc().CfgData;
    bool anyNamed = false;
    for (const TCfgZielEMail& z : d.ZielEMail)
        anyNamed = anyNamed || Filled(z.Name);
    if (!anyNamed) {
        EditEMailDeviceText->SetText("");
        std::memset(d.SysAllg.EMailDeviceText, 0, sizeof d.SysAllg.EMailDeviceText);
        return true;
    }
    return StoreBinding(EditEMailDeviceText);
}

// The rules run outside the page on a snapshot of its state, with an empty message meaning that
// nothing is wrong. The text stays in StoreMsg after a refusal.
bool TFrame_Ziele::CheckBeforeStore() {
    ziele::TStoreCheckState s;
    s.Tab = ActiveTab();
    s.FirstNsl = firstNsl_;
    s.FirstRow = firstRow_;
    s.PathKind = PathKind;
    s.IpInvalidIndex = IpInvalidIndex;
    s.GatewayUsed = GatewayUsed;
    s.Gateway = EditGateWay->Text();
    StoreMsg = ziele::CheckBeforeStore(Gf(), s);
    if (StoreMsg.empty()) {
        Doc().StoreError = 0;
        return true;
    }
    Refuse(StoreMsg);
    return false;
}
