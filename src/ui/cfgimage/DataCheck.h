#pragma once
// The dialog of the plausibility check (datacheck::CheckCfg): it runs the check over its
// host's document and lists its findings two lines each (a heading, then the message);
// errors keep the configuration from being sent, warnings only have to be acknowledged.
//
// There is one instance for the whole program, kept by the main window (DataCheck) and
// created on first use; creating it runs the check. The dialog is non-modal and stays on top.
#include "cfgimage/DataCheckRules.h"
#include "vcl/Form.h"

#include <cstdint>
#include <string>

class TAdvFormStyler;
class TAdvSmoothPanel;
class TDataCheckHost;
class TButton;
class TLabel;
class TRichEdit;

class TData_Check : public TForm {
public:
    /// Builds the dialog, loads its texts and runs the check once. The owner is the main
    /// window (or the conversion center), which keeps the instance for the program's life and
    /// is its host.
    TData_Check(TComponent* owner, TDataCheckHost& host);
    ~TData_Check() override;
    const char* ClassName() const override { return "TData_Check"; }

    // ---- The run ----------------------------------------------------------------------------
    /// Empties the list; with a configuration open (the host has one to check) it runs the
    /// check and lists its findings; the flags and the path words are the run's.
    void CheckCfg();
    /// Lists the path-redundancy warning of the first non-empty of three lists of sources that
    /// reach no active path: heading AreaText[area] + " " + PageCtrlText[channel].
    void ReportOneWayLists(const std::string& list1, const std::string& list2, const std::string& list3,
                           int area, int channel);

    // ---- The dialog -------------------------------------------------------------------------
    /// Style from the program context, panel shown at the top left corner.
    void LayoutPanel();
    /// Hides the dialog; the flags stay.
    void ButtonAbbClick(TObject* Sender);
    /// Sets Ignored, hides the dialog and goes on with the host's data transfer.
    void ButtonIgnoreClick(TObject* Sender);
    /// Stores the open page, checks again and hides the dialog when nothing is left.
    void ButtonCheckClick(TObject* Sender);
    /// F1: the host's manual; the standard help does not run.
    void FormHelp(TObject* Sender, bool& CallHelp);
    void FormResize(TObject* Sender);

    TAdvFormStyler* AdvFormStyler1 = nullptr;
    TAdvSmoothPanel* AdvSmoothPanel1 = nullptr;
    TLabel* LabelCheckData = nullptr;
    TRichEdit* REditDataCh = nullptr;
    TButton* ButtonAbb = nullptr;
    TButton* ButtonIgnore = nullptr;
    TButton* ButtonCheck = nullptr;

    /// The last check listed at least one error / one warning; the user pressed Ignore.
    bool ErrorFound = false;
    bool Ignored = false;
    bool WarningFound = false;

    /// The texts the findings are made of, loaded with the dialog; the names below are theirs.
    datacheck::TCheckTexts Texts;
    std::string (&AreaText)[20] = Texts.AreaText;
    std::string (&PageCtrlText)[3] = Texts.PageCtrlText;
    std::string& MsgUmtsError = Texts.MsgUmtsError;
    std::string& MsgJulK5Error = Texts.MsgJulK5Error;
    std::string& MsgSperrLiError = Texts.MsgSperrLiError;
    std::string& MsgJulK5IPNotAktiv = Texts.MsgJulK5IPNotAktiv;
    std::string& MsgFreigabeLiError = Texts.MsgFreigabeLiError;
    std::string& MsgFestNetzServerError = Texts.MsgFestNetzServerError;
    std::string& MsgZieleWegePPPVerbindungError = Texts.MsgZieleWegePPPVerbindungError;
    std::string& MsgNoNSLDestByESPALine = Texts.MsgNoNSLDestByESPALine;

    /// Indexes of AreaText and PageCtrlText.
    using enum datacheck::TArea;
    using enum datacheck::TChannel;
    using Area = datacheck::TArea;
    using Channel = datacheck::TChannel;

    // ---- Working values of the last run -------------------------------------------------------
    /// Activation words of the first and second path (all bits set without a second path)
    /// and the third word that only device variant 5 fills; 0 means that path is off.
    std::uint32_t WegWord1 = 0;
    std::uint32_t WegWord2 = 0;
    std::uint32_t WegWord3 = 0;
    /// What GetWegActiveWords answered: some path is active.
    bool AnyWegActive = false;
    /// The NSL destination path value that names the device's second path: 2 for device
    /// variant 5, else 1.
    std::uint32_t X31Selector = 1;

private:
    /// Appends a finding's two lines and raises its flag.
    void ShowFinding(const datacheck::TFinding& finding);

    TDataCheckHost& host_;
};
