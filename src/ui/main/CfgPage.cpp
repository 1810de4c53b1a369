/*
 * Base of the configuration pages: it takes document, context and functions from the arguments or
 * else from the main form, and puts the content into one group box that is enabled and shown as a
 * whole.
 */
#include "ui/main/CfgPage.h"

#include "ui/main/Main.h"
#include "vcl/StyledControls.h"

TCfgPage::TCfgPage(TComponent* owner, const TPageArgs& args)
    : TFrame(owner), doc_(args.Doc != nullptr ? args.Doc : &MainForm->Doc()),
      ctx_(args.Ctx != nullptr ? args.Ctx : &MainForm->Ctx()),
      gf_(args.GlobalFkt != nullptr ? args.GlobalFkt : MainForm->GlobalFkt) {
    AdvGroupBox1 = new TAdvGroupBox(this);
    AdvGroupBox1->SetName("AdvGroupBox1");
    AdvGroupBox1->SetParent(this);
}

TCfgPage::~TCfgPage() {
    // Only a page still registered in its slot clears the main form's pointers, so a successor
    // there keeps its entry.
    if (MainForm && PageSlot >= 0 && PageSlot < kPageSlotCount && MainForm->PageFrame[PageSlot] == this) {
        MainForm->PageFrame[PageSlot] = nullptr;
        if (MainForm->LinieFrame == this) MainForm->LinieFrame = nullptr;
    }
}

void TCfgPage::EnableControls(bool enable) {
    AdvGroupBox1->SetEnabled(enable);
}

void TCfgPage::Reinit(const TPageArgs& args) {
    PageModule = args.Module;
    PageNode = args.Node;
    LoadStore(0);
}

void TCfgPage::ShowContent(bool show) {
    AdvGroupBox1->SetVisible(show);
}
