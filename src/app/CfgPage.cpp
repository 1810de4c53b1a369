/*
 * Creates an editor page's content group and switches the page's inputs through it.
 */
#include "app/CfgPage.h"

#include "vcl/StyledControls.h"

TCfgPage::TCfgPage(TComponent* owner) : TFrame(owner) {
    // The page stays owner even after a host reparents the group.
    AdvGroupBox1 = new TAdvGroupBox(this);
    AdvGroupBox1->SetName("AdvGroupBox1");
    AdvGroupBox1->SetParent(this);
}

TCfgPage::~TCfgPage() = default;

void TCfgPage::EnableControls(bool enable) {
    AdvGroupBox1->SetEnabled(enable);
}
