/*
 * Builds and runs the page for a device's remote access: one row frame per caller or peer in up to
 * two path panels, plus the page's own time and release source. The constructor asks the remote
 * functions which paths, captions and choices the device has, builds the rows, lines the headers
 * up with the first row and loads. Loading and storing take the rows before the page's own fields;
 * a store stops at the first error and ends with a check across the rows. ApplyMode and
 * UpdateLayout fit page and rows to the customer options.
 */
#include "ui/paths/FrameFernzugaAllg.h"

#include "core/CfgDocument.h"
#include "core/FieldCatalogue.h"
#include "core/Globalfkt.h"
#include "core/PathRules.h"
#include "core/ProgramContext.h"
#include "core/fields/Geraet.h"
#include "core/fields/SchnittstAllg.h"
#include "core/fields/SysAllg.h"
#include "record/CfgData.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageFactories.h"
#include "ui/kit/PageTable.h"
#include "ui/kit/PageTexts.h"
#include "ui/paths/FrameFernzugaRec.h"
#include "ui/paths/FramePPPRemote.h"
#include "ui/paths/SubFrameArgs.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/StyledControls.h"

#include <initializer_list>
#include <string>

namespace {

using kit::Into;
using kit::IntoAt;
using kit::kCaption;
using kit::kDropDownList;
using kit::kHidden;
using kit::kTitle;
using remote::TPathKind;
using P = TFrame_FernzugaAllg;
namespace S = fields::SysAllg;

// Tops inside a path's panel: the headings over groups of columns stand above the headers of the
// single columns.
constexpr int kHeadTop = 34;
constexpr int kGroupTop = 20;

// clang-format off
constexpr kit::TCtl<P> kLayout[] = {
    {Into<&P::LabelFernzugang>, "LabelFernzugang", {12, 8, 500, 24}, 0, -1, kCaption | kTitle},
    {Into<&P::LabelRemoteTime>, "LabelRemoteTime", {12, 48, 150, 13}, S::RemoteTime, -1, kCaption},
    {Into<&P::CBoxRemoteTime>, "CBoxRemoteTime", {170, 44, 60, 21}, S::RemoteTime, 0, kDropDownList},
    {Into<&P::LabelBelg>, "LabelBelg", {236, 48, 40, 13}, 0, -1, kCaption},
    {Into<&P::LabelFreigabeL>, "LabelFreigabeL", {290, 48, 150, 13}, 0, -1, kCaption},
    {Into<&P::LabelFreigLine>, "LabelFreigLine", {445, 48, 390, 13}},
    {Into<&P::LabelFreigabeG>, "LabelFreigabeG", {530, 16, 140, 13}, 0, -1, kCaption | kHidden},
    {Into<&P::CBoxFreigabe>, "CBoxFreigabe", {675, 12, 150, 21}, 0, 1, kDropDownList | kHidden},
    {IntoAt<&P::PanelWay, 0>, "PanelWay1", {8, 77, 820, 265}},
    {IntoAt<&P::PanelWay, 1>, "PanelWay2", {8, 347, 820, 265}},
    {IntoAt<&P::LabelWeg, 0>, "Label1Weg", {5, 8, 300, 16}, 0, -1, 0, "PanelWay1"},
    {IntoAt<&P::LabelWeg, 1>, "Label2Weg", {5, 8, 300, 16}, 0, -1, 0, "PanelWay2"},
    {IntoAt<&P::LabelFernSch, 0>, "LabelFernSch", {353, kGroupTop, 120, 13}, 0, -1, kCaption, "PanelWay1"},
    {IntoAt<&P::LabelFernSch, 1>, "LabelFernSch2", {353, kGroupTop, 120, 13}, 0, -1, kCaption, "PanelWay2"},
    {IntoAt<&P::LabelRemoteService, 0>, "LabelRemoteService", {602, kGroupTop, 110, 13}, 0, -1, kCaption, "PanelWay1"},
    {IntoAt<&P::LabelRemoteService, 1>, "LabelRemoteService1", {602, kGroupTop, 110, 13}, 0, -1, kCaption, "PanelWay2"},
    {IntoAt<&P::LabelMsn, 0>, "LabelMsn", {5, kHeadTop, 100, 13}, 0, -1, kCaption, "PanelWay1"},
    {IntoAt<&P::LabelMsn, 1>, "LabelMsn2", {5, kHeadTop, 100, 13}, 0, -1, kCaption, "PanelWay2"},
    {Into<&P::LabelRufNr>, "LabelRufNr", {112, kHeadTop, 100, 13}, 0, -1, kCaption, "PanelWay1"},
    {IntoAt<&P::LabelRufQuitt, 0>, "LabelRufQuitt", {221, kHeadTop, 125, 13}, 0, -1, kCaption, "PanelWay1"},
    {IntoAt<&P::LabelRufQuitt, 1>, "LabelRufQuitt2", {221, kHeadTop, 125, 13}, 0, -1, kCaption, "PanelWay2"},
    {IntoAt<&P::LabelNSL, 0>, "LabelNSL", {355, kHeadTop, 30, 13}, 0, -1, kCaption, "PanelWay1"},
    {IntoAt<&P::LabelNSL, 1>, "LabelNSL2", {355, kHeadTop, 30, 13}, 0, -1, kCaption, "PanelWay2"},
    {IntoAt<&P::LabelDTMF, 0>, "LabelDTMF", {386, kHeadTop, 34, 13}, 0, -1, kCaption, "PanelWay1"},
    {IntoAt<&P::LabelDTMF, 1>, "LabelDTMF2", {386, kHeadTop, 34, 13}, 0, -1, kCaption, "PanelWay2"},
    {IntoAt<&P::LabelPort, 0>, "LabelPort", {422, kHeadTop, 34, 13}, 0, -1, kCaption, "PanelWay1"},
    {IntoAt<&P::LabelPort, 1>, "LabelPort2", {422, kHeadTop, 34, 13}, 0, -1, kCaption, "PanelWay2"},
    {IntoAt<&P::LabelRRuf, 0>, "LabelRRuf", {474, kHeadTop, 30, 13}, 0, -1, kCaption, "PanelWay1"},
    {IntoAt<&P::LabelRRuf, 1>, "LabelRRuf2", {474, kHeadTop, 30, 13}, 0, -1, kCaption, "PanelWay2"},
    {Into<&P::LabelPPP>, "LabelPPP", {507, kHeadTop, 90, 13}, 0, -1, kCaption | kHidden, "PanelWay1"},
    {Into<&P::LabelTelnet2>, "LabelTelnet2", {507, kHeadTop, 90, 13}, 0, -1, kCaption | kHidden, "PanelWay2"},
    {IntoAt<&P::LabelSerial, 0>, "LabelSerial", {602, kHeadTop, 34, 13}, 0, -1, kCaption | kHidden, "PanelWay1"},
    {IntoAt<&P::LabelSerial, 1>, "LabelSerial2", {602, kHeadTop, 34, 13}, 0, -1, kCaption | kHidden, "PanelWay2"},
    {IntoAt<&P::LabelQev, 0>, "LabelQev", {639, kHeadTop, 36, 13}, 0, -1, kCaption, "PanelWay1"},
    {IntoAt<&P::LabelQev, 1>, "LabelQev2", {639, kHeadTop, 36, 13}, 0, -1, kCaption, "PanelWay2"},
    {IntoAt<&P::LabelGMA, 0>, "LabelGMA", {675, kHeadTop, 40, 13}, 0, -1, kCaption | kHidden, "PanelWay1"},
    {IntoAt<&P::LabelGMA, 1>, "LabelGMA2", {675, kHeadTop, 40, 13}, 0, -1, kCaption | kHidden, "PanelWay2"},
    {IntoAt<&P::LabelRemoteZiel, 0>, "LabelRemoteZiel", {719, kHeadTop, 125, 13}, 0, -1, kCaption, "PanelWay1"},
    {IntoAt<&P::LabelRemoteZiel, 1>, "LabelRemoteZiel2", {719, kHeadTop, 125, 13}, 0, -1, kCaption | kHidden, "PanelWay2"},
};
// clang-format on

constexpr kit::TAlias kAliases[] = {
    {"LabelMsn", "LabelMSN"},
    {"LabelMsn2", "LabelRufNr"},
    {"LabelQev", "LabelFernzu"},
    {"LabelQev2", "LabelFernzu"},
    {"LabelRemoteService1", "LabelRemoteService"},
    {"LabelFernSch2", "LabelFernSch"},
    {"LabelGMA2", "LabelGMA"},
};

// The column headers start at 34 and are 13 high, so they end at 47 and the first row begins three
// pixels below them.
constexpr int kRowTop = 50;

} // namespace

// The order matters: FramesReady is 0 until the first load is over, so that neither page nor rows
// take their own filling for a user's change. The release source and the path table have to be
// known before the captions, bindings and rows that depend on them.
TFrame_FernzugaAllg::TFrame_FernzugaAllg(TComponent* owner, const TPageArgs& args)
    : TCfgPage(owner, args, pages::Info(TPageSlot::FernzugaAllg)) {
    Doc().FramesReady = 0;
    SetName("Frame_FernzugaAllg");
    SetBounds(0, 0, 860, 620);
    AdvGroupBox1->SetBounds(0, 0, 860, 612);
    // Set before Build, which receives the same texts, so that headers without a text of their own
    // borrow that of another label, for example LabelFernSch2 that of LabelFernSch.
    Texts().SetAliases(kAliases);
    kit::Build(*this, AdvGroupBox1, kLayout, &Texts());
    ApplyTexts();
    for (TLabel* label : {LabelWeg[0], LabelWeg[1]}) {
        TFont font = label->Font();
        font.Bold = true;
        font.Size = 10;
        label->SetFont(font);
    }
    // Sixteen entries from 0 to 15, so an entry's index is also the number it shows.
    for (int minutes = 0; minutes <= 15; ++minutes)
        CBoxRemoteTime->Items().Add(std::to_string(minutes));

    // The released lines.
    LabelFreigLine->SetCaption(Text("LabelFreigImmer"));
    const std::string immer = Global_Fkt::DollarToLineFeed(Text("HintFreigImmer"));
    LabelFreigLine->SetHint(immer);
    LabelFreigabeL->SetHint(immer);
    if (const std::string lines = remote::ReleasingLines(Gf()); !lines.empty())
        LabelFreigLine->SetCaption(Text("LabelFreigLinie") + ":" + lines);

    // CaptionsByFunction, the binding below and ApplyMode read release_. The entries also have to
    // be in CBoxFreigabe before the first load, because LoadRelease compares the stored source
    // with their count.
    release_ = remote::ReleaseSource(Gf());
    CaptionsByFunction();
    // The combo box is exchanged by LoadRelease and StoreRelease instead of directly, since the
    // word behind it depends on the device. SetField names the catalogue entry of the same word
    // and must choose by AbiWord just as those two methods do.
    Bindings()
        .Custom(
            CBoxFreigabe, [this] { LoadRelease(); }, [this](std::string& r) { return StoreRelease(r); })
        .SetField(&fields::Field(release_.AbiWord ? fields::SchnittstAllg::FernzuFreigabeAbi
                                                  : fields::Geraet::FernzuFreigabe));

    table_ = remote::PathTable(Doc().CfgData.Geraet.DevTyp, Doc().CfgData.Geraet.DevSubTyp);
    if (Gf().HasSchnittstFunction(2))
        for (TLabel* l : LabelSerial)
            l->SetVisible(true);
    // The loop below runs later, so a number caption from the table replaces this one.
    if (Doc().CfgData.WegISDN.Protokoll == 1) LabelMsn[0]->SetCaption(Text("LabelPTPDuwa"));
    for (int p = 0; p < 2; ++p) {
        const remote::TPathColumn& col = table_.Path[p];
        PanelWay[p]->SetVisible(col.Shown);
        if (col.Shown) LabelWeg[p]->SetCaption(Ctx().Text(col.Title.Section, col.Title.Key));
        if (table_.NumberCaption[p][0] != 0) LabelMsn[p]->SetCaption(Text(table_.NumberCaption[p]));
    }
    if (table_.PstnHead) {
        LabelMsn[0]->SetVisible(false);
        LabelRufNr->SetLeft(LabelMsn[0]->Left());
    }
    if (table_.RemoteTimeHidden)
        for (TControl* c : {static_cast<TControl*>(CBoxRemoteTime), static_cast<TControl*>(LabelRemoteTime),
                            static_cast<TControl*>(LabelBelg)})
            c->SetVisible(false);
    // A negative PanelHintPath means that no path shows the hint.
    if (table_.PanelHintPath >= 0) LabelGMA[table_.PanelHintPath]->ShowHint = true;

    // The announcements the rows offer, read once for all of them.
    Gf().ScanAnsagenFolder();
    // Each row copies the announcement names into its list while it is constructed, so the folder
    // scan has to be done by now. AlignHeaders and the load in turn need the finished rows.
    BuildRows();
    AlignHeaders(0);
    AlignHeaders(1);
    // AlignHeaders(0) has just fitted panel 0 to its row, 847 + 5 = 852 wide, and the second panel
    // takes over that width.
    PanelWay[1]->SetWidth(PanelWay[0]->Width());
    LoadStore(0);
    Doc().FramesReady = 1;
    if (Doc().CfgKunde.ViewOnly == 1) EnableControls(false);
}

TFrame_FernzugaAllg::~TFrame_FernzugaAllg() {
    // A row may have started an announcement.
    Gf().StopAnsagePlayer();
    // The player is stopped first, while the rows that may have started it still exist.
    for (auto& path : Rows)
        for (TFrame_FernzugaRec*& row : path) {
            // Clearing the pointer keeps a deleted row from being found through Rows while the
            // rest of the page is taken down.
            delete row;
            row = nullptr;
        }
}

bool TFrame_FernzugaAllg::ModeOn() const {
    return Doc().CfgKunde.FernzuOn != 0;
}

// The same test by which a row's constructor decides to create its Picker; the two have to change
// together, or the PPP header stands over an empty column. Before BuildRows there is no first row
// and the answer is false.
bool TFrame_FernzugaAllg::PppCondition() const {
    const TFrame_FernzugaRec* first = Rows[0][0];
    return first != nullptr && first->Path() == TPathKind::Isdn && paths::HasPacketPath(Doc().CfgData) &&
           Doc().CfgData.Geraet.DevSubTyp == 4;
}

// Needs release_ to be filled. The panel headers get their hint here even where they stay hidden;
// PanelColumns decides their first visibility, which AlignHeaders then takes from the row's box.
void TFrame_FernzugaAllg::CaptionsByFunction() {
    const std::string hint = Global_Fkt::DollarToLineFeed(Text("HintLabelGMADisabled"));
    for (TLabel* l : LabelGMA) {
        l->SetHint(hint);
        if (release_.PanelCaption[0] != 0) l->SetCaption(Text(release_.PanelCaption));
        l->SetVisible(release_.PanelColumns);
    }
    LabelFreigabeG->SetVisible(release_.Editable);
    CBoxFreigabe->SetVisible(release_.Editable);
    // An entry with an empty section carries its wording in Key itself; the others are looked up
    // by section and key. The order of the entries counts, since their index is what the record
    // stores.
    for (const remote::TText& item : release_.Items)
        CBoxFreigabe->Items().Add(item.Section[0] == 0 ? std::string(item.Key)
                                                       : Ctx().Text(item.Section, item.Key));
    // Only a starting value; LoadRelease sets the stored one during the load.
    if (CBoxFreigabe->Items().Count() > 0) CBoxFreigabe->SetItemIndex(0);
    if (release_.Editable) {
        const std::string freig = Global_Fkt::DollarToLineFeed(Text("HintFreigGMA"));
        CBoxFreigabe->SetHint(freig);
        LabelFreigabeG->SetHint(freig);
    }
}

// Fills Rows for the shown paths and leaves the pointers of a hidden path null, which is why the
// loops over Rows test each pointer. The table may not ask for more than eight rows per path, the
// size of Rows.
void TFrame_FernzugaAllg::BuildRows() {
    for (int p = 0; p < 2; ++p) {
        const remote::TPathColumn& col = table_.Path[p];
        if (!col.Shown) continue;
        int top = kRowTop;
        for (int i = 0; i < col.Rows; ++i) {
            auto* row = new TFrame_FernzugaRec(this, i, col.Kind, SubFrameArgs(*this));
            row->SetName("FrameFZugW" + std::to_string(p + 1) + "Rec" + std::to_string(i));
            row->SetParent(PanelWay[p]);
            row->SetLeft(1);
            row->SetTop(top);
            // A row is 25 high, so rows are 27 apart: 50, 77, 104 and so on. The eighth starts at
            // 50 + 7 * 27 = 239 and ends at 264, just inside the panel's height of 265.
            top += row->Height() + 2;
            Rows[static_cast<std::size_t>(p)][static_cast<std::size_t>(i)] = row;
        }
    }
}

// Takes the first row as the pattern for the whole path: each header moves over its control and
// most take over its visibility, so a column is moved or hidden in the row alone. A path without
// rows is left as laid out. Path 0 also sets the panel width and the left edge of the page title.
void TFrame_FernzugaAllg::AlignHeaders(int p) {
    const TFrame_FernzugaRec* r = Rows[static_cast<std::size_t>(p)][0];
    if (r == nullptr) return;
    const auto at = [](TLabel* label, const TControl* c, int dx) { label->SetLeft(c->Left() + dx); };
    const auto show = [](TLabel* label, const TControl* c) { label->SetVisible(c->Visible()); };
    if (p == 0) {
        PanelWay[0]->SetWidth(r->Width() + 5);
        LabelFernzugang->SetLeft(r->EditMsn->Left() + PanelWay[0]->Left() + 2);
        LabelRemoteTime->SetLeft(LabelFernzugang->Left());
        at(LabelRufNr, r->EditNr, 2);
        show(LabelRufNr, r->EditNr);
        if (PppCondition()) LabelPPP->SetLeft(507);
    }
    const bool ip = r->Path() == TPathKind::Ip;
    at(LabelWeg[p], r->EditMsn, 2);
    at(LabelMsn[p], r->EditMsn, 2);
    // An IP row hides EditMsn but puts its address entry in the same column, so the header stays.
    // With PstnHead the constructor has hidden the first path's header, and it must not come back
    // here.
    if (!(p == 0 && table_.PstnHead)) LabelMsn[p]->SetVisible(r->EditMsn->Visible() || ip);
    if (r->Path() == TPathKind::Pstn) LabelMsn[p]->SetEnabled(false);
    at(LabelRufQuitt[p], r->CBoxRufQuitt, 2);
    show(LabelRufQuitt[p], r->CBoxRufQuitt);
    at(LabelNSL[p], r->ChBoxNsl, 0);
    show(LabelNSL[p], r->ChBoxNsl);
    at(LabelFernSch[p], r->ChBoxNsl, -2);
    show(LabelFernSch[p], r->ChBoxNsl);
    at(LabelDTMF[p], r->ChBoxDtmf, -3);
    show(LabelDTMF[p], r->ChBoxDtmf);
    at(LabelRRuf[p], r->ChBoxRR, -3);
    show(LabelRRuf[p], r->ChBoxRR);
    at(LabelPort[p], r->ChBoxPort, -3);
    show(LabelPort[p], r->ChBoxPort);
    at(LabelSerial[p], r->ChBoxSerial, -5);
    show(LabelSerial[p], r->ChBoxSerial);
    // This heading follows the serial column in position only, because it spans the service rights
    // and not just that box.
    at(LabelRemoteService[p], r->ChBoxSerial, -5);
    at(LabelQev[p], r->ChBoxQev, -3);
    show(LabelQev[p], r->ChBoxQev);
    // Shifts the panel header to the left for devices with certain functions, on path 0 only. With
    // the box at 677 the header stands at 675 by default, at 669 with function 3 or 4, and at 665
    // with 5, 6 or 13, which win if both groups are present.
    int gma = -2;
    if (p == 0) {
        const auto has = [this](int f) { return Gf().HasSchnittstFunction(f); };
        if (has(6) || has(5) || has(13))
            gma = -12;
        else if (has(3) || has(4))
            gma = -8;
    }
    at(LabelGMA[p], r->ChBoxGma, gma);
    show(LabelGMA[p], r->ChBoxGma);
    at(LabelRemoteZiel[p], r->RZiel, 0);
    show(LabelRemoteZiel[p], r->RZiel);
}

// Can be repeated at will: it derives what is visible from the current options and does not rely
// on the state before. The page's own headers come first, then the rows, then the IP panels, whose
// headers are read off rows already laid out.
void TFrame_FernzugaAllg::ApplyMode() {
    const bool on = ModeOn();
    for (TControl* c : {static_cast<TControl*>(LabelFreigabeL), static_cast<TControl*>(LabelFreigLine),
                        static_cast<TControl*>(LabelQev[0]), static_cast<TControl*>(LabelQev[1])})
        c->SetVisible(on);
    LabelPPP->SetVisible(PppCondition() && on);
    LabelRemoteZiel[0]->SetVisible(Doc().CfgKunde.OptRRuf != 0 && on);
    const bool serial = Gf().HasSchnittstFunction(2);
    for (TLabel* l : LabelSerial)
        l->SetVisible(serial && on);
    // Remote access off releases by nothing; filling leaves the stored source as it is.
    if (!on && !Filling() && Doc().FramesReady != 0 && CBoxFreigabe->Items().Count() > 0)
        CBoxFreigabe->SetItemIndex(0);
    // With a source that cannot be edited, the panel headers keep the visibility they have from
    // AlignHeaders.
    if (release_.Editable)
        for (TControl* c : {static_cast<TControl*>(CBoxFreigabe), static_cast<TControl*>(LabelFreigabeG),
                            static_cast<TControl*>(LabelGMA[0]), static_cast<TControl*>(LabelGMA[1])})
            c->SetVisible(on);
    // With remote access off, SetPathLayout also clears the service rights in each row, so this
    // changes more than what is visible.
    for (int i = 0; i < 8; ++i)
        for (int p = 0; p < 2; ++p)
            if (TFrame_FernzugaRec* row = Rows[static_cast<std::size_t>(p)][static_cast<std::size_t>(i)])
                row->SetPathLayout();
    for (int p = 0; p < 2; ++p) {
        const TFrame_FernzugaRec* first = Rows[static_cast<std::size_t>(p)][0];
        if (first == nullptr || first->Path() != TPathKind::Ip) continue;
        // The IP path offers nothing but the service rights: without remote access it goes.
        for (TControl* c : {static_cast<TControl*>(LabelWeg[p]), static_cast<TControl*>(LabelMsn[p]),
                            static_cast<TControl*>(PanelWay[p])})
            c->SetVisible(on);
        LabelFernSch[p]->SetVisible(first->ChBoxNsl->Visible());
    }
}

void TFrame_FernzugaAllg::AfterLoad() {
    UpdateLayout();
}

// ApplyMode has to run first, since it lays the rows out again; the rows' own UpdateLayout then
// works on boxes that already follow the mode.
void TFrame_FernzugaAllg::UpdateLayout() {
    ApplyMode();
    LabelRemoteZiel[0]->SetVisible(Doc().CfgKunde.OptRRuf != 0 && ModeOn());
    LabelRemoteZiel[1]->SetVisible(false);
    // Only the rows of path 0 recompute their destination here; those of path 1 are reached
    // through ApplyMode, and their destination header is hidden above.
    for (TFrame_FernzugaRec* row : Rows[0])
        if (row != nullptr) row->UpdateLayout();
}

// With three entries a stored 2 selects the last one, while a stored 3 selects none. The
// comparison is unsigned, so a very large word also counts as having no entry and is not turned
// into a negative index.
void TFrame_FernzugaAllg::LoadRelease() {
    const std::uint32_t source = release_.AbiWord ? Doc().CfgData.SchnittstAllg.FernzuFreigabeAbi
                                                  : Doc().CfgData.Geraet.FernzuFreigabe;
    // A source without an entry shows none and is kept.
    if (source < static_cast<std::uint32_t>(CBoxFreigabe->Items().Count()))
        CBoxFreigabe->SetItemIndex(static_cast<int>(source));
    else
        CBoxFreigabe->SetItemIndex(-1);
}

// Never refuses. An index of -1, which LoadRelease sets for a source without an entry, writes
// nothing in the two branches that depend on the selection, so loading and storing again does not
// lose such a value.
bool TFrame_FernzugaAllg::StoreRelease(std::string&) {
    const int item = CBoxFreigabe->ItemIndex();
    if (release_.AbiWord) {
        if (item >= 0) Doc().CfgData.SchnittstAllg.FernzuFreigabeAbi = static_cast<std::uint32_t>(item);
    } else if (release_.AlwaysZero) {
        // Written whatever the combo box shows, even with nothing selected.
        Doc().CfgData.Geraet.FernzuFreigabe = 0;
    } else if (item >= 0) {
        Doc().CfgData.Geraet.FernzuFreigabe = static_cast<std::uint32_t>(item);
    }
    return true;
}

// A dir of 0 loads and any other value stores. A refused store does not undo what earlier rows
// have already written to the record.
void TFrame_FernzugaAllg::LoadStore(int dir) {
    if (dir == 0) {
        // The rows come first because AfterLoad then applies the mode and the destination rules to
        // them, and these need the loaded rights.
        for (int i = 0; i < 8; ++i)
            for (auto& path : Rows)
                if (TFrame_FernzugaRec* row = path[static_cast<std::size_t>(i)]) row->LoadStore(0);
        TCfgPage::LoadStore(0);
        return;
    }
    if (StoreLocked()) return;
    // The rows and the base class report a failure through this shared word. Without the reset an
    // error from an earlier store would end this one at its first row.
    Doc().StoreError = 0;
    // Goes by row number and then by path: row 0 of both paths, then row 1 of both. The error
    // shown is therefore the first in this order.
    for (int i = 0; i < 8; ++i)
        for (auto& path : Rows) {
            if (TFrame_FernzugaRec* row = path[static_cast<std::size_t>(i)];
                row != nullptr && Doc().StoreError == 0)
                row->LoadStore(1);
            // A refused address of an IP row: the page's own words are not written, no check runs.
            if (Doc().StoreError != 0) return;
        }
    // The page's own fields follow once the rows are through, and an error among them also keeps
    // the cross-check from running.
    TCfgPage::LoadStore(1);
    if (Doc().StoreError != 0) return;
    // CheckRows reads the record and not the controls, so it can only judge the new entries after
    // everything is stored. A null result means that no rule is broken.
    if (const char* fault = remote::CheckRows(Doc().CfgData)) {
        Refuse(Ctx().MsgAllgText(fault));
        return;
    }
    // Reached only by a store without fault, so a refused one does not touch the callback settings
    // of the routines.
    remote::ClearUnrequestedCallbacks(Doc().CfgData);
}

// The panels contain the rows and their headers, so they are switched in place of each control.
// The rows keep their own enabled states, which their exclusion rules manage.
void TFrame_FernzugaAllg::EnableControls(bool enable) {
    for (TControl* c : {static_cast<TControl*>(PanelWay[0]), static_cast<TControl*>(PanelWay[1]),
                        static_cast<TControl*>(CBoxFreigabe), static_cast<TControl*>(CBoxRemoteTime)})
        c->SetEnabled(enable);
}

// The page is returned already loaded, as its constructor ends with a load.
TCfgPage* MakeFernzugaAllgPage(TComponent* owner, const TPageArgs& args) {
    return new TFrame_FernzugaAllg(owner, args);
}
