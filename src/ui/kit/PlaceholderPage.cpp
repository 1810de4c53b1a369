#include "ui/kit/PlaceholderPage.h"

#include "vcl/Label.h"
#include "vcl/StyledControls.h"

TPlaceholderPage::TPlaceholderPage(TComponent* owner, const std::string& caption, const TPageArgs& args)
    : TCfgPage(owner, args) {
    SetName("PlaceholderPage");
    // Big enough to show its caption where a host keeps the group on the page (the page host
    // dialog); the main window moves the group onto its own panel.
    SetBounds(0, 0, 448, 64);
    AdvGroupBox1->SetBounds(0, 0, 448, 64);
    LabelCaption = new TLabel(this);
    LabelCaption->SetName("LabelCaption");
    LabelCaption->SetParent(AdvGroupBox1);
    LabelCaption->SetBounds(24, 24, 400, 16);
    LabelCaption->SetCaption(caption);
}

void TPlaceholderPage::Reinit(const TPageArgs& args) {
    TCfgPage::Reinit(args);
    LabelCaption->SetCaption(args.Caption);
}
