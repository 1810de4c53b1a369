#pragma once
// Makes Qt peers for the control objects and prints documents.
#include "vcl/Widgetset.h"

namespace vclqt {

class QtWidgetset : public Widgetset {
public:
    std::unique_ptr<TControlPeer> CreatePeer(TControl& control) override;
    bool Print(const PrintJob& job) override;
    void HoldPlacement() override;
    void ReleasePlacement() override;
    void ScrollToOrigin(TCustomForm& form) override;
    int TitleBarWidth(const std::string& caption) const override;
    int ShownTextWidth(const TControl& control, const std::string& text) const override;
};

} // namespace vclqt
