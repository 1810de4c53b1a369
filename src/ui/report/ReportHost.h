#pragma once
// The window that opens the report, as the report window sees it: the main window.
#include <string>

class TReportHost {
public:
    /// The main window's help topic; the report sets it back to 1 when it closes.
    virtual void SetHelpContext(int context) = 0;
    /// The caption of the main window's KYZ type label while it shows; empty while it does not.
    virtual std::string KyzTypCaption() const = 0;

protected:
    ~TReportHost() = default;
};
