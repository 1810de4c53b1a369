#pragma once
// What the main window and the page host dialog need of every editor page.
#include "vcl/Form.h"

class TAdvGroupBox;

/// An editor page: a frame whose content group covers the whole page and which moves its
/// values between its controls and the configuration record.
///
/// The main window creates a page when its node is selected and deletes it when the node is
/// left, after `LoadStore(1)`; the page host dialog does the same for pages without a node.
/// While `TCfgKunde::ViewOnly` is set a page fills its controls but never stores.
class TCfgPage : public TFrame {
public:
    explicit TCfgPage(TComponent* owner);
    ~TCfgPage() override;
    const char* ClassName() const override { return "TCfgPage"; }

    /// dir 0 fills the controls from the record; dir 1 stores them. A value the page refuses
    /// while storing shows the page's own message and sets `TMainForm::StoreError` to 1; the
    /// fields before it may be stored already, the caller decides what survives.
    virtual void LoadStore(int dir) = 0;
    /// Enables or disables the page's inputs (locking, helpdesk, conversion center). The
    /// default enables or disables the content group.
    virtual void EnableControls(bool enable);
    /// Arranges the controls for what the record now holds; the default does nothing.
    virtual void UpdateLayout() {}

    /// Content group covering the whole page; the host moves it onto its own panel, so it is
    /// what the user sees and what is shown and hidden.
    TAdvGroupBox* AdvGroupBox1 = nullptr;
};
