// The record operations around the pages: storing, snapshot and Back, the save question,
// closing; and the small shell operations the connection front end fills in later.
#include "core/Globalfkt.h"
#include "rtl/Dialogs.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/PageTable.h"
#include "ui/main/Main.h"
#include "ui/main/MainMenuTable.h"
#include "vcl/Application.h"
#include "vcl/GroupBox.h"
#include "vcl/Image.h"
#include "vcl/Menus.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

void TMainForm::StoreFrames(const std::string&) {
    const std::uint8_t ready = Doc().FramesReady;
    Doc().StoreError = 0;
    Doc().FramesReady = 0;
    if (TCfgPage* page = OpenPage()) page->StorePage();
    for (TCfgPage* kept : KeptPages())
        if (Doc().StoreError == 0) kept->StorePage();
    Doc().FramesReady = ready;
    // The interface page may have changed the panel group.
    ShowKyzTyp();
}

bool TMainForm::CloseFrames(bool all) {
    if (all && PVoiceRec != nullptr && PVoiceRec->Visible()) {
        // The player plays an announcement of the pages that go: it goes with them.
        if (GlobalFkt != nullptr) GlobalFkt->StopAnsagePlayer();
        PVoiceRec->SetVisible(false);
    }
    if (!Doc().FramesReady) return true;
    if (GlobalFkt != nullptr) GlobalFkt->ClearBackState();
    record::TakeSnapshot(Doc().CfgData, Doc().CfgKunde, Doc().CfgSnapshot);
    // The slots as they stand now: a page's destructor empties its own slot.
    TCfgPage* existing[kPageSlotCount];
    for (int i = 0; i < kPageSlotCount; ++i)
        existing[i] = PageFrame[static_cast<int>(pages::ListOrder()[static_cast<std::size_t>(i)])];
    for (TCfgPage* page : existing) {
        if (page == nullptr) continue;
        ShowActiveFrame(false);
        if (!all && pages::Info(static_cast<TPageSlot>(page->PageSlot)).Life == TPageLife::Kept)
            page->Suspend();
        else
            delete page;
    }
    return true;
}

void TMainForm::RestoreCfgSnapshot() {
    Doc().Restoring = 1;
    record::RestoreSnapshot(Doc().CfgSnapshot, Doc().CfgData, Doc().CfgKunde);
    if (TCfgPage* page = OpenPage()) page->Reload();
    for (TCfgPage* kept : KeptPages())
        kept->Reload();
    Doc().Restoring = 0;
    BackHover = 0;
    if (GlobalFkt != nullptr) GlobalFkt->ClearBackState();
    Doc().StoreError = 0;
}

namespace {

/// Yes saves; the caller goes on only when the save wrote the file (CfgModified cleared).
/// A save the user cancelled leaves DialogResult at 5.
bool SaveAnswered(TMainForm& form) {
    form.RunMenuCommand(TMenuId::MenuDateiSave, nullptr);
    if (form.DialogResult == 5) {
        form.DialogResult = 0;
        return false;
    }
    return form.Doc().CfgModified == 0;
}

} // namespace

bool TMainForm::QuerySaveCfg(int kind) {
    if (!Doc().CfgModified) return true;
    if (Doc().StoreError == 1) return false;
    std::string_view key;
    unsigned buttons = rtl::MB_YESNOCANCEL;
    switch (kind) {
    case 0:
        key = "MsgMainFileSpeichern";
        break;
    case 1:
        key = "MsgMainFileSpeichern1";
        buttons = rtl::MB_OKCANCEL;
        break;
    case 2:
        key = "MsgMainFileSpeichern2";
        buttons = rtl::MB_OKCANCEL;
        break;
    default:
        return true;
    }
    const int answer =
        Application->MessageBox(MsgAllgText(key), Ctx().ProgramTitle, buttons | rtl::MB_ICONQUESTION);
    if (answer == rtl::IDYES || answer == rtl::IDOK) return SaveAnswered(*this);
    return answer == rtl::IDNO;
}

int TMainForm::QuerySaveCfgResult() {
    if (!Doc().CfgModified) return 2;
    if (Doc().StoreError == 1) return 6;
    const int answer = Application->MessageBox(MsgAllgText("MsgMainFileSpeichern"), Ctx().ProgramTitle,
                                               rtl::MB_YESNOCANCEL | rtl::MB_ICONQUESTION);
    if (answer == rtl::IDYES) return SaveAnswered(*this) ? 2 : 5;
    return answer == rtl::IDNO ? 2 : 5;
}

// Saving, closing and the menu state live with the other file commands (MainFile*.cpp).
