// What the service object has the main window show: the page tree, the line page, the main
// buttons and menus around connections, the lock state, the serial number, the announcement
// group and the helpdesk tree's selection.
#include "core/Globalfkt.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/PageTable.h"
#include "ui/main/Main.h"
#include "ui/main/MainMenuTable.h"
#include "vcl/GroupBox.h"
#include "vcl/Image.h"
#include "vcl/Label.h"
#include "vcl/Menus.h"
#include "vcl/Panel.h"
#include "vcl/StatusBar.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

#include <algorithm>

namespace {

constexpr int kNodeLines = 23;
constexpr int kNodePorts = 24;

void Enable(TControl* c, bool on) {
    if (c != nullptr) c->SetEnabled(on);
}
void Enable(TMenuItem* m, bool on) {
    if (m != nullptr) m->SetEnabled(on);
}
void ShowItem(TMenuItem* m, bool on) {
    if (m != nullptr) m->SetVisible(on);
}
void SetPanelText(const TMainForm& f, int index, const std::string& text) {
    TStatusBar* bar = f.StatusBar;
    if (bar != nullptr && index < bar->Panels().Count()) bar->Panels()[index]->SetText(text);
}

/// The section (0 before the headings, 1 below the lines heading, 2 below the ports heading)
/// that the nodes above absolute index `end` put a node in.
int SectionBefore(const TMainForm& f, int end) {
    int section = 0;
    for (int i = 0; i < end; ++i) {
        const std::string& t = f.TreeView->Items().Item(i)->Text();
        if (t == f.Ctx().TreeNodeText[kNodeLines]) section = 1;
        if (t == f.Ctx().TreeNodeText[kNodePorts]) section = 2;
    }
    return section;
}

} // namespace

bool TMainForm::HasPageTree() const {
    return TreeView != nullptr;
}

void TMainForm::BeginPageTree() {
    InitPageSwitching();
    // The selection to come back to: its text and the heading it stands under.
    TTreeView* tree = TreeView;
    treePrevText_.clear();
    treePrevSection_ = 0;
    if (tree->Items().Count() > 0) {
        int prevIndex = 1;
        if (tree->Selected() != nullptr)
            prevIndex = tree->Selected()->AbsoluteIndex();
        else if (TTreeNode* n = tree->Items().Item(2))
            tree->SetSelected(n);
        treePrevSection_ = SectionBefore(*this, std::min(prevIndex, tree->Items().Count()));
        if (tree->Selected() != nullptr)
            treePrevText_ = tree->Selected()->Text();
        else if (TTreeNode* n = tree->Items().Item(1))
            treePrevText_ = n->Text();
    }
    tree->SetVisible(true);
}

void TMainForm::LoadPageTree(const std::string& treeText) {
    TTreeView* tree = TreeView;
    // Loaded with change tracking off: the tree handlers leave the pages alone.
    Doc().FramesReady = 0;
    tree->Items().BeginUpdate();
    tree->LoadFromText(treeText);
    tree->FullExpand();
    tree->Items().EndUpdate();

    // The old node again: the same text under the same heading. A rebuild while a page is
    // open keeps that page (the handler runs with tracking off); when no page is open (a new
    // or opened configuration), tracking goes on first, so that the handler opens the node's
    // page.
    TTreeNode* again = nullptr;
    int section = 0;
    for (int i = 0; i < tree->Items().Count() && again == nullptr; ++i) {
        TTreeNode* n = tree->Items().Item(i);
        if (n->Text() == treePrevText_ && section == treePrevSection_) again = n;
        if (n->Text() == Ctx().TreeNodeText[kNodeLines]) section = 1;
        if (n->Text() == Ctx().TreeNodeText[kNodePorts]) section = 2;
    }
    bool pageShown = OpenPage() != nullptr;
    for (const TCfgPage* kept : KeptPages())
        pageShown = pageShown || kept->AdvGroupBox1->Visible();
    if (again != nullptr && pageShown) {
        tree->SetSelected(again);
        Doc().FramesReady = 1;
    } else {
        Doc().FramesReady = 1;
        if (again == nullptr) again = tree->Items().Item(1);
        if (again != nullptr) tree->SetSelected(again);
    }
    if (ImageMain != nullptr) ImageMain->SetLeft(236);
}

void TMainForm::ReloadLinePage() {
    if (TCfgPage* line = PageOfRole(TPageRole::LineModules)) line->LoadStore(0);
}

void TMainForm::EnableMainControls(bool enable) {
    for (TControl* c :
         {static_cast<TControl*>(AdvSmoothButtonNeu), static_cast<TControl*>(AdvSmoothButtonOpen),
          static_cast<TControl*>(AdvSmoothButtonBack), static_cast<TControl*>(AdvSmoothButtonDatTrans),
          static_cast<TControl*>(BitBtnBeenden)})
        Enable(c, enable);
    // The helpdesk button opens the helpdesk view; without one it has nothing to do.
    Enable(AdvSmoothButtonHlpDsk,
           enable && AdvSmoothButtonHlpDsk != nullptr && AdvSmoothButtonHlpDsk->OnClick);
    Enable(AdvSmoothButtonE_Cfg, enable && TreeView != nullptr && TreeView->Visible());
    for (TMenuItem* m : {MenuItem(TMenuId::MenuDatei), MenuItem(TMenuId::MenuBearbeiten),
                         MenuItem(TMenuId::MenuExtra), MenuItem(TMenuId::MenuExtraSprache)})
        Enable(m, enable);
    Enable(AdvSmoothButtonSave, enable && Doc().CfgModified != 0);
    Enable(AdvSmoothButtonBack, enable && Doc().BackEnabled != 0);
}

void TMainForm::ShowViewOnlyState(std::uint32_t viewOnly) {
    if (viewOnly == 1) {
        if (Panelgesperrt != nullptr) Panelgesperrt->SetCaption(Ctx().LockStateText[1]);
        if (PanelKndgesperrt != nullptr) PanelKndgesperrt->SetVisible(true);
        ShowItem(MenuItem(TMenuId::MenuDateiSperren), false);
        ShowItem(MenuItem(TMenuId::MenuDateiEntSperren), true);
    } else {
        if (PanelKndgesperrt != nullptr) PanelKndgesperrt->SetVisible(false);
        ShowItem(MenuItem(TMenuId::MenuDateiSperren), true);
        ShowItem(MenuItem(TMenuId::MenuDateiEntSperren), false);
    }
    if (viewOnly <= 1) SetPanelText(*this, 1, Ctx().LockStateText[viewOnly]);
}

void TMainForm::UpdateServiceCenterMenu(bool helpEnabled, bool restrictActivate) {
    ShowItem(MenuItem(TMenuId::MenuServiceCenterFwholen), false);
    ShowItem(MenuItem(TMenuId::MenuServiceCenterKonfigholen), false);
    ShowItem(MenuItem(TMenuId::MenuServiceCenterAutomUpdate), false);
    if (Ctx().SoAktiv) {
        ShowItem(MenuItem(TMenuId::MenuServiceCenterHilfeholen), false);
        ShowItem(MenuItem(TMenuId::MenuServiceCenterStrich), false);
    }
    Enable(MenuItem(TMenuId::MenuServiceCenterdeaktivieren), Ctx().ServiceCenterMode != 0);
    Enable(MenuItem(TMenuId::MenuServiceCenterHilfeholen), helpEnabled);
    Enable(MenuItem(TMenuId::MenuServiceCenteraktivieren),
           !(restrictActivate && Ctx().ServiceCenterMode == 0));
}

void TMainForm::CloseCfgView() {
    CloseFrames(true);
    SetCaption(Ctx().ProgramTitle + " " + "Version 7.62");
    EnableCfgMenus(false);
    if (TreeView != nullptr) TreeView->SetVisible(false);
}

void TMainForm::ShowSerialNumber(const std::string& text) {
    SetPanelText(*this, 4, text);
}

void TMainForm::SetPageTreeFontRed() {
    if (TreeView != nullptr) TreeView->SetCanvasFontColor(clRed);
}

std::string TMainForm::SelectedHlpDskText() const {
    if (TreeViewHlpdsk == nullptr) return {};
    const TTreeNode* node = TreeViewHlpdsk->Selected();
    return node != nullptr ? node->Text() : std::string();
}

void TMainForm::ShowAnsagePlayer(const std::string& name) {
    if (LabelAns != nullptr) LabelAns->SetCaption(name);
    if (PVoiceRec != nullptr) PVoiceRec->SetVisible(true);
}

bool TMainForm::AnsagePlayerShown() const {
    return PVoiceRec != nullptr && PVoiceRec->Visible();
}

void TMainForm::HideAnsagePlayer() {
    if (PVoiceRec != nullptr) PVoiceRec->SetVisible(false);
}

void TMainForm::AfterRefusedRead(bool rebuildTree) {
    TTreeView* tree = TreeView;
    if (tree == nullptr || !tree->Visible()) return;
    if (rebuildTree && GlobalFkt != nullptr) GlobalFkt->BuildTreeView();
    if (ImageMain != nullptr) ImageMain->Hide();
    if (tree->Items().Count() > 0) tree->SetSelected(tree->Items().Item(0));
    if (tree->Items().Count() > 1) tree->SetSelected(tree->Items().Item(1));
}
