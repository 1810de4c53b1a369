#pragma once
// What the conversion-center window asks of the window that owns it (the main window): its
// configuration and context, its pages, its toolbar and the end of the service-centre mode.
#include <string>

class TCfgDocument;
class TProgramContext;

class TConvCenterHost {
public:
    virtual ~TConvCenterHost() = default;
    /// The configuration the main window shows and the program's context.
    virtual TCfgDocument& Doc() = 0;
    virtual TProgramContext& Ctx() = 0;
    /// Stores the open page into the record.
    virtual void StoreFrames() = 0;
    /// Asks to save a modified configuration (kind 0: Yes, No, Cancel); true: go on.
    virtual bool QuerySaveCfg(int kind) = 0;
    /// The same question: 2 go on, 5 cancelled, 6 a store error is pending.
    virtual int QuerySaveCfgResult() = 0;
    /// Opens a configuration file as the main window's: 0 opened, 2 not.
    virtual int OpenCfg(const std::string& file) = 0;
    /// The main window's toolbar and menus for the conversion center (1) or without it (0);
    /// 0 also hides the transfer panel.
    virtual void SetMainToolbar(int ccMode) = 0;
    /// Hides the main window's transfer panel.
    virtual void HideTransferPanel() = 0;
    /// Shows the page tree and the open page when the tree is hidden.
    virtual void ShowPageTree() = 0;
    /// The main window's help context once the conversion center is gone.
    virtual void RestoreHelpContext() = 0;
    /// Deletes the main window's plausibility-check window when it has one.
    virtual void DeleteDataCheck() = 0;
    /// The window is being deleted (by whoever deletes it): the host forgets it.
    virtual void WindowGone() = 0;
    /// Clears the store error and switches the service-centre mode off, which deletes the
    /// conversion center (the caller returns at once).
    virtual void EndServiceCenter() = 0;
};
