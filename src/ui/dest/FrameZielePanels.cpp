// What a receiving-centre column offers for its path: the address panel that takes the place of
// the call numbers on IP paths, the IP parameter and test-call panels, the modem check, and the
// manual keys of encrypted destinations.
#include "ui/dest/FrameZiele.h"
#include "ui/dest/FrameZieleUtil.h"

#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "core/ZielPaths.h"
#include "core/ZielStoreCheck.h"
#include "core/ZielTexts.h"
#include "ui/crypto/FrameManuKey.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/MaskEdit.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/Widgetset.h"

#include <algorithm>

namespace {

using zielepage::IndexOf;
using zielepage::OneOf;

// Left edge and width of PanelIpPara without and with the key parts. Both pairs end at the same x
// (616 + 240 = 304 + 552 = 856), so the panel grows to the left; change left and width together to
// keep that edge.
constexpr int kNarrowLeft = 616;
constexpr int kNarrowWidth = 240;
constexpr int kWideLeft = 304;
constexpr int kWideWidth = 552;
/// The key parts' columns as designed: the number's edit, then tries and pause, each edit 36
/// px with 4 px between, inside a part that ends 6 px after the pause.
constexpr int kNumberLeft = 2;
// Smallest place of the tries column. It leaves the number's edit 146 - 4 - 2 = 140 px, puts the
// pause at 146 + 36 + 4 = 186 and the part's end at 186 + 36 + 6 = 228. FitKeyColumns moves the
// columns to the right when a heading needs more.
constexpr int kTriesLeft = 146;
constexpr int kShortEdit = 36;
constexpr int kColumnGap = 4;
/// Three spaces between two headings: closer, they read as one.
constexpr int kHeadingGap = 9;

} // namespace

// Decides by the entry's text, compared with the configured name of the IP path, not by its index.
// No selection (-1) gives false, and so does an empty name, which would otherwise match an empty
// text.
bool TFrame_Ziele::IsIpEntry(int c) const {
    const int e = CBoxWeg[c]->ItemIndex();
    return e >= 0 && e < 3 && !WegName[static_cast<std::size_t>(e)].empty() &&
           WegName[static_cast<std::size_t>(e)] == Ctx().Text("MainForm", "JQTYP_IP");
}

bool TFrame_Ziele::IsGprsEntry(int c) const {
    const int e = CBoxWeg[c]->ItemIndex();
    return e >= 0 && e < 3 && !WegName[static_cast<std::size_t>(e)].empty() &&
           WegName[static_cast<std::size_t>(e)] == Ctx().Text("MainForm", "JQTYP_GPRS");
}

// With `idFollows` false LabelID stays visible whatever `show` says. ButtonIpParaClick passes true
// when key parts are on show, so that heading then goes together with the number headings.
void TFrame_Ziele::ShowNumberLabels(bool show, bool idFollows) {
    for (TLabel* label : LabelNumber)
        label->SetVisible(show);
    LabelRufNr->SetVisible(show);
    LabelID->SetVisible(idFollows ? show : true);
}

// Gathers the needs of all columns first, because one button serves the whole page: a single
// column that needs the panel is enough. Both panels end up closed and the key frames freed, so a
// panel that was open has to be opened again after a change of path.
void TFrame_Ziele::UpdatePathControls() {
    const std::uint32_t dev = DevTyp();
    bool ipNeeded = false, testNeeded = false, anyVoq = false, aesOnIp = false;
    for (int c = 0; c < kCols; ++c) {
        const int t = ColumnTyp(c);
        const bool ip = IsIpEntry(c);
        const std::uint32_t k = ColumnKind(c);
        const bool kozd = ChBoxKozd[c]->Checked();
        if (t == ziele::TypAes && ip && dev != 9) aesOnIp = true;
        ipNeeded = ipNeeded || (t == ziele::TypAes && ip && dev != 9) ||
                   (Variant() > 1 && t == ziele::TypKij) || (ip && kozd && dev != 9) ||
                   ((dev == 8 || dev == 7) && k == 1) || (t == ziele::TypVoq && ip) || (dev == 9 && kozd) ||
                   (dev == 11 && k == 0 && kozd) ||
                   (t == ziele::TypAes && k == 0 && (dev == 11 || dev == 12)) || dev == 12;
        testNeeded = testNeeded || t == ziele::TypKij || (t == ziele::TypVoq && (ip || IsGprsEntry(c)));
        anyVoq = anyVoq || t == ziele::TypVoq;
    }
    // Up to here nothing has been changed on screen. On another tab the method ends without
    // touching the receiving centres' controls.
    if (ActiveTab() != ziele::TZielTab::Nsl) return;
    ShowNumberLabels(true, false);
    ButtonIpPara->SetVisible(ipNeeded);
    PanelIpPara->SetVisible(false);
    FreeManuKeyFrames();
    if (testNeeded) {
        // Shows the parameter button even where no column asked for it above. A lone TypVoq column
        // on GPRS, for example, can leave ipNeeded false but sets testNeeded and anyVoq, so both
        // buttons appear.
        if (anyVoq || aesOnIp) ButtonIpPara->SetVisible(true);
        ButtonIpTestPara->SetVisible(true);
    } else {
        ButtonIpTestPara->SetVisible(false);
    }
    PanelIpTestPara->SetVisible(false);
}

// Switches a column between the four number edits and the address panel over them. The tab stops
// have to follow the panel, or the keyboard would reach edits that are covered.
void TFrame_Ziele::UpdateTcpPanel(int c) {
    // With this option the address blocks are not used at all: SplitIpAddresses and
    // JoinIpAddresses leave on the same flag, and the number edits hold the text directly.
    if ((Doc().CfgKunde.OptFlags & kCfgOptDNSName) != 0) {
        PanelTcp[c]->SetVisible(false);
        return;
    }
    const std::uint32_t dev = DevTyp();
    if (!PanelTcp[c]->Visible())
        for (int n = 0; n < 4; ++n)
            EditRufNr[n][c]->TabStop = true;
    // Not being a dial path of an IP device is also true of devices without an address panel. The
    // list sorts those out, and they leave with the panel as it was.
    if (!ziele::IsDialPathOfIpDevice(dev, ColumnKind(c))) {
        if (!OneOf(dev, {2, 3, 5, 7, 8, 9, 11, 12})) return;
        for (int n = 0; n < 4; ++n)
            EditRufNr[n][c]->TabStop = false;
        PanelTcp[c]->SetVisible(true);
        return;
    }
    // Back on a dial path: the addresses typed are no call numbers.
    if (Ready() && PanelTcp[c]->Visible())
        for (int n = 0; n < 4; ++n) {
            // Reached only if the page is ready and the panel was still showing, so numbers put in
            // while the page is being filled survive. The panel must therefore be hidden after
            // this test, not before it.
            EditRufNr[n][c]->SetText("");
            EditRufNr[n][c]->TabStop = true;
        }
    PanelTcp[c]->SetVisible(false);
    // The 20 blocks are four addresses of five blocks each. They are emptied on each pass over a
    // dial path, ready or not, so that no old address comes back with the panel.
    for (int i = 0; i < 20; ++i)
        EditAdrBlk[i][c]->SetText("");
}

// Empties the column's four numbers, but only on the listed device types. Type 12 is missing here
// and in SetIpDefaults, although it does get the address panel.
void TFrame_Ziele::ClearNslNumbers(int c) {
    if (!OneOf(DevTyp(), {2, 3, 5, 7, 8, 9, 11})) return;
    for (int n = 0; n < 4; ++n)
        EditRufNr[n][c]->SetText("");
}

// Overwrites the column's poll, rerouting and automatic call fields without looking at what they
// hold, so calling it discards typed values.
void TFrame_Ziele::SetIpDefaults(int c) {
    if (!OneOf(DevTyp(), {2, 3, 5, 7, 8, 9, 11})) return;
    EditPollfre[c]->SetText("8");
    EditToleranz[c]->SetText("20");
    EditRouteTime[c]->SetText("0");
    EditRouteInt[c]->SetText("0");
    if (Variant() == 3) {
        // The record number, not the column, picks the special values of variant 3. With firstNsl_
        // = 0, column 0 gets 6 and 12, and column 1 gets 3 but keeps the 20 set above; in a window
        // starting at 2 neither case applies.
        const int r = firstNsl_ + c;
        if (r == 0) {
            EditPollfre[c]->SetText("6");
            EditToleranz[c]->SetText("12");
        }
        if (r == 1) EditPollfre[c]->SetText("3");
        MaskEditMaxVbTime[c]->SetText("45,00");
    }
    for (int k = 0; k < 4; ++k) {
        EditAutoSRufNr[k][c]->SetText("");
        EditTryTime[k][c]->SetText("10");
        EditTryDelay[k][c]->SetText("15");
    }
}

// Path type 3 counts only while the WAN setting TcpFct is 2, so this has to run again when that
// setting changes, not just after a new path is chosen.
void TFrame_Ziele::UpdateCheckModemControls() {
    const bool ipWan = Doc().CfgData.WegIP.TcpFct == 2;
    for (int c = 0; c < kCols; ++c) {
        const int e = CBoxWeg[c]->ItemIndex();
        const bool shown = Gf().IsWegTyp(7, e) || Gf().IsWegTyp(6, e) || (Gf().IsWegTyp(3, e) && ipWan);
        EditCheckModem[c]->SetVisible(shown);
        LabelCheckModem[c]->SetVisible(shown);
    }
}

// ---- Address panels ---------------------------------------------------------------------------

void TFrame_Ziele::SplitIpAddresses() {
    // Counterpart of JoinIpAddresses. Number n fills blocks n * 5 to n * 5 + 4, so the third
    // number (n = 2) goes to blocks 10 to 14. Both methods must use the same device list and block
    // order.
    const std::uint32_t dev = DevTyp();
    if ((Doc().CfgKunde.OptFlags & kCfgOptDNSName) != 0 || !OneOf(dev, {2, 3, 5, 7, 8, 9, 11, 12})) return;
    const TFillGuard quiet(Kit());
    for (int c = 0; c < kCols; ++c) {
        if (!ziele::IsDataPath(dev, ColumnKind(c))) continue;
        for (int n = 0; n < 4; ++n) {
            const auto blocks = ziele::SplitIpText(EditRufNr[n][c]->Text());
            for (int b = 0; b < 5; ++b)
                EditAdrBlk[n * 5 + b][c]->SetText(blocks[static_cast<std::size_t>(b)]);
        }
    }
}

void TFrame_Ziele::JoinIpAddresses() {
    // Reset before the early return, so that no index from an earlier run is left over. A bad
    // address stores c * 4 + n: column 1, number 2 gives 6. With several bad ones the last is
    // kept, and -1 means none was found.
    IpInvalidIndex = -1;
    const std::uint32_t dev = DevTyp();
    if ((Doc().CfgKunde.OptFlags & kCfgOptDNSName) != 0 || !OneOf(dev, {2, 3, 5, 7, 8, 9, 11, 12})) return;
    for (int c = 0; c < kCols; ++c) {
        // A column without a name is skipped whole: its number edits keep their text and its
        // blocks are not checked.
        if (!ziele::IsDataPath(dev, ColumnKind(c)) || EditNslBez[c]->Text().empty()) continue;
        for (int n = 0; n < 4; ++n) {
            std::array<std::string, 5> blocks;
            for (int b = 0; b < 5; ++b)
                blocks[static_cast<std::size_t>(b)] = EditAdrBlk[n * 5 + b][c]->Text();
            // Five empty blocks mean no address, which is a valid entry. Without this case they
            // would go to JoinIpBlocks like a typed address.
            if (ziele::AllEmpty(blocks)) {
                EditRufNr[n][c]->SetText("");
                continue;
            }
            // An address that is none keeps the number edit as it was and is named by the check.
            if (const auto text = ziele::JoinIpBlocks(blocks))
                EditRufNr[n][c]->SetText(*text);
            else
                IpInvalidIndex = c * 4 + n;
        }
    }
}

// ---- The IP parameter panel -------------------------------------------------------------------

void TFrame_Ziele::Label33Click(TObject*) {
    ShowNumberLabels(true, false);
    PanelIpPara->SetVisible(false);
    FreeManuKeyFrames();
}

// Acts as a switch: a second click closes the panel. Opening builds the contents anew: hide
// everything, show what each column's type, path, substitute and check box call for, then fit the
// panel's size to the result.
void TFrame_Ziele::ButtonIpParaClick(TObject*) {
    if (PanelIpPara->Visible()) {
        Label33Click(nullptr);
        return;
    }
    const std::uint32_t dev = DevTyp();
    const bool wide = Variant() > 1;
    bool dev9 = false;
    int count = 0;
    PanelIpTestPara->SetVisible(false);
    LabelIpPara->SetVisible(false);
    for (TControl* c :
         std::initializer_list<TControl*>{LAutoSRufNr, LAutoSTryTime, LAutoSTryDelay, CoBoxKeyTyp})
        c->SetVisible(false);
    for (int c = 0; c < kCols; ++c) {
        // The column loop further down only shows controls. Whatever is missing from this list
        // would stay visible from the previous opening.
        for (TControl* x : std::initializer_list<TControl*>{
                 PanelIP[c], PanelAutoS[c], EditRouteTime[c], EditRouteInt[c], LabelRouteTime[c],
                 LabelRouteInt[c], EditPollfre[c], EditToleranz[c], LabelPollfre[c], LabelToleranz[c],
                 MaskEditMaxVbTime[c], ChBoxPollChk[c], ChBoxPollReq[c], EditPollReqIntv[c],
                 LabelPollReqIntv[c]})
            x->SetVisible(false);
        // Captions and places as designed; a substitute or variant 3 changes them below.
        LabelPollfre[c]->SetCaption(Text("LabelPollfre"));
        LabelToleranz[c]->SetCaption(Text("LabelToleranz"));
        LabelPollfre[c]->SetTop(52);
        LabelToleranz[c]->SetTop(76);
        EditPollfre[c]->SetTop(49);
        MaskEditMaxVbTime[c]->SetTop(73);
    }
    const auto showAll = [](std::initializer_list<TControl*> controls) {
        for (TControl* x : controls)
            x->SetVisible(true);
    };
    const auto qijCaptions = [this](int c) {
        LabelPollfre[c]->SetCaption(Text("QIJ_Verzögerung"));
        LabelToleranz[c]->SetCaption(Text("QIJ_VbTimer"));
    };
    for (int c = 0; c < kCols; ++c) {
        const int t = ColumnTyp(c);
        const bool ip = ziele::IsDataPath(dev, ColumnKind(c));
        const bool kozd = ChBoxKozd[c]->Checked();
        const bool subst = CBoxEr[c]->ItemIndex() > 0;
        const bool keyed = t == ziele::TypAes || t == ziele::TypVoq || t == ziele::TypKij;
        const bool params = keyed && dev != 9;
        // Stays set for the columns after this one and later locks the key type for the whole
        // panel.
        if (keyed && dev == 9) dev9 = true;
        if (Variant() == 3) {
            if (firstNsl_ == 0 && c == 0)
                showAll({EditRouteTime[0], EditRouteInt[0], LabelRouteTime[0], LabelRouteInt[0],
                         LabelPollfre[0], LabelToleranz[0], EditPollfre[0], EditToleranz[0]});
            if (firstNsl_ == 0 && c == 1) {
                qijCaptions(1);
                showAll({EditPollfre[1], MaskEditMaxVbTime[1], LabelPollfre[1], LabelToleranz[1]});
            }
        }
        if (subst) {
            qijCaptions(c);
            showAll(
                {MaskEditMaxVbTime[c], LabelPollfre[c], LabelToleranz[c], EditPollfre[c], EditToleranz[c]});
        }
        // A keyed column satisfies the first bracket on any device, since type 9 has just set
        // dev9. What decides is the data path and the type: TypKij gets a key part only when
        // Variant() is above 1.
        if ((params || dev9) && ip &&
            (t == ziele::TypVoq || t == ziele::TypAes || (t == ziele::TypKij && wide))) {
            PanelAutoS[c]->SetVisible(true);
            ++count;
        }
        // A substitute takes precedence: with one chosen, the check box no longer brings up the
        // rerouting rows.
        if (kozd && !subst) {
            LabelIpPara->SetVisible(true);
            showAll({EditRouteTime[c], EditRouteInt[c], LabelRouteTime[c], LabelRouteInt[c]});
        }
        if (ip && t == ziele::TypKij)
            showAll({LabelPollfre[c], LabelToleranz[c], EditPollfre[c], EditToleranz[c]});
        if ((Doc().CfgKunde.OptFlags & kCfgOptPollBeiIpVerb) != 0 && ip &&
            (t == ziele::TypAes || t == ziele::TypVdsIp) && Variant() != 3) {
            showAll({ChBoxPollChk[c], ChBoxPollReq[c], EditPollReqIntv[c], LabelPollReqIntv[c]});
            if (subst) {
                // The rerouting rows are empty with a substitute: the poll rows take their place.
                LabelPollfre[c]->SetTop(EditRouteTime[0]->Top() + 4);
                LabelToleranz[c]->SetTop(EditRouteInt[0]->Top() + 4);
                EditPollfre[c]->SetTop(EditRouteTime[0]->Top());
                MaskEditMaxVbTime[c]->SetTop(EditRouteInt[0]->Top());
            }
        }
        // A part shows whenever something in it does.
        for (TControl* x : std::initializer_list<TControl*>{EditRouteTime[c], EditPollfre[c], EditToleranz[c],
                                                            MaskEditMaxVbTime[c], ChBoxPollChk[c]})
            if (x->Visible()) PanelIP[c]->SetVisible(true);
    }
    // dev9 is enough for the wide form, even when no column has a visible key part because none is
    // on a data path.
    if (count > 0 || dev9) {
        showAll({LAutoSRufNr, LAutoSTryTime, LAutoSTryDelay, CoBoxKeyTyp});
        FitKeyColumns();
        PanelIpPara->SetBounds(kWideLeft, PanelIpPara->Top(), kWideWidth, PanelIpPara->Height());
        if (Gf().HasZielIpAddress()) {
            CoBoxKeyTyp->SetItemIndex(1);
            CoBoxKeyTyp->SetEnabled(true);
        }
        // Comes after the HasZielIpAddress case on purpose: if both apply, manual keys stay
        // selected and the choice stays locked.
        if (dev9) {
            CoBoxKeyTyp->SetItemIndex(1);
            CoBoxKeyTyp->SetEnabled(false);
        }
        // Called directly so that the frames are made even if the selection did not change. It
        // looks at which PanelAutoS are visible, so the column loop must be finished by now.
        CoBoxKeyTypChange(nullptr);
    } else {
        PanelIpPara->SetBounds(kNarrowLeft, PanelIpPara->Top(), kNarrowWidth, PanelIpPara->Height());
    }
    Label33->SetLeft(PanelIpPara->Width() - 16);
    ShowNumberLabels(false, count > 0);
    PanelIpPara->SetVisible(true);
}

// ---- Test calls and keys ---------------------------------------------------------------------

void TFrame_Ziele::ButtonIpTestParaClick(TObject*) {
    if (PanelIpTestPara->Visible()) {
        ShowNumberLabels(true, false);
        PanelIpTestPara->SetVisible(false);
        return;
    }
    ShowNumberLabels(false, false);
    PanelIpPara->SetVisible(false);
    FreeManuKeyFrames();
    PanelIpTestPara->SetVisible(true);
    for (int c = 0; c < kCols; ++c) {
        const int t = ColumnTyp(c);
        // The same condition as testNeeded in UpdatePathControls. Keep the two alike, or the
        // button could open a panel without any parts.
        PanelIPTest[c]->SetVisible(t == ziele::TypKij ||
                                   (t == ziele::TypVoq && (IsIpEntry(c) || IsGprsEntry(c))));
    }
}

// Index 1 stands for manual keys and puts a key frame over each visible key part; another index
// removes the frames. The headings for tries and pause do not fit the frames and are hidden along
// with the parts they cover.
void TFrame_Ziele::CoBoxKeyTypChange(TObject*) {
    if (CoBoxKeyTyp->ItemIndex() != 1) {
        // Away from manual keys: the frames empty their keys before they write them back.
        for (TFrame_ManuKey*& frame : ManuKey) {
            if (frame == nullptr) continue;
            frame->ClearKeys();
            delete frame;
            frame = nullptr;
        }
        LAutoSTryTime->SetVisible(true);
        LAutoSTryDelay->SetVisible(true);
        return;
    }
    LAutoSTryTime->SetVisible(false);
    LAutoSTryDelay->SetVisible(false);
    TPageArgs args = pages::DefaultArgs();
    args.Doc = &Doc();
    args.Ctx = &Ctx();
    args.GlobalFkt = &Gf();
    for (int c = 0; c < kCols; ++c) {
        if (!PanelAutoS[c]->Visible()) continue;
        // An existing frame is kept and merely placed again, so a repeated call does not discard
        // keys being typed. A new one is bound to record firstNsl_ + c, which is why frames must
        // not outlive a change of window.
        if (ManuKey[c] == nullptr)
            ManuKey[c] = new TFrame_ManuKey(this, ColumnTyp(c) == ziele::TypAes ? 1 : 0, firstNsl_ + c, args);
        TFrame_ManuKey* frame = ManuKey[c];
        frame->SetName("ManuKey" + std::to_string(c + 1));
        frame->SetParent(PanelIpPara);
        frame->SetBounds(PanelAutoS[c]->Left(), PanelAutoS[c]->Top(), frame->Width(), frame->Height());
        frame->SetVisible(true);
    }
}

// Works out the columns from the heading widths. With no indent, a 160 px number heading gives
// tries = 2 + 160 + 9 = 171, and a 50 px tries heading gives a width of 50 + 9 - 4 = 55. The pause
// then starts at 171 + 55 + 4 = 230 and the part is at least 272 px wide. LAutoSRufNr itself is
// not moved, so repeated calls find the same indent.
void TFrame_Ziele::FitKeyColumns() {
    // Each heading stands over its column; a column is as wide as its heading's text, so that
    // no heading runs under the next.
    const int labelIndent = LAutoSRufNr->Left() - PanelAutoS[0]->Left() - kNumberLeft;
    const auto need = [](const TLabel* l) { return ShownTextWidth(*l, l->Caption()); };
    const int tries = std::max(kTriesLeft, kNumberLeft + labelIndent + need(LAutoSRufNr) + kHeadingGap);
    const int triesWidth = std::max(kShortEdit, need(LAutoSTryTime) + kHeadingGap - kColumnGap);
    const int pause = tries + triesWidth + kColumnGap;
    for (int c = 0; c < kCols; ++c) {
        // The width can grow but not shrink: a part already wider than needed keeps its size.
        PanelAutoS[c]->SetWidth(std::max(PanelAutoS[c]->Width(), pause + kShortEdit + 6));
        for (int k = 0; k < 4; ++k) {
            EditAutoSRufNr[k][c]->SetWidth(tries - kColumnGap - kNumberLeft);
            EditTryTime[k][c]->SetLeft(tries);
            // The call time shares the place of the tries, so both edits have to move together.
            EditVbTime[k][c]->SetLeft(tries);
            EditTryDelay[k][c]->SetLeft(pause);
        }
    }
    LAutoSTryTime->SetLeft(PanelAutoS[0]->Left() + tries);
    LAutoSTryDelay->SetLeft(PanelAutoS[0]->Left() + pause);
}

// Deletes the frames without ClearKeys, unlike the change away from manual keys, so closing the
// panel does not empty the keys. The pointers must become null because CoBoxKeyTypChange tests
// them to decide whether to make a frame.
void TFrame_Ziele::FreeManuKeyFrames() {
    for (TFrame_ManuKey*& frame : ManuKey) {
        delete frame;
        frame = nullptr;
    }
}
