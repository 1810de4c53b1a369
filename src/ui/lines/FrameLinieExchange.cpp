// The line page's exchange with the record: the bindings of the shown rows and of the active
// tab, the line-in-use bookkeeping, and the checks that can refuse a store.
#include "ui/lines/FrameLinie.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/LineKept.h"
#include "core/LinieAreas.h"
#include "core/LinieCodes.h"
#include "core/ProgramContext.h"
#include "core/fields/Linie.h"
#include "core/fields/LinieNsl.h"
#include "core/fields/LinieSms.h"
#include "core/fields/LinieVoice.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"
#include "rtl/QuietDialogs.h"
#include "rtl/Utf8.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/Checks.h"
#include "ui/kit/Field.h"
#include "ui/kit/FieldBinding.h"
#include "ui/kit/Layout.h"
#include "ui/lines/LinieSubPages.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>

namespace {

// A decimal number, or 0 for a text that is none.
long Decimal(const std::string& text) {
    // The whole text must be a number: "12" gives 12, while "12a", an empty text and a value too
    // large for a long give 0. A minus sign is accepted, so the callers clamp the result to their
    // own range.
    long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Fills a fixed text field whole: up to `size` bytes of code page 1252, the rest zero. A text
// as long as the field has no terminator (the line text takes all 60 bytes).
void PutText(char* field, std::size_t size, const std::string& utf8) {
    const std::string bytes = rtl::Utf8ToCp1252(utf8);
    // Clearing the whole field first removes the tail of a longer old text, which would otherwise
    // show up behind a shorter new one.
    std::memset(field, 0, size);
    std::memcpy(field, bytes.data(), std::min(size, bytes.size()));
}

std::string GetText(const char* field, std::size_t size) {
    // The length is bounded by the field because a text that fills it has no terminator to stop
    // at.
    return rtl::Cp1252ToUtf8(std::string(field, strnlen(field, size)));
}

// SIA event codes are upper-case letters, however they are typed.
bool SiaCodeKey(char& key) {
    // The key is passed by reference, so the edit receives the changed letter: a typed "b" arrives
    // as "B", and the letter check then sees the upper-case form.
    if (key >= 'a' && key <= 'z') key = static_cast<char>(key - 'a' + 'A');
    return Global_Fkt::KeyPressLettersHyphen(key);
}

} // namespace

// Direction 0 fills the page from the record, any other value stores it. The destination index is
// rebuilt in both cases, before the bindings translate between list positions and destination
// numbers with ZielPos and ZielNr.
void TFrame_Linie::LoadStore(int dir) {
    Gf().BuildZielIndex();
    if (dir == 0) {
        FillRows();
        Kit().MarkFilled();
        return;
    }
    StoreRows();
}

// Names the shown rows whose lines LineKept would not keep. With tryStore the bound controls are
// first stored into the record on trial, so that the notice reflects unsaved edits, and the record
// is put back afterwards. Without it the record is judged as it stands.
void TFrame_Linie::ShowLinesNotKept(bool tryStore) {
    // A control handler that runs during the trial store may ask for the notice again;
    // tryingStore_ ends that call before it starts a second trial.
    if (LabelNotKept == nullptr || tryingStore_) return;
    // Bundled lines are kept by their virtual line's rules, which the store decides.
    if (Bundling() || Doc().CfgKunde.ViewOnly == 1) {
        LabelNotKept->SetVisible(false);
        return;
    }
    TCfgData& d = Doc().CfgData;
    std::unique_ptr<TCfgData> before;
    if (tryStore) {
        // The copy lives on the heap and covers the complete record, since a binding may write to
        // more than the shown lines. Both ways out of the trial copy it back.
        before = std::make_unique<TCfgData>();
        std::memcpy(static_cast<void*>(before.get()), &d, sizeof(TCfgData));
        const std::uint8_t storeError = Doc().StoreError;
        // The trial must stay silent and leave no trace: the refusal handler is taken out for its
        // duration, and it and StoreError are set back whether the trial succeeds or not.
        const auto showRefusal = std::move(Kit().ShowRefusal);
        Kit().ShowRefusal = nullptr;
        bool stored = false;
        {
            tryingStore_ = true;
            const rtl::TQuietDialogs quiet;
            const TFillGuard fill(Kit());
            // Only the bindings are tried. The sub-pages, the line-in-use bookkeeping and the page
            // checks belong to StoreRows and do not run here.
            stored = Bindings().Store();
            tryingStore_ = false;
        }
        Kit().ShowRefusal = showRefusal;
        Doc().StoreError = storeError;
        // A value the store refuses is the store's to tell; the notice stays as it was.
        if (!stored) {
            std::memcpy(static_cast<void*>(&d), before.get(), sizeof(TCfgData));
            return;
        }
    }
    std::string rows;
    for (int r = 0; r < RowLimit() && firstLine_ + r <= 255; ++r)
        if (!lines::LineKept(d, Doc().CfgKunde, firstLine_ + r, false))
            rows += (rows.empty() ? "" : ", ") + LabelNr[r]->Caption();
    // The trial values leave the record as soon as the rows are judged. The text in rows is
    // already complete, for example "3, 7", and no longer depends on them.
    if (before) std::memcpy(static_cast<void*>(&d), before.get(), sizeof(TCfgData));
    LabelNotKept->SetCaption(rows.empty() ? std::string() : Global_Fkt::ReplacePlaceholder(Text("MsgNotKept"), "%1", rows));
    if (!rows.empty()) PlaceNotKeptNotice();
    LabelNotKept->SetVisible(!rows.empty());
}

// Fills the page in a fixed order: bindings for the current group, then the destination lists,
// then the values. The lists must come before the load because a combo can only select an entry it
// already has. What depends on the loaded functions and areas follows last.
void TFrame_Linie::FillRows() {
    // The guard stands until the end, so UpdateBereichControls is covered too; while Filling() is
    // true that function leaves the switchable flags in the record alone.
    const TFillGuard fill(Kit());
    secFktShown_ = false;
    BindRows();
    const bool routing = RoutingRows();
    if (routing && ActiveTab() == TabNsl) LoadDestinations(CBoxNSLL, Global_Fkt::ZielKindNsl);
    if (routing && ActiveTab() == TabSms) LoadDestinations(CBoxSmsL, Global_Fkt::ZielKindSms);
    Bindings().Load();
    for (int r = 0; r < RowLimit(); ++r) {
        // The type combo's binding loads nothing, so the type is picked here from the code that
        // the load has just put into the edit.
        if (routing && ActiveTab() == TabNsl) SelectTypeByCode(r);
        if (CBoxLiFkt[r]->Visible() && NeedsSecFktItem(r)) secFktShown_ = true;
    }
    UpdateRowDeviceLabels();
    LayoutKind37();
    LoadSubPages();
    if (nodeKind_ == 30 || nodeKind_ == 31) ShowLineCheckBoxes(false);
    UpdateBereichControls();
    ShowLinesNotKept(false);
}

// Stores in stages: bindings, sub-pages, line-in-use bookkeeping, then the checks on the result.
// From the snapshot on, each refusal puts the complete record back and leaves StoreError at 1, so
// no stage needs an undo of its own.
void TFrame_Linie::StoreRows() {
    if (Doc().CfgKunde.ViewOnly == 1) return;
    Doc().StoreError = 0;
    // This comes before the snapshot on purpose of order: if the area dialog moves a line into a
    // free area here, that move is part of the snapshot and survives a refusal further down.
    if (!CheckPendingExits()) {
        Doc().StoreError = 1;
        return;
    }
    if (RoutingRows() && ActiveTab() == TabNsl)
        for (int r = 0; r < RowLimit(); ++r) {
            // A code of one character is completed as leaving its edit would.
            if (EditCodeAusg[r]->Text().size() == 1) {
                // Setting the text from code is followed by the two calls that bring the message
                // type and the default line text in step with the completed code.
                EditCodeAusg[r]->SetText(liniecodes::CompleteCodeAusg(EditCodeAusg[r]->Text(), Sia()));
                SelectTypeByCode(r);
                UpdateDefaultLineText(r, 0);
            }
            if (Sia() && EditCodeRuhe[r]->Text().size() == 1)
                EditCodeRuhe[r]->SetText(liniecodes::CompleteCodeRuhe(EditCodeRuhe[r]->Text(), false));
        }
    // A refused store leaves the record as it was: the edits stay in the controls to be fixed.
    if (!undo_) undo_ = std::make_unique<TCfgData>();
    // The buffer is allocated once and reused, but its contents are renewed for each store, so
    // undo goes back to the state just before this one.
    std::memcpy(static_cast<void*>(undo_.get()), &Doc().CfgData, sizeof(TCfgData));
    const auto undo = [this] {
        std::memcpy(static_cast<void*>(&Doc().CfgData), undo_.get(), sizeof(TCfgData));
        Doc().StoreError = 1;
    };
    if (!Bindings().Store()) {
        undo();
        return;
    }
    // The sub-pages write straight into the record and may fail after some rows are done, so their
    // refusal needs the undo as much as one from the bindings.
    if (!StoreSubPages()) {
        undo();
        return;
    }
    // After the sub-pages: the e-mail rows and the bit patterns decide whether a line is used.
    for (int r = 0; r < RowLimit(); ++r)
        StoreUse(r);
    // No line of any module stays switchable once no line arms, blocks or is a key switch.
    if (!lineareas::AreasInUse(Doc().CfgData, ShownRows())) lineareas::ClearSwitchable(Doc().CfgData);
    // FramesReady is zero only while the page is checked. It is set back before the refusal is
    // handled, so both outcomes leave it as it was.
    const std::uint8_t ready = Doc().FramesReady;
    Doc().FramesReady = 0;
    const bool refused = CheckActivePage();
    Doc().FramesReady = ready;
    // CheckActivePage answers true for a refusal, the reverse of the Store functions above, and
    // leaves the reason in lastError_.
    if (refused) {
        rtl::ShowMessage(lastError_);
        undo();
        return;
    }
    // This check comes last, on a record that has passed all the others, and a false result is
    // undone like the rest.
    if (!CheckSharedLineSeven(1)) undo();
}

// Tells whether the function chosen in the combo has settings on the secondary-function page. The
// codes 0, 6, 8, 9, 10 and 12 have none, nor has any row on the four node kinds named first. An
// empty or out-of-range selection counts as no function.
bool TFrame_Linie::NeedsSecFktItem(int r) const {
    if (nodeKind_ == 30 || nodeKind_ == 31 || nodeKind_ == 39 || nodeKind_ == 45) return false;
    const int item = CBoxLiFkt[r]->ItemIndex();
    if (item < 0 || item >= static_cast<int>(liFktCodes_.size())) return false;
    const std::uint32_t code = liFktCodes_[static_cast<std::size_t>(item)];
    return code != 0 && code != 6 && code != 8 && code != 9 && code != 10 && code != 12;
}

// Returns 0 for a hidden row or a function without secondary settings. The list access needs no
// range check because NeedsSecFktItem has already turned away an index outside liFktCodes_.
std::uint32_t TFrame_Linie::SecFktCode(int r) const {
    if (!CBoxLiFkt[r]->Visible() || !NeedsSecFktItem(r)) return 0;
    return liFktCodes_[static_cast<std::size_t>(CBoxLiFkt[r]->ItemIndex())];
}

// Loads the secondary-function row for each shown line on every tab, but voice and e-mail rows
// only while their tab is active. StoreSubPages follows the same conditions, so a row that was not
// loaded for its tab is not stored either.
void TFrame_Linie::LoadSubPages() {
    if (!subPages_) return;
    TLinieSubPages& s = *subPages_;
    const bool routing = RoutingRows();
    for (int r = 0; r < RowLimit() && firstLine_ + r <= 255; ++r) {
        const int line = firstLine_ + r;
        s.LoadRow(TLinieSubPages::SecFkt, r, line, SecFktCode(r));
        if (routing && ActiveTab() == TabVoice) s.LoadRow(TLinieSubPages::Voice, r, line, 0);
        if (routing && ActiveTab() == TabEMail) s.LoadRow(TLinieSubPages::EMail, r, line, 0);
    }
    // The second argument is true only when the first function combo stands on item 1.
    if (nodeKind_ == 39 || nodeKind_ == 45) s.LoadBmaPara(firstLine_, CBoxLiFkt[0]->ItemIndex() == 1);
    if (TabSheetBitm->TabVisible()) s.LoadBitMuster(module_);
}

// Stops at the first sub-page that refuses. Rows stored before it have already changed the record,
// which is why StoreRows restores its snapshot on false.
bool TFrame_Linie::StoreSubPages() {
    if (!subPages_) return true;
    TLinieSubPages& s = *subPages_;
    const bool routing = RoutingRows();
    // Only the shown rows store: a row hidden on this group would write its old line into a
    // line of the next module.
    for (int r = 0; r < RowLimit() && firstLine_ + r <= 255; ++r) {
        const int line = firstLine_ + r;
        if (routing && ActiveTab() == TabVoice && !s.StoreRow(TLinieSubPages::Voice, r, line)) return false;
        if (routing && ActiveTab() == TabEMail && !s.StoreRow(TLinieSubPages::EMail, r, line)) return false;
    }
    if ((nodeKind_ == 39 || nodeKind_ == 45) && CBoxLiFkt[0]->Visible() && !s.StoreBmaPara(firstLine_))
        return false;
    for (int r = 0; r < RowLimit() && firstLine_ + r <= 255; ++r)
        if (!s.StoreRow(TLinieSubPages::SecFkt, r, firstLine_ + r)) return false;
    // A hidden bit-pattern tab has nothing to store and counts as success.
    return !TabSheetBitm->TabVisible() || s.StoreBitMuster(module_);
}

// Builds all bindings anew for the current group. Their functions hold references to the record
// entries of firstLine_ + r, so after a change of group the old ones would still read and write
// the lines shown before.
void TFrame_Linie::BindRows() {
    // The rows of every routing tab are bound; the rows of the tab shown are exchanged.
    Bindings().Clear();
    const bool routing = RoutingRows();
    for (int r = 0; r < RowLimit(); ++r) {
        if (firstLine_ + r > 255) break;
        BindHeaderRow(r);
        if (!routing) continue;
        BindNslRow(r);
        BindSmsRow(r);
        BindVoiceRow(r);
    }
    // The group's line check and pulse input show the first line's; every line of the group
    // takes them with its function (BindHeaderRow).
    const bool group = nodeKind_ == 30 || nodeKind_ == 31;
    for (auto [box, id] :
         {std::pair{CheckLtgCheck, fields::Linie::LtgCheck}, std::pair{CheckBoxPulse, fields::Linie::Pulse}})
        kit::Bind(Kit(), *box, kit::Entry(id).At(firstLine_))
            .When([group] { return group; }, [] { return false; });
    // The pulse input is only available with the line check: switching the check off also clears
    // the pulse box, so that no disabled but ticked box is stored.
    Binding(CheckLtgCheck).OnChange([this] {
        CheckBoxPulse->SetEnabled(CheckLtgCheck->Checked());
        if (!CheckLtgCheck->Checked()) CheckBoxPulse->SetChecked(false);
    });
}

// Binds a control to a plain record field of one line. A real tab limits the exchange to the time
// that tab is active; kTabs stands for no tab and leaves the binding without a condition.
kit::TBinding& TFrame_Linie::BindField(TControl* control, fields::TFieldId id, int line, TTab tab) {
    kit::TBinding& b = kit::Bind(Kit(), *control, kit::Entry(id).At(line));
    if (tab != kTabs) b.When([this, tab] { return ActiveTab() == tab; });
    return b;
}

// Binds the columns that are shown whichever tab is active. With bundling on node kind 34 a row
// stands for a virtual line, and only its text and area are bound; otherwise it stands for the
// physical line of the same index.
void TFrame_Linie::BindHeaderRow(int r) {
    kit::TBindings& b = Bindings();
    const int i = firstLine_ + r;
    if (Bundling() && nodeKind_ == 34) {
        // The cap keeps the reference inside the table of virtual lines, whose last index is 31;
        // StoreUse likewise ignores rows beyond it.
        TCfgVirtLinie& v = Doc().CfgData.VirtLinie[std::min(i, 31)];
        b.Custom(
            EditLiTxt[r],
            [this, r, &v, i] {
                const std::string text = GetText(v.Txt, 30);
                EditLiTxt[r]->SetText(text.empty() ? NumberName(true, i + 1) : text);
            },
            [this, r, &v](std::string&) {
                PutText(v.Txt, sizeof v.Txt, rtl::Utf8Mid(EditLiTxt[r]->Text(), 0, 30));
                return true;
            });
        b.Custom(
             CBoxBereich[r], [this, r, &v] { CBoxBereich[r]->SetItemIndex(static_cast<int>(v.Bereich)); },
             [this, r, &v](std::string&) {
                 // A hidden combo stores area 0, and so does one without a selection, whose index
                 // -1 would turn into a huge number in the unsigned field.
                 v.Bereich = CBoxBereich[r]->Visible()
                                 ? static_cast<std::uint32_t>(std::max(0, CBoxBereich[r]->ItemIndex()))
                                 : 0;
                 return true;
             })
            .OnChange([this] { AreasChanged(); });
        return;
    }
    TCfgLinie& l = Doc().CfgData.Linie[i];
    b.Custom(
         EditLiTxt[r],
         [this, r, &l, i] {
             // A line without text shows its number name instead. The store writes whatever the
             // edit shows, so this name becomes the line's text with the next store.
             const std::string text = GetText(l.Txt, sizeof l.Txt);
             EditLiTxt[r]->SetText(text.empty() ? NumberName(false, i + 1) : text);
         },
         [this, r, &l](std::string&) {
             // Two limits apply: the text is first cut to as many characters as the field has
             // bytes, then PutText cuts the converted bytes.
             PutText(l.Txt, sizeof l.Txt, rtl::Utf8Mid(EditLiTxt[r]->Text(), 0, sizeof l.Txt));
             return true;
         })
        .Keys(kit::NoSemicolon);
    b.Custom(
         CBoxRTyp[r],
         [this, r, &l] {
             // The combo position is found through rTypCodes_. A stored type that is not in the
             // list selects nothing, and the store below skips a negative index, so the unknown
             // value stays in the record.
             int item = -1;
             for (int k = 0; k < CBoxRTyp[r]->Items().Count(); ++k)
                 if (rTypCodes_[static_cast<std::size_t>(k)] == l.RTyp) {
                     item = k;
                     break;
                 }
             CBoxRTyp[r]->SetItemIndex(item);
         },
         [this, r, &l](std::string&) {
             // These node kinds have no choice of this type, so 0 replaces whatever the line held
             // before.
             if (nodeKind_ == 27 || nodeKind_ == 30 || nodeKind_ == 31 || nodeKind_ == 39 || nodeKind_ == 45)
                 l.RTyp = 0;
             else if (const int item = CBoxRTyp[r]->ItemIndex(); item >= 0 && item < 7)
                 l.RTyp = rTypCodes_[static_cast<std::size_t>(item)];
             return true;
         })
        .OnChange([this, r] { RTypChange(r, true); });
    BindField(ChBoxAbs[r], fields::Linie::Abschaltbar, i);
    BindField(ChBoxNeg[r], fields::Linie::Negiert, i);
    b.Custom(
         CoBoxGMALiNr[r],
         [this, r, &l] {
             TComboBox* c = CoBoxGMALiNr[r];
             // A hidden combo is left unfilled. The store recognises that by its empty list, so
             // the early return here also protects the stored number.
             if (!c->Visible()) return;
             std::vector<std::string> items{"---"};
             for (int n = 1; n <= 256; ++n)
                 items.push_back(std::to_string(n));
             c->Items().Assign(items);
             c->SetItemIndex(l.GmaLiNr == 0 ? 0 : c->Items().IndexOf(std::to_string(l.GmaLiNr)));
         },
         [this, r, &l](std::string&) {
             // A combo that was never filled (hidden on this node) keeps the stored number.
             if (CoBoxGMALiNr[r]->Items().Count() == 0) return true;
             // The value is taken from the text and not from the position: "---" is no number and
             // gives 0, "17" gives 17, and "300" is clamped to 256.
             l.GmaLiNr =
                 static_cast<std::uint32_t>(std::clamp<long>(Decimal(CoBoxGMALiNr[r]->Text()), 0, 256));
             return true;
         })
        .OnChange([this] { UpdateRowDeviceLabels(); });
    BindField(ChBoxScharf[r], fields::Linie::ScharfFreigabe, i);
    BindField(ChBoxSirene[r], fields::Linie::Sirene, i);
    BindField(ChBoxEspa[r], fields::Linie::EspaFreigabe, i);
    b.Custom(
        CBoxVritLi[r],
        [this, r, &l] {
            TComboBox* c = CBoxVritLi[r];
            // With virtual lines the column is the virtual-line choice on every tab; otherwise
            // it is the line's own number, shown with the NSL rows.
            if (Bundling() && c->Visible())
                c->SetItemIndex(static_cast<int>(l.VirtLiNr));
            else if (ActiveTab() == TabNsl)
                c->SetItemIndex(static_cast<int>(l.LiNr));
            lastNumberRow_ = -1;
        },
        [this, r, &l, i](std::string&) {
            TComboBox* c = CBoxVritLi[r];
            // Without a free choice of numbers the line gets its own zero-based index: row 2 of a
            // group that starts at index 16 stores 18. On other tabs the stored number is not
            // touched.
            if (ActiveTab() == TabNsl)
                // A typed number is stored as the check corrects it, so that record and list agree.
                l.LiNr =
                    static_cast<std::uint32_t>(c->Visible() && FreeNumbers() ? FreeNumberPos(c->Text()) : i);
            // The position is the virtual line's number counted from 1, with 0 for none; StoreUse
            // subtracts 1 to find the entry. No selection keeps the stored number.
            if (c->Visible() && Bundling() && c->ItemIndex() >= 0)
                l.VirtLiNr = static_cast<std::uint32_t>(c->ItemIndex());
            return true;
        });
    b.Custom(
         EditLVerz[r], [this, r, &l] { EditLVerz[r]->SetText(std::to_string(l.LiVerz)); },
         [this, r, &l](std::string&) {
             // The key filter admits digits but sets no upper limit, so "1500" is stored as 999.
             // An empty edit stores 0.
             l.LiVerz = static_cast<std::uint32_t>(std::clamp<long>(Decimal(EditLVerz[r]->Text()), 0, 999));
             return true;
         })
        .Keys(Global_Fkt::KeyPressDigits);
    b.Custom(
         CBoxBereich[r], [this, r, &l] { CBoxBereich[r]->SetItemIndex(static_cast<int>(l.Bereich)); },
         [this, r, &l](std::string&) {
             // The same rule as for a virtual line: without a visible choice the line falls back
             // to area 0 and does not keep one from an earlier setup.
             l.Bereich = CBoxBereich[r]->Visible()
                             ? static_cast<std::uint32_t>(std::max(0, CBoxBereich[r]->ItemIndex()))
                             : 0;
             return true;
         })
        .OnChange([this] { AreasChanged(); });
    b.Custom(
         CBoxLiFkt[r],
         [this, r, &l] {
             // On these kinds the combos of one group mean different things: the first shows the
             // module function, the third the line function on kinds 30 and 31 only, and the
             // others stand on their first item.
             if (nodeKind_ == 30 || nodeKind_ == 31 || nodeKind_ == 39 || nodeKind_ == 45) {
                 if (r == 0)
                     CBoxLiFkt[0]->SetItemIndex(static_cast<int>(l.ModulFkt));
                 else if (r == 2 && (nodeKind_ == 30 || nodeKind_ == 31))
                     CBoxLiFkt[2]->SetItemIndex(FunctionCodeToItem(l.LiFkt));
                 else
                     CBoxLiFkt[r]->SetItemIndex(0);
                 return;
             }
             CBoxLiFkt[r]->SetItemIndex(FunctionCodeToItem(l.LiFkt));
         },
         [this, r, &l](std::string&) {
             TComboBox* c = CBoxLiFkt[r];
             if (nodeKind_ == 30 || nodeKind_ == 31) {
                 if (nodeKind_ == 31 && group_ <= 2) l.ModulGruppe = static_cast<std::uint32_t>(group_);
                 // The two boxes exist once per group, loaded from its first line. As this runs
                 // for each row, every line bound in the group gets the same pulse and line-check
                 // values.
                 if (nodeKind_ == 30 && CBoxLiFkt[0]->Visible()) {
                     l.ModulGruppe = 0;
                     l.Pulse = CheckBoxPulse->Checked() ? 1 : 0;
                     l.LtgCheck = CheckLtgCheck->Checked() ? 1 : 0;
                 }
                 if (r == 0 && c->Visible()) {
                     const auto n = static_cast<std::uint32_t>(std::max(0, c->ItemIndex()));
                     // A new module function sets up the group's output port.
                     if (n != l.ModulFkt) SetupModulPort(n);
                     // The old value must still be in the record for the comparison above; written
                     // earlier, a change of function would go unnoticed and the port would not be
                     // set up.
                     l.ModulFkt = n;
                     l.LiFkt = 0;
                 } else if (r == 2 && c->Visible()) {
                     l.ModulFkt = 0;
                     // No selection, index -1, is clamped to 0 and stores the code of the first
                     // item; the upper bound 14 is the last of the 15 codes.
                     l.LiFkt = liFktCodes_[static_cast<std::size_t>(std::clamp(c->ItemIndex(), 0, 14))];
                 } else {
                     // The remaining rows of the group are cleared, so a function left from
                     // another node kind cannot linger on a line that offers no choice for it.
                     l.ModulFkt = 0;
                     l.LiFkt = 0;
                 }
                 return true;
             }
             if (nodeKind_ == 39 || nodeKind_ == 45) {
                 if (r == 0 && c->Visible()) {
                     // Only the first row carries the module function here. With its combo hidden
                     // it takes the branch below and gets the defaults like the other rows.
                     l.ModulFkt = static_cast<std::uint32_t>(std::max(0, c->ItemIndex()));
                     l.LiFkt = 0;
                 } else {
                     // A line that is no fire-panel line carries the measuring defaults.
                     l.ModulFkt = 0;
                     l.LiFkt = 0;
                     l.WertAlarm = 0;
                     l.WertRuhe = 0;
                     l.Widerstand = 0;
                     l.Option1 = 1;
                     l.Option2 = 0;
                     l.Pol = 0;
                     l.Puls = 0;
                 }
                 return true;
             }
             // An index outside the 15 codes leaves the stored function alone, so a code the combo
             // cannot show is not lost by a store.
             if (const int item = c->ItemIndex(); item >= 0 && item < 15)
                 l.LiFkt = liFktCodes_[static_cast<std::size_t>(item)];
             return true;
         })
        .OnChange([this, r] { LiFktChange(r); });
}

// Binds the row's message code, type, flags and destination slots. The When conditions are
// evaluated at each exchange, so switching tabs needs no new bindings.
void TFrame_Linie::BindNslRow(int r) {
    kit::TBindings& b = Bindings();
    const int line = firstLine_ + r;
    TCfgLinieNsl& n = Doc().CfgData.LinieNsl[line];
    const auto shown = [this] { return ActiveTab() == TabNsl; };
    b.Custom(
         EditCodeAusg[r],
         [this, r, &n] {
             // SIA and hex codes have separate fields in the record, and both load and store
             // follow Sia(). Working in one format leaves the code of the other as it was.
             EditCodeAusg[r]->SetText(Sia() ? Global_Fkt::WordToCodeText(static_cast<int>(n.SiaCode))
                                            : Global_Fkt::IntToHex2(static_cast<int>(n.Code)));
         },
         [this, r, &n](std::string&) {
             if (Sia())
                 n.SiaCode = static_cast<std::uint32_t>(
                     Global_Fkt::CodeTextToWord(rtl::UpperCase(EditCodeAusg[r]->Text())));
             else
                 n.Code = static_cast<std::uint32_t>(Global_Fkt::HexPairToInt(EditCodeAusg[r]->Text()));
             return true;
         })
        .Keys(Sia() ? SiaCodeKey : Global_Fkt::KeyPressHex)
        .When(shown)
        .OnChange([this, r] { TypChange(EditCodeAusg[r]); });
    // The restore code has an edit of its own with SIA codes only.
    b.Custom(
         EditCodeRuhe[r],
         [this, r, &n] {
             EditCodeRuhe[r]->SetText(Global_Fkt::WordToCodeText(static_cast<int>(n.SiaCodeRuhe)));
         },
         [this, r, &n](std::string&) {
             // The text is raised to upper case once more here, because text can reach the edit by
             // ways other than the key filter.
             n.SiaCodeRuhe = static_cast<std::uint32_t>(
                 Global_Fkt::CodeTextToWord(rtl::UpperCase(EditCodeRuhe[r]->Text())));
             return true;
         })
        .When([this, shown] { return shown() && Sia(); });
    // The key filter is chosen once, when the row is bound, whereas the condition above asks Sia()
    // at each exchange. After a change of the code format the rows must be bound again to get the
    // matching filter.
    if (Sia()) Binding(EditCodeRuhe[r]).Keys(SiaCodeKey);
    // The message type follows the code; the code stores it.
    b.Custom(
         CBoxTyp[r], [] {}, [](std::string&) { return true; })
        .When(shown)
        .OnChange([this, r] { TypChange(CBoxTyp[r]); });
    BindField(ChBoxNak[r], fields::LinieNsl::Nak, line, TabNsl);
    BindField(ChBoxNslOne[r], fields::LinieNsl::NslOne, line, TabNsl);
    BindField(ChBoxAlertInd[r], fields::LinieNsl::AlertInd, line, TabNsl);
    // A combo holds a position in the destination list, the record a destination number; ZielPos
    // and ZielNr translate between them. No selection is stored like position 0, the dashes.
    for (int k = 0; k < kSlots; ++k)
        b.Custom(
             CBoxNSLL[k][r],
             [this, r, k, &n] {
                 CBoxNSLL[k][r]->SetItemIndex(
                     Gf().ZielPos(Global_Fkt::ZielKindNsl, static_cast<int>(n.Ziel[k])));
             },
             [this, r, k, &n](std::string&) {
                 n.Ziel[k] = static_cast<std::uint32_t>(
                     Gf().ZielNr(Global_Fkt::ZielKindNsl, std::max(0, CBoxNSLL[k][r]->ItemIndex())));
                 return true;
             })
            .When(shown)
            .OnChange([this, r, k] { NslZielChange(r, k); });
}

// Binds the SMS text, trigger, flags and destination slots of one row. Apart from the destinations
// and the fixed flag they are plain fields, exchanged while the SMS tab is active.
void TFrame_Linie::BindSmsRow(int r) {
    kit::TBindings& b = Bindings();
    const int line = firstLine_ + r;
    TCfgLinieSms& s = Doc().CfgData.LinieSms[line];
    const auto shown = [this] { return ActiveTab() == TabSms; };
    BindField(EditSMSText[r], fields::LinieSms::Txt, line, TabSms);
    BindField(CBoxSmsAusl[r], fields::LinieSms::Ausl, line, TabSms);
    BindField(ChBoxSmsNak[r], fields::LinieSms::Nak, line, TabSms);
    // A line's SMS goes to its destinations one after the other: always on.
    b.Custom(
         ChBoxSmsOne[r], [this, r] { ChBoxSmsOne[r]->SetChecked(true); },
         [&s](std::string&) {
             s.One = 1;
             return true;
         })
        .When(shown);
    for (int k = 0; k < kSlots; ++k)
        b.Custom(
             CBoxSmsL[k][r],
             [this, r, k, &s] {
                 CBoxSmsL[k][r]->SetItemIndex(
                     Gf().ZielPos(Global_Fkt::ZielKindSms, static_cast<int>(s.Ziel[k])));
             },
             [this, r, k, &s](std::string&) {
                 // The destination kind must be the same as in the load above: a position in the
                 // SMS list translated as another kind would give the number of a different
                 // destination.
                 s.Ziel[k] = static_cast<std::uint32_t>(
                     Gf().ZielNr(Global_Fkt::ZielKindSms, std::max(0, CBoxSmsL[k][r]->ItemIndex())));
                 return true;
             })
            .When(shown);
}

void TFrame_Linie::BindVoiceRow(int r) {
    const int line = firstLine_ + r;
    TCfgLinieVoice& v = Doc().CfgData.LinieVoice[line];
    Bindings()
        .Custom(
            CBoxVoice[r],
            [this, r, &v] {
                // An empty name and the stored dashes both select the dashes entry, so either form
                // in the record means no announcement.
                const std::string name = GetText(v.Ansage, sizeof v.Ansage);
                CBoxVoice[r]->SetItemIndex(
                    CBoxVoice[r]->Items().IndexOf(name.empty() || name == "-----" ? "-----" : name));
            },
            [this, r, &v](std::string&) {
                // An announcement the folder does not hold here shows no entry and is kept.
                if (CBoxVoice[r]->ItemIndex() < 0) return true;
                PutText(v.Ansage, sizeof v.Ansage - 1, rtl::Utf8Mid(CBoxVoice[r]->Text(), 0, 49));
                // PutText was given one byte less than the field has and clears only those, so the
                // last byte needs its own zero. Unlike the line text, this name therefore ends
                // with a terminator even at full length.
                v.Ansage[sizeof v.Ansage - 1] = '\0';
                return true;
            })
        .When([this] { return ActiveTab() == TabVoice; })
        .OnChange([this, r] { VoiceChange(r); });
    BindField(CBoxVoAusl[r], fields::LinieVoice::Ausl, line, TabVoice);
    BindField(ChBoxOne[r], fields::LinieVoice::One, line, TabVoice);
    BindField(ChBoxVoNak[r], fields::LinieVoice::Nak, line, TabVoice);
}

// Gives all slot combos of one kind the same list. The dashes take position 0 and the destinations
// start at 1, which is why CheckActivePage counts a slot as used when its index is above 0.
void TFrame_Linie::LoadDestinations(TComboBox* (&combos)[kSlots][kRows], int kind) {
    const std::vector<std::string> names = Gf().ZielNames(kind);
    std::vector<std::string> items{"----------"};
    items.insert(items.end(), names.begin(), names.end());
    for (int k = 0; k < kSlots; ++k)
        for (int r = 0; r < kRows; ++r)
            combos[k][r]->Items().Assign(items);
    if (!names.empty()) return;
    // Without a destination the row has nothing to report a code to.
    if (kind == Global_Fkt::ZielKindNsl)
        for (int r = 0; r < kRows; ++r) {
            CBoxTyp[r]->SetEnabled(false);
            EditCodeAusg[r]->SetEnabled(false);
            EditCodeRuhe[r]->SetEnabled(false);
        }
    else
        for (TEdit* e : EditSMSText) {
            e->SetEnabled(false);
            e->SetColor(clBtnFace);
        }
}

// Gives the module type that AssignLine writes into a used line. Most of the named node kinds have
// a fixed type; kind 33 gets 7 only if interface function 8 is present, otherwise 0.
std::uint32_t TFrame_Linie::ModulArtOfNode() const {
    switch (nodeKind_) {
    case 33:
        return Gf().HasSchnittstFunction(8) ? 7 : 0;
    case 32:
    case 38:
    case 49:
        return 10;
    case 35:
        return 9;
    case 30:
        return 11;
    case 45:
        return 14;
    case 46:
        return 15;
    case 47:
        return 16;
    default:
        // The image writes a line into the slot whose type it carries: a line of any other
        // module page takes its slot's type, or it would be left out of the saved file.
        return Doc().ModulRange[module_].Typ;
    }
}

// Marks a line as used by entering its module, address and type. The address comes from the row's
// label and is zero-based: caption "5" gives 4, and a caption that is no number gives 0 and not
// -1.
void TFrame_Linie::AssignLine(int line, int r) {
    TCfgLinie& l = Doc().CfgData.Linie[line];
    l.ModulIdx = static_cast<std::uint32_t>(module_);
    l.ModulAdr = static_cast<std::uint32_t>(std::max(0L, Decimal(LabelNr[r]->Caption()) - 1));
    l.ModulArt = ModulArtOfNode();
}

// Decides whether the line of one row is in use and records that in the line itself or, with
// bundling, in its virtual line as well. It reads the record and not the controls, so bindings and
// sub-pages must have been stored before.
void TFrame_Linie::StoreUse(int r) {
    TCfgData& d = Doc().CfgData;
    const int i = firstLine_ + r;
    if (i > 255) return;
    // A line counts as routed if it has an NSL entry or if its SMS or voice trigger is not 0.
    // E-mail is not included and is added by the callers that count it.
    const auto routed = [&](int k) {
        return !Gf().IsLinieNslEmpty(k) || d.LinieSms[k].Ausl != 0 || d.LinieVoice[k].Ausl != 0;
    };
    // An unused line is marked by zeros in all three module fields; its function, text and
    // destinations are not cleared here.
    const auto unassign = [&](TCfgLinie& l) {
        l.ModulIdx = 0;
        l.ModulArt = 0;
        l.ModulAdr = 0;
    };
    if (Bundling() && nodeKind_ == 34) {
        if (i > 31) return;
        const bool used =
            routed(i) || d.LinieEMail[i].Ausl != 0 || d.Linie[i].LiFkt != 0 || d.Linie[i].Sirene == 1;
        d.VirtLinie[i].InUse = used ? 1 : 0;
        if (!used) return;
        // A used virtual line also brings its physical lines into use, wherever they sit. All 256
        // are searched, because the lines bundled into it may belong to any module.
        for (int j = 0; j < 256; ++j) {
            TCfgLinie& l = d.Linie[j];
            // VirtLiNr counts from 1 and i from 0, so number 5 belongs to entry 4. A line without
            // a virtual line has 0, gives -1 here and never matches.
            if (static_cast<int>(l.VirtLiNr) - 1 != i) continue;
            for (int u = 0; u < 16; ++u)
                if (static_cast<int>(Doc().ModulRange[u].LastLine) > j) {
                    l.ModulArt = Doc().ModulRange[u].Typ;
                    l.ModulIdx = static_cast<std::uint32_t>(u);
                    l.ModulAdr =
                        static_cast<std::uint32_t>(j - (static_cast<int>(Doc().ModulRange[u].FirstLine) - 1));
                    break;
                }
        }
        return;
    }
    TCfgLinie& l = d.Linie[i];
    if (Bundling()) {
        // With bundling a line that has a function of its own is in use whatever its virtual line
        // does.
        if (l.LiFkt != 0) {
            AssignLine(i, r);
            return;
        }
        const int v = static_cast<int>(l.VirtLiNr);
        // Without a function the line depends on its virtual line: it is released if the number is
        // outside 1 to 32 or if nothing is routed for that entry.
        if (v < 1 || v > 32 || !routed(v - 1)) {
            unassign(l);
            return;
        }
        AssignLine(i, r);
        // The virtual line is marked from this side too, so it counts as used once a line that
        // feeds it is stored. This branch only sets the mark and does not take it away.
        d.VirtLinie[v - 1].InUse = 1;
        return;
    }
    // Without bundling any single use is enough: a route, an e-mail trigger, a function, the siren
    // flag or the ESPA release.
    const bool used =
        routed(i) || d.LinieEMail[i].Ausl != 0 || l.LiFkt != 0 || l.Sirene == 1 || l.EspaFreigabe == 1;
    if (used)
        AssignLine(i, r);
    else
        unassign(l);
}

// Checks the active tab only and returns true for a refusal, with the text in lastError_. It must
// run after the bindings have stored, because it also clears leftover codes in the record that the
// store has just written from the edits.
bool TFrame_Linie::CheckActivePage() {
    lastError_.clear();
    const TCfgData& d = Doc().CfgData;
    const auto fail = [this](const std::string& text) {
        lastError_ = text;
        return true;
    };
    const int rows = RowLimit();
    if (CheckLineNumbers()) return true;
    if (ActiveTab() == TabNsl && TabSheetNSL->TabVisible() && RoutingRows()) {
        for (int r = 0; r < rows; ++r) {
            bool dests = false;
            for (int k = 0; k < kSlots; ++k)
                dests = dests || CBoxNSLL[k][r]->ItemIndex() > 0;
            // Destinations and message type belong together. A row with both or with neither
            // passes, and one without the other is refused with the message for the missing half.
            const bool typ = CBoxTyp[r]->ItemIndex() > 0;
            if (dests && !typ) return fail(Ctx().MsgAllgText("MsgMeldgError"));
            if (!dests && typ) return fail(Ctx().MsgAllgText("MsgDestError"));
            if (!dests && !typ) {
                TCfgLinieNsl& n = Doc().CfgData.LinieNsl[firstLine_ + r];
                if (Sia()) {
                    // In a row without type and destinations a code still standing in the edit has
                    // already been stored, so it is overwritten with the empty value: 0 for SIA
                    // codes, 255 for hex codes, where "FF" is the empty text.
                    if (EditCodeAusg[r]->Text() != "--") n.SiaCode = 0;
                    if (EditCodeRuhe[r]->Text() != "--") n.SiaCodeRuhe = 0;
                } else if (EditCodeAusg[r]->Text() != "FF") {
                    n.Code = 255;
                    n.CodeRuhe = 255;
                }
            }
        }
        // In this group type each line that reports needs a line number for the panel; position 0
        // of that combo is the dashes entry.
        if (d.Geraet.GrpTyp == 2)
            for (int r = 0; r < rows; ++r)
                if (CoBoxGMALiNr[r]->ItemIndex() == 0 && !Gf().IsLinieNslEmpty(firstLine_ + r))
                    return fail(Ctx().MsgAllgText("MsgKonfigError") + "! " +
                                Ctx().MsgAllgText("MsgGMAOhneLi"));
        // This device variant's second centre receives only together with the first.
        if (d.Geraet.DevSubTyp == 3)
            for (int r = 0; r < rows; ++r) {
                bool first = false, second = false;
                for (int k = 0; k < kSlots; ++k) {
                    // Position 1 in any slot is the first centre and position 2 the second, so the
                    // order of the slots does not matter, only that 1 occurs wherever 2 does.
                    first = first || CBoxNSLL[k][r]->ItemIndex() == 1;
                    second = second || CBoxNSLL[k][r]->ItemIndex() == 2;
                }
                if (second && !first) return fail(Ctx().MsgAllgText("MsgQIJZielError"));
            }
    }
    if (ActiveTab() == TabSms && TabSheetSms->TabVisible() && RoutingRows())
        for (int r = 0; r < rows; ++r) {
            bool dests = false;
            for (int k = 0; k < kSlots; ++k)
                dests = dests || CBoxSmsL[k][r]->ItemIndex() > 0;
            const bool text = !EditSMSText[r]->Text().empty();
            const bool trigger = CBoxSmsAusl[r]->ItemIndex() > 0;
            // A row passes when it is entirely empty or when text, destination and trigger are all
            // set. This first test takes a destination or a trigger without text; the next two
            // take a text that lacks a destination or a trigger.
            if ((dests && !text) || (!dests && !text && trigger))
                return fail(Ctx().MsgAllgText("MsgKonfigError"));
            if (!dests && text) return fail(Ctx().MsgAllgText("MsgDestError"));
            if (text && !trigger) return fail(Ctx().MsgAllgText("MsgAuslError"));
        }
    if (ActiveTab() == TabVoice && TabSheetVoice->TabVisible() && RoutingRows())
        for (int r = 0; r < rows; ++r) {
            const std::string a = CBoxVoice[r]->Text();
            const bool none = a.empty() || a == "-----";
            const bool trigger = CBoxVoAusl[r]->ItemIndex() > 0;
            // The voice destinations live in the sub-pages and not in combos of this page. Without
            // sub-pages a row counts as having none, so a chosen announcement is refused.
            const bool dests = subPages_ && subPages_->HasDestinations(TLinieSubPages::Voice, r);
            if ((dests && none) || (none && trigger)) return fail(Ctx().MsgAllgText("MsgAnsError"));
            if (!dests && !none) return fail(Ctx().MsgAllgText("MsgDestError"));
            if (!none && !trigger) return fail(Ctx().MsgAllgText("MsgAuslError"));
        }
    // Reached only when no check has refused. What follows adjusts data and number combos to the
    // accepted state and cannot turn the result into a refusal.
    PortAreasFollowLines();
    if (Doc().CfgKunde.OptLiNr1 != 0)
        for (TComboBox* c : CBoxVritLi)
            CBoxVritLi1Exit(c);
    Doc().StoreError = 0;
    return false;
}

// Refreshes the area choice of the rows whose function is 2 or 4, the two codes that act on areas,
// after an area combo or a row's area has changed.
void TFrame_Linie::AreasChanged() {
    // The one-line view of a virtual line has no sub-pages of its own rows to offer areas in.
    if (!subPages_ || singleLine_ != 0) return;
    for (int r = 0; r < RowLimit(); ++r)
        if (const std::uint32_t code = SecFktCode(r); code == 2 || code == 4) subPages_->RefreshAreas(r);
}

// Looks for two lines that each act on the area the other belongs to, and returns the first pair
// found. A line that acts on its own area is found as a pair with itself. Without a find the
// default result comes back, which CheckBeforeStore recognises by a negative LineA.
TFrame_Linie::TCrossing TFrame_Linie::CrossedAreas() const {
    const TCfgData& d = Doc().CfgData;
    const auto area = [&d](int line) { return static_cast<int>(d.Linie[line].Bereich); };
    // Two lines whose functions act on each other's area would lock each other out. The rows'
    // sub-pages are asked first: they show what is about to be stored.
    if (subPages_)
        for (int r = 0; r < RowLimit() && firstLine_ + r <= 255; ++r)
            for (int k = 0; k < kRows && firstLine_ + k <= 255; ++k)
                if (subPages_->TicksArea(k, area(firstLine_ + r)) &&
                    subPages_->TicksArea(r, area(firstLine_ + k)))
                    return {firstLine_ + r, area(firstLine_ + r), firstLine_ + k, area(firstLine_ + k)};
    // The record is then searched over all 256 lines, as a crossing can lie between lines of
    // different modules or groups that the shown rows do not cover.
    for (int l = 0; l < 256; ++l) {
        if (d.Linie[l].LiFkt != 2 && d.Linie[l].LiFkt != 4) continue;
        const int a = area(l);
        for (int m = 0; m < 256; ++m) {
            // Area flags left on a line whose function acts on no area lock nothing.
            if (d.Linie[m].LiFkt != 2 && d.Linie[m].LiFkt != 4) continue;
            const int b = area(m);
            // SecBereich is indexed with the area of the other line, so both areas must be within
            // 0 to 15 before the next line reads the flags.
            if (a < 0 || a > 15 || b < 0 || b > 15) continue;
            if (d.Linie[m].SecBereich[a] != 0 && d.Linie[l].SecBereich[b] != 0) return {l, a, m, b};
        }
    }
    return {};
}

std::string TFrame_Linie::CrossingText(const TCrossing& c) const {
    const auto fill = [](std::string text, const std::vector<std::string>& values) {
        // Value 0 replaces "%1", value 1 "%2", and so on. The inner loop repeats until the mark is
        // gone, so a text may use it more than once; it ends because the values are plain numbers
        // that cannot contain a mark.
        for (std::size_t i = 0; i < values.size(); ++i)
            for (const std::string mark = "%" + std::to_string(i + 1); text.find(mark) != std::string::npos;)
                text = Global_Fkt::ReplacePlaceholder(text, mark, values[i]);
        return text;
    };
    // Lines are shown counted from 1, while areas are shown with the number they have in the
    // record.
    const std::string lineA = std::to_string(c.LineA + 1), lineB = std::to_string(c.LineB + 1);
    const std::string areaA = std::to_string(c.AreaA), areaB = std::to_string(c.AreaB);
    std::string text = Text("MsgBereichError") + areaA + "/" + areaB + "\n";
    // The same line on both sides means that it acts on its own area, which has a wording with one
    // line and one area only.
    if (c.LineA == c.LineB) return text + fill(Text("MsgBereichSelf"), {lineA, areaA});
    return text + fill(Text("MsgBereichPair"), {lineA, areaA, lineB, areaB});
}

// Collects at most one message: each later finding replaces an earlier one, so the last problem
// found is the one shown. Any message sets StoreError to 1.
void TFrame_Linie::CheckBeforeStore() {
    const TCfgData& d = Doc().CfgData;
    std::string message;
    for (int r = 0; r < RowLimit(); ++r) {
        const int i = firstLine_ + r;
        if (i > 255 || (Bundling() && nodeKind_ == 34)) break;
        const TCfgLinie& l = d.Linie[i];
        // Function 4 needs its port in SecPort[1] and function 3 in SecPort[0]. For function 4 the
        // item shown also matters, because one entry of the combo, told apart only by its text,
        // may do without a port.
        if (l.LiFkt == 4 && l.SecPort[1].Belegt == 0 && CBoxLiFkt[r]->Text() != Text("StrSoFktMl"))
            message = Text("MsgBlocksWithPort");
        if (l.LiFkt == 3 && l.SecPort[0].Belegt == 0) message = Text("MsgSchaltfWithPort");
    }
    if (const TCrossing crossing = CrossedAreas(); crossing.LineA >= 0) message = CrossingText(crossing);
    for (int r = 0; r < kRows; ++r) {
        // The fourth row has a panel of its own that can be hidden; its controls may still hold
        // old values, which must not raise a message.
        if (r == 3 && !PGlobHideLine4->Visible()) continue;
        if (r >= RowLimit()) continue;
        // A row is quiet if it has no message type, no SMS or voice trigger and no line function.
        // No selection in the function combo is read as the first item, so the index stays inside
        // the list.
        const bool quiet =
            CBoxTyp[r]->ItemIndex() <= 0 && CBoxSmsAusl[r]->ItemIndex() <= 0 &&
            CBoxVoAusl[r]->ItemIndex() <= 0 &&
            liFktCodes_[static_cast<std::size_t>(std::clamp(CBoxLiFkt[r]->ItemIndex(), 0, 14))] == 0;
        // A release box only makes sense on a row that triggers something, so a ticked box on a
        // quiet row is reported with the row's label.
        if (ChBoxScharf[r]->Checked() && quiet)
            message = LabelNr[r]->Caption() + Ctx().MsgAllgText("MsgNoEventBySU");
    }
    if (message.empty()) return;
    Doc().StoreError = 1;
    rtl::ShowMessage(message);
}
