#pragma once
// The page shown for a node or a dialog kind whose page is not part of the program yet.
#include "ui/kit/CfgPage.h"

#include <string>

class TLabel;

/// A page with nothing to edit: its content group shows the node's text. It goes through
/// every role like a real page and never touches the record.
class TPlaceholderPage : public TCfgPage {
public:
    TPlaceholderPage(TComponent* owner, const std::string& caption, const TPageArgs& args = {});
    const char* ClassName() const override { return "TPlaceholderPage"; }

    void LoadStore(int) override {}
    /// The next line node's text replaces the caption.
    void Reinit(const TPageArgs& args) override;

    TLabel* LabelCaption = nullptr;
};
