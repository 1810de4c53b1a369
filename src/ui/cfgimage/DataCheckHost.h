#pragma once
// What the plausibility check dialog needs of the window that owns it: the main window, or the
// conversion center with a document per device.

class Global_Fkt;
class TProgramContext;

class TDataCheckHost {
public:
    /// The service object of the configuration to check; null while none is open (the main
    /// window: its page tree is hidden), and the list then stays empty.
    virtual Global_Fkt* ConfigurationToCheck() = 0;
    /// The program context: the dialog's texts and the colour style.
    virtual const TProgramContext& CheckContext() = 0;
    /// Check again: the open page stores its values first.
    virtual void StorePagesForCheck() = 0;
    /// Ignore: the data transfer the check stood before goes on.
    virtual void TransferDespiteFindings() = 0;
    /// F1: the window's manual.
    virtual void ShowCheckHelp() = 0;

protected:
    ~TDataCheckHost() = default;
};
