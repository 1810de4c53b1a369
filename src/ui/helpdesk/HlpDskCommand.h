#pragma once
// The command front end on the running device connection: every window that acts on the
// connection (helpdesk view, transfer dialog, terminal, remote-debug dialog, password prompt,
// page host dialog, conversion center) and the protocol engine give their commands here by
// number. The connection is the transfer dialog's, or the conversion center's engine that
// carries its device connection. What the commands show, hide and close of the program's
// windows comes through THlpDskWindows; what the conversion center runs, through
// THlpDskServiceCenter. Neither is the class of a window.
#include <cstdint>
#include <string>

class Cfg_Daten_Fkt;
class TFormDatTransfer;
class TFormTerm;
class TFrame_HlpDsk;
class TProgramContext;

/// The windows the commands act on: the owner of the helpdesk view, of the terminal and of the
/// transfer dialog (the main window).
class THlpDskWindows {
public:
    virtual ~THlpDskWindows() = default;
    virtual TProgramContext& Ctx() = 0;
    /// A line of the program's log (written only while tracing is on).
    virtual void WriteLog(const std::string& text) = 0;
    /// The service-centre mode is on.
    virtual bool ServiceCenterMode() const = 0;
    /// The transfer dialog; null while there is none.
    virtual TFormDatTransfer* TransferDialog() = 0;
    /// The transfer dialog is deleted and forgotten.
    virtual void DeleteTransferDialog() = 0;
    /// The transfer dialog went to the background: its owner is usable again unless a
    /// measurement holds it.
    virtual void EnableAfterDialog() = 0;
    /// The helpdesk view; null while there is none.
    virtual TFrame_HlpDsk* View() = 0;
    /// The helpdesk view is deleted and forgotten.
    virtual void DeleteView() = 0;
    /// The helpdesk tree's selected number; -1 while nothing can be selected.
    virtual int SelectedHlpDskNumber() const = 0;
    /// The terminal window, made when missing; ExistingTerminal is null while there is none.
    virtual TFormTerm& Terminal() = 0;
    virtual TFormTerm* ExistingTerminal() = 0;
    /// The transfer panel goes out of sight; its progress goes back to 0.
    virtual void HideTransferPanel() = 0;
    virtual void ResetProgress() = 0;
    /// The service-centre menu as it stands outside a helpdesk session.
    virtual void ServiceCenterMenuIdle() = 0;
    /// The switch between the device's and the user's configuration can be used again.
    virtual void EnableCustomerSwitch() = 0;
};

/// The conversion center, while it exists: the engine of its own that carries the device
/// connection, its keep-alive and its chosen action.
class THlpDskServiceCenter {
public:
    virtual ~THlpDskServiceCenter() = default;
    /// Its engine the commands go on; null while none of its own does.
    virtual Cfg_Daten_Fkt* CommandEngine() const = 0;
    /// Its keep-alive of a quiet connection, on or off.
    virtual void KeepAliveCommand(bool on) = 0;
    /// A receive, a send or an update is chosen (not the helpdesk).
    virtual bool TransferActionChosen() const = 0;
};

/// The engine the commands go on: the conversion center's that carries the connection, else
/// the transfer dialog's (`dialog`, null while there is none); null when there is none.
Cfg_Daten_Fkt* HlpDskCommandEngine(const TFormDatTransfer* dialog, const THlpDskServiceCenter* center);

/// Runs command `cmd` (its two bytes and four texts; a number without a routine does nothing).
/// `center` is the conversion center while it exists, else null.
void RunHlpDskCommand(THlpDskWindows& windows, THlpDskServiceCenter* center, int cmd, std::uint8_t a,
                      std::uint8_t b, const std::string& s1, const std::string& s2, const std::string& s3,
                      const std::string& s4);
