// The helpdesk tree's pages: a selected node shows its module's rows (which line and port rows,
// port buttons and LEDs, the simulation and the firmware button), and the line panel fills
// them from the device's state tables. The rules that need no window are in core/HelpdeskPages.
#include "core/CfgDocument.h"
#include "core/Globalfkt.h"
#include "core/HelpdeskPages.h"
#include "core/ProgramContext.h"
#include "ui/core/FormErrorMsgTxt.h"
#include "ui/helpdesk/FrameHlpDsk.h"
#include "ui/helpdesk/FrameHlpDskWart.h"
#include "ui/helpdesk/HelpdeskHost.h"
#include "vcl/Button.h"
#include "vcl/GroupBox.h"
#include "vcl/Image.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/RichEdit.h"
#include "vcl/TreeView.h"

#include <algorithm>

namespace {

// Without a Gf() object each function counts as missing, so callers need no null check of their
// own.
bool Has(const THelpdeskHost& m, int function) {
    return m.Gf() != nullptr && m.Gf()->HasSchnittstFunction(function);
}

bool AnyPanelFunction(const THelpdeskHost& m) {
    for (int f : {3, 4, 8, 6, 5, 13})
        if (Has(m, f)) return true;
    return false;
}

} // namespace

// Works in layers: first it undoes what the last node's page hid or showed, then it applies the
// look from PageLookOf, lets ShowLinePanel fill the rows, and hides exceptions last. The order
// matters, since ShowLinePanel reads the visibility of ButtonVirt1 and ButtonSim as well as
// TreeNodeKind and SimLineLimit set here.
void TFrame_HlpDsk::ShowTreeNodePage(const std::string& nodeText, int nodeIndex, int groupIndex) {
    const TTreeNode* selected = host_.HelpdeskTree() != nullptr ? host_.HelpdeskTree()->Selected() : nullptr;
    // The module slot comes from the text of the selected node, not from nodeText. It is -1 with
    // no tree or no selection, so slotValid has to be tested before slot is used as an index.
    const int slot = selected != nullptr ? hdpage::SlotOfNode(selected->Text()) : -1;
    const bool slotValid = slot >= 0 && slot < 16;

    for (TControl* c :
         std::initializer_list<TControl*>{PanelLineLed16, PanelPort9_10, ButtonSim, ButtonJEZUpload,
                                          LabelJEZVers, ButtonVirt1, ButtonVirt2})
        c->SetVisible(false);
    if (host_.Doc().CfgKunde.OptBereich != 0) {
        LineAreaLabel[0]->SetVisible(true);
        LineAreaLabel[1]->SetVisible(true);
    }
    // The page shown before may have hidden the first two lines, so they are brought back before
    // the new look is applied.
    for (int i = 0; i < 2; ++i)
        for (TControl* c : std::initializer_list<TControl*>{LineNoLabel[i], LineLed[i], LineTxtLabel[i]})
            c->SetVisible(true);
    GroupBoxLine->SetVisible(true);
    PanelLineLed2_8->SetHeight(122);
    PortTxtLabel[0]->SetVisible(true);
    PortTxtLabel[1]->SetVisible(true);

    const bool present = slotValid && host_.Doc().CfgData.Modul[slot].SuML != 0;
    const hdpage::PageLook look =
        hdpage::PageLookOf(nodeText, host_.Ctx().TreeNodeText, GmaVariant, present, LiFktOption != 0);
    // A look without a kind or a limit leaves the previous node's value standing.
    if (look.kindSet) TreeNodeKind = look.kind;
    if (look.simLineLimit >= 0) SimLineLimit = look.simLineLimit;
    if (look.simButton) {
        ButtonSim->SetVisible(true);
        // Shown but disabled; ShowLinePanel enables it once it has found a line that can be
        // simulated.
        ButtonSim->SetEnabled(false);
    }
    if (look.line16) PanelLineLed16->SetVisible(true);
    if (look.port9_10) PanelPort9_10->SetVisible(true);
    if (look.virtButtons) {
        ButtonVirt1->SetVisible(true);
        ButtonVirt2->SetVisible(true);
    }
    if (look.hideBlockCaption) LabelBlocken->SetVisible(false);
    if (look.hidePortText2) PortTxtLabel[1]->SetVisible(false);
    PanelLineLed2_8->SetHeight(look.lineLed2_8Height);
    if (look.lineLed9_15Height >= 0) PanelLineLed9_15->SetHeight(look.lineLed9_15Height);
    if (look.hideLines1And2)
        for (int i = 0; i < 2; ++i)
            for (TControl* c : std::initializer_list<TControl*>{LineNoLabel[i], LineLed[i], LineTxtLabel[i],
                                                                LineAreaLabel[i]})
                c->SetVisible(false);
    if (look.firmwareKind != 0) {
        static constexpr struct {
            int kind;
            const char *caption, *label;
        } kFirmware[] = {{39, "ButtonJEZUpload", "TxtJEZFimware"},
                         {45, "ButtonJIZUpload", "TxtJIZFimware"},
                         {43, "ButtonJUQUpload", "TxtJUQFimware"},
                         {46, "ButtonJEQUpload", "TxtJEQFimware"},
                         {47, "ButtonJEQUpload", "TxtJEQFimware"}};
        for (const auto& f : kFirmware) {
            if (f.kind != look.firmwareKind) continue;
            ButtonJEZUpload->SetCaption(host_.Ctx().Text("HlpDsk", f.caption));
            ButtonJEZUpload->SetVisible(true);
            LabelJEZVers->SetVisible(true);
            const int state = slotValid ? ModulState[slot] : -1;
            // The version is shown only if the module's state is one of the two the look names. In
            // another state, or without a valid slot, the label reads "---".
            const bool known = state == look.firmwareState || state == look.firmwareState2;
            const std::string version =
                known ? hdpage::ModuleVersionText(ModulVers1[slot], ModulVers3[slot]) : std::string("---");
            LabelJEZVers->SetCaption(
                Global_Fkt::ReplacePlaceholder(host_.Ctx().Text("HlpDsk", f.label), "%1", version));
            // Placed after the caption is set, because Width depends on the new text. The label's
            // right edge then lies 10 pixels left of the button.
            LabelJEZVers->SetLeft(ButtonJEZUpload->Left() - LabelJEZVers->Width() - 10);
        }
    }

    // The masks: the eight row panels, the first four port buttons and the first two port LEDs.
    TPanel* const panels[8] = {PanelPortLed5_8, PanelPortLed4,   PanelPortLed3,  PanelLineLed9_15,
                               PanelLineLed2_8, PanelLineBu9_15, PanelLineBu3_8, PanelLineBu1_2};
    // Bit b stands for panels[b], so the array's order is part of the mask's meaning. A mask of
    // 0x81 shows PanelPortLed5_8 (bit 0) and PanelLineBu1_2 (bit 7) and hides the other six.
    for (int b = 0; b < 8; ++b)
        panels[b]->SetVisible((look.panels >> b & 1) != 0);
    for (int b = 0; b < 4; ++b)
        PortButton[b]->SetVisible((look.portButtons >> b & 1) != 0);
    for (int b = 0; b < 2; ++b)
        PortLed[b]->SetVisible((look.portLeds >> b & 1) != 0);

    // The virtual lines come in two banks of 16: the offset is 0 for bank 1 and 16 for the other.
    // On a page without the bank buttons it is 0.
    ShowLinePanel(nodeIndex, ButtonVirt1->Visible() && VirtBank != 1 ? 16 : 0, groupIndex);
    if (host_.HelpdeskTree() != nullptr) host_.HelpdeskTree()->FullExpand();
    // Must follow the masks above, which may have made the first two port buttons and LEDs visible
    // again.
    if ((slotValid && host_.Doc().CfgData.Modul[slot].Typ == 18) || (GmaVariant == 26 && slot == 1))
        for (int i = 0; i < 2; ++i)
            for (TControl* c : std::initializer_list<TControl*>{LineNoLabel[i], LineLed[i], LineTxtLabel[i],
                                                                PortButton[i], PortTxtLabel[i], PortLed[i]})
                c->SetVisible(false);
    // A node without a module slot counts as module 0 in the comparison and for the test page.
    const int module = slotValid ? slot : 0;
    if (WartFrame != nullptr && (TreeNodeKind != WartFrame->CurNodeKind || module != WartFrame->CurModulNr)) {
        // The maintenance test page follows the tree to another node's group; the device's
        // reports, which show the same page again, leave its choice alone.
        WartFrame->SelRowNr = "0";
        WartFrame->SelRowText.clear();
        WartFrame->ShowRows(TreeNodeKind, module, WartFrame->DestKind);
    }
    // Comes last, so that the alarm box layout has the final word over what was shown or hidden
    // above.
    if (host_.Ctx().AlarmBox != 0) ApplyAlarmBoxLayout();
}

// Fills the line, port and area rows from the state tables in Io. It finds the node's first line
// and port, keeps them in FirstLine and FirstPort for EnableGroupButtons, and sets texts, LEDs and
// buttons row by row.
void TFrame_HlpDsk::ShowLinePanel(int nodeIndex, int virtOffset, int groupIndex) {
    const int version = FwVersionNumber();
    if (version >= 700 && version <= 710) {
        // This firmware does not work with the helpdesk: the user reads why while the view is
        // left (once; the device's reports that follow change nothing).
        if (FirmwareRefused == 0) {
            // Set before the view is left, so that a further call on the way out opens no second
            // window.
            FirmwareRefused = 1;
            auto* w = new TFormErrorMsgTxt(this, Handle(), host_.Ctx());
            w->RichEditMsg->Lines().Add(ErrorText[10]);
            w->OnClosed = [this] { host_.MessageOpen() = 0; };
            host_.MessageOpen() = 1;
            host_.Window().SetEnabled(false);
            w->Show();
            ButtonAbbruchClick(nullptr);
        }
        return;
    }
    // The root has index 0, so the groups start at node 1, or at node 2 if the virtual node is
    // there. Node 3 is group 2 without the virtual node and group 1 with it.
    int g = nodeIndex - 1;
    if (Io.virtPresent) --g;
    LineSimPossible = 0;
    const bool paged = host_.Doc().CfgData.Geraet.GrpTyp == 2;
    const auto has = [this](int f) { return Has(host_, f); };
    // The limits keep the rows inside the tables: 240 + 15 is 255, the last of 256 lines, and 142
    // + 9 is port 151. Without them a negative or too large group would lead to a wrong index.
    FirstLine = std::clamp(hdpage::FirstLine(g, ModLineCount, GmaVariant, has, paged, groupIndex), 0, 240);
    FirstPort = std::clamp(hdpage::FirstPort(g, ModPortCount, GmaVariant, has, paged, groupIndex), 0, 142);
    const bool virtualPage = Io.virtPresent && VirtNodeAdded != 0 && ButtonVirt1->Visible();
    // The caption of ButtonTrennen tells whether a session is open: it offers TxtTrennen while
    // connected.
    const bool connected = ButtonTrennen->Caption() == TxtTrennen;
    // Chooses the blocking rule used below: by area for older firmware or if BlockSingleLines is
    // set, otherwise line by line.
    const bool perArea = version < BlockMapVersion || BlockSingleLines != 0;
    const bool anyPanel = AnyPanelFunction(host_);

    for (int k = 0; k < 16; ++k) {
        const auto L = static_cast<std::size_t>(FirstLine + k);
        const auto V = static_cast<std::size_t>(virtOffset + k);
        if (virtualPage) {
            LineTxtLabel[k]->SetCaption("");
            // A negative area means that it is not known, and the field stays empty.
            LineAreaLabel[k]->SetCaption(Io.virtArea[V] < 0 ? std::string() : std::to_string(Io.virtArea[V]));
        } else {
            LineTxtLabel[k]->SetCaption(LineName[L]);
            LineAreaLabel[k]->SetCaption(Io.lineArea[L] < 0 ? std::string() : std::to_string(Io.lineArea[L]));
        }
        // The sixteenth row has no entry in LineBlockButton. Its button is ButtonBL16, and that is
        // used only with one of the panel functions; otherwise the row has no button to set.
        TButton* block = k < 15 ? LineBlockButton[k] : anyPanel ? ButtonBL16 : nullptr;
        if (block != nullptr) {
            bool enabled;
            if (perArea) {
                // Whether a line can be blocked at all is looked at only from BlockMapVersion on.
                // Older firmware goes straight to the area rule.
                if (Io.lineBlockable[L] == 0 && version >= BlockMapVersion) {
                    enabled = false;
                } else {
                    // A line whose area is not known yet counts as one of an area without a
                    // blocked line.
                    const int a = Io.lineArea[L];
                    const bool areaBlocked =
                        a >= 0 && Io.areaBlockedLine[static_cast<std::size_t>(a)] != 0xFF;
                    enabled =
                        areaBlocked ? Io.lineBlocked[L] != 0 : !LineName[L].empty() || Io.lineBlocked[L] != 0;
                }
            } else {
                enabled = !LineName[L].empty() && Io.lineBlockable[L] != 0;
            }
            block->SetEnabled(enabled);
        }
        // Two conditions are collected here: a configured line in any row may enable the button,
        // but LineSimPossible is set only within the first SimLineLimit rows. If it stays 0, the
        // button is disabled again after the loop.
        if (Io.lineKonfig[L] == 1 && !ButtonVirt1->Visible()) {
            if (k < SimLineLimit) LineSimPossible = 1;
            if (ButtonSim->Visible() && connected && SimBlockedByTree == 0) ButtonSim->SetEnabled(true);
        }
        int picture = hdreport::kLedGrey;
        if (!ButtonVirt1->Visible() && Io.lineKonfig[L] == 1)
            picture = hdreport::LineLed(Io, L, version);
        else if (ButtonVirt1->Visible() && Io.virtKonfig[V] == 1)
            picture = Io.virtRest[V] == 1 ? hdreport::kLedGreen : hdreport::kLedRed;
        // With an alarm box the LEDs of this page are not painted here, yet the test page's line
        // is refreshed all the same.
        if (host_.Ctx().AlarmBox == 0) SetLed(LineLed[k], picture);
        RefreshWartLineLed(k);
    }
    // Decides after the loop. For the kinds listed, the result from the loop is replaced: the
    // module's own bit in SimLockBits counts too, bit 3 for group 3. For other kinds the loop's
    // result stands.
    if (LineSimPossible == 0) {
        ButtonSim->SetEnabled(false);
    } else if (TreeNodeKind == 27 || TreeNodeKind == 30 || TreeNodeKind == 31 || TreeNodeKind == 39 ||
               TreeNodeKind == 45) {
        ButtonSim->SetEnabled(!((g >= 0 && g < 16 && (SimLockBits >> g & 1) != 0) || SimBlockedByTree != 0));
    }

    // Ports; in group 0 rows 4 and 3 show the device's own two outputs.
    const int rowA = paged && groupIndex == 0 ? 8 : 3, rowB = paged && groupIndex == 0 ? 9 : 2;
    for (int i = 0; i < 10; ++i) {
        const auto P = static_cast<std::size_t>(FirstPort + i);
        // On a paged device the two outputs of group index 0 sit in rows 9 and 10 instead, which
        // are indexes 8 and 9.
        if (g == 0 && (i == rowA || i == rowB)) {
            const bool a = i == rowA;
            PortTxtLabel[i]->SetCaption(PortLedText[a ? 0 : 1]);
            SetLed(PortLed[i], (a ? Io.devOutA : Io.devOutB) == 1 ? hdreport::kLedGreen : hdreport::kLedRed);
            PortInvLabel[i]->SetVisible((a ? Io.devOutAInv : Io.devOutBInv) != 0);
        } else {
            PortTxtLabel[i]->SetCaption(PortName[P]);
            SetLed(PortLed[i], hdreport::PortLed(Io, P));
            PortInvLabel[i]->SetVisible(Io.portInverted[P] != 0);
        }
        // Without a session the buttons keep the state they have.
        if (connected) PortButton[i]->SetEnabled(Io.portSwitchable[P] != 0);
    }

    // Areas.
    for (std::size_t a = 0; a < 16; ++a) {
        const hdpage::AreaLook look = hdpage::AreaLookOf(Io.areaArmed[a] != 0, Io.areaReady[a] != 0,
                                                         Io.areaUsed[a] != 0, Io.areaActive[a] != 0);
        SetLed(AreaLed[a], look.led);
        AreaButton[a]->SetEnabled(look.armEnabled);
        // These labels are only made visible here and not hidden again; their texts are kept up to
        // date in either case.
        if (version >= 400 && perArea) {
            AreaLineLabel[a]->SetVisible(true);
            AreaAddrLabel[a]->SetVisible(true);
        }
        const std::uint32_t blocked = Io.areaBlockedLine[a];
        AreaLineLabel[a]->SetCaption(blocked == 0xFF ? "---" : std::to_string(blocked));
        // The line number is turned into a module address with the line counts, so ModLineCount
        // must match the loaded configuration. 0xFF has no address and shows dashes.
        AreaAddrLabel[a]->SetCaption(
            blocked == 0xFF ? "---" : hdpage::GerAdrText(ModLineCount, static_cast<int>(blocked)));
        AreaUnblockButton[a]->SetEnabled(blocked != 0xFF);
    }

    // Row numbers and the block buttons' captions.
    const bool continuous = host_.Doc().CfgData.SchnittstAllg.Uebertragung != 0;
    for (int k = 0; k < 16; ++k) {
        const int base = virtualPage ? virtOffset : FirstLine;
        LineNoLabel[k]->SetCaption(std::to_string(continuous ? base + k + 1 : k + 1));
        if (k < 15) LineBlockButton[k]->SetCaption(LineNoLabel[k]->Caption());
    }
    ShowRemoteCfgLed();
    // The page of a node chosen after the session ended shows the states, not the commands.
    HoldCommandsWithoutSession();
}

// Switches the buttons as a whole, without looking at the state tables. ShowLinePanel or
// EnableGroupButtons then sets them line by line and port by port.
void TFrame_HlpDsk::EnableLinePortButtons(bool enable) {
    for (TButton* b : LineBlockButton)
        b->SetEnabled(enable);
    for (TButton* b : PortButton)
        b->SetEnabled(enable);
    ButtonBL16->SetEnabled(enable);
    GroupBoxPorts->SetEnabled(enable);
    // The firmware button is touched only while no session is open, that is, while ButtonTrennen
    // offers TxtVerb.
    if (ButtonTrennen->Caption() == TxtVerb) ButtonJEZUpload->SetEnabled(enable);
    ButtonSim->SetEnabled(SimBlockedByTree == 0 && enable);
    if (!enable) ResetStatusLeds(24);
    if (WartFrame != nullptr) WartFrame->UpdateStartButton(enable);
    HoldCommandsWithoutSession();
}

// Works on the group shown last, through FirstLine and FirstPort, so ShowLinePanel must have run
// before. Disabling takes effect at once, while ports are enabled only in a session and only if
// they can be switched.
void TFrame_HlpDsk::EnableGroupButtons(bool enable) {
    const bool connected = ButtonTrennen->Caption() == TxtTrennen;
    for (int i = 0; i < 10; ++i) {
        if (!enable)
            PortButton[i]->SetEnabled(false);
        else if (connected)
            PortButton[i]->SetEnabled(Io.portSwitchable[static_cast<std::size_t>(FirstPort + i)] != 0);
    }
    for (int i = 0; i < 15; ++i)
        LineBlockButton[i]->SetEnabled(enable && Io.lineKonfig[static_cast<std::size_t>(FirstLine + i)] != 0);
    HoldCommandsWithoutSession();
}

// The result 0 stands for the root as well as for no selection or no tree, so callers cannot tell
// these apart.
int TFrame_HlpDsk::SelectedNodeIndex() const {
    const TTreeNode* n = host_.HelpdeskTree() != nullptr ? host_.HelpdeskTree()->Selected() : nullptr;
    return n != nullptr ? n->AbsoluteIndex() : 0;
}

// Paints the node pictures in two passes: first each module's own state, then the state of its
// lines. The second pass reads the pictures of the first, so the order must stay. Nothing happens
// before the first device status or for a kind other than 3.
void TFrame_HlpDsk::ShowTreeNodeStates(int kind) {
    TTreeView* tree = host_.HelpdeskTree();
    if (GerStatusSeen == 0 || kind != 3 || tree == nullptr) return;
    TTreeNodes& nodes = tree->Items();
    // Both pictures are set, because a tree view shows SelectedIndex for the selected node; with
    // one alone the state would change on selection. An index outside the tree is ignored.
    auto paint = [&nodes](int index, int image) {
        if (TTreeNode* n = index >= 0 && index < nodes.Count() ? nodes[index] : nullptr) {
            n->SetImageIndex(image);
            n->SetSelectedIndex(image);
        }
    };
    auto imageOf = [&nodes](int index) {
        const TTreeNode* n = index >= 0 && index < nodes.Count() ? nodes[index] : nullptr;
        return n != nullptr ? n->ImageIndex() : -1;
    };
    const int v = VirtNodeAdded != 0 && Io.virtPresent ? 1 : 0;
    paint(0, 0);
    const std::uint32_t group = host_.Doc().CfgData.Geraet.GrpTyp;
    int c = 1;
    for (int s = 0; s < 16; ++s) {
        // Here sixteen nodes get the same picture, whatever modules are configured.
        if (group == 2 || group == 4) {
            paint(c++, 2);
            continue;
        }
        const std::uint32_t type = host_.Doc().CfgData.Modul[s].Typ & 0xFF;
        // c advances only for slots that have a node. Slot 0 has one even with type 0, while other
        // empty slots and type 17 are passed over. With slot 1 empty, slot 2 is therefore node 2,
        // or 3 behind the virtual node.
        if (type == 0 && s != 0) continue;
        if (type == 17) continue;
        // The later tests win: a simulation lock covers a switched-off module, which covers an
        // interface fault.
        int image = (PanelIfFaults >> s & 1) != 0 ? 5 : 2;
        if ((ModulOffBits >> s & 1) != 0) image = 1;
        if ((SimLockBits >> s & 1) != 0) image = 3;
        paint(v + c, image);
        ++c;
    }
    if (v == 1) {
        bool red = false;
        for (std::size_t i = 0; i < 32; ++i)
            if (Io.virtKonfig[i] == 1 && Io.virtRest[i] != 1) red = true;
        paint(1, red ? 3 : 2);
    }
    // Line groups: red while a line of the module's group is triggered or sabotaged (and
    // neither blocked nor of a line function that stands apart).
    int cum = 0;
    for (int j = 0; j < 18; ++j) {
        const int next = cum + static_cast<int>(ModLineCount[j + 1]);
        if (next == 0 && GmaVariant != 26 && GmaVariant != 1 && GmaVariant != 3) {
            cum = next;
            continue;
        }
        bool red = false;
        for (int n = cum; n < next && n < 256; ++n) {
            const auto L = static_cast<std::size_t>(n);
            if (Io.lineKonfig[L] == 1 && (Io.lineRest[L] != 1 || Io.lineSabo[L] == 1) &&
                Io.lineBlocked[L] == 0 && LineFktFlag[L] == 0)
                red = true;
        }
        // A panel interface's modules take other places in the tree than their groups.
        const int d = hdpage::GroupNodeOffset(j, v, GmaVariant, [this](int f) { return Has(host_, f); });
        // For these groups a device flag replaces what the lines gave. The test for type 18
        // follows and may replace it once more.
        if (hdpage::GroupFollowsPanelFlag(j, GmaVariant, [this](int f) { return Has(host_, f); }))
            red = ModulFlag17 != 0;
        if (j < 16 && (host_.Doc().CfgData.Modul[j].Typ & 0xFF) == 18 && (GmaVariant == 1 || GmaVariant == 3))
            red = ModulFlag18 != 0;
        const int node = d + j + 1;
        const int shown = imageOf(node);
        // Pictures 5 and 1 come from the module pass and tell more than the lines do, so they are
        // not painted over.
        if (shown != 5 && shown != 1 && node < nodes.Count()) paint(node, red ? 3 : 2);
        cum = next;
    }
    // The nodes of one panel module with several groups share the first one's fault picture.
    if ((GmaVariant == 42 || GmaVariant == 22 || GmaVariant == 23 || GmaVariant == 13) && imageOf(2) == 5) {
        paint(3, 5);
        if (GmaVariant == 13) {
            paint(4, 5);
            paint(5, 5);
        }
    }
}

// Marks the lines with function 2 or 4, which ShowTreeNodeStates leaves out when it looks for a
// triggered line. The flags are a copy, so this must run again after the configuration changes.
void TFrame_HlpDsk::LoadLineFktFlags() {
    for (std::size_t n = 0; n < 256; ++n) {
        const std::uint32_t f = host_.Doc().CfgData.Linie[n].LiFkt;
        LineFktFlag[n] = f == 2 || f == 4 ? 1 : 0;
    }
}
