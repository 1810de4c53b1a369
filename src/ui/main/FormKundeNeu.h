#pragma once
// The new-customer dialog: device type, IP type and main board of a new configuration.
#include "vcl/Form.h"

#include <cstdint>
#include <string>

class TAdvSmoothPanel;
class TLabel;
class TComboBox;
class TButton;

/// The modal dialog of the New command. OK replaces the working record by a fresh record of
/// the chosen device type, IP type and main board, rebuilds the page tree and closes; Cancel
/// and the close box leave the open configuration untouched.
class TFormKundeNeu : public TForm {
public:
    /// Builds and fills the dialog; `owner` is the main window.
    explicit TFormKundeNeu(TComponent* owner);
    /// Gives the main window back help context 1.
    ~TFormKundeNeu() override;
    const char* ClassName() const override { return "TFormKundeNeu"; }

    /// The thirteen device types in list order; the first is selected.
    void LoadTypeList();
    /// The program's colour style on the panel, which it then shows.
    void ApplyStyle();

    /// Rebuilds the board list and the IP-type list for the selected device type.
    void CBoxTypeChange(TObject* Sender);
    /// Creates the fresh record and closes the dialog.
    void ButtonKndOKClick(TObject* Sender);
    void ButtonKndAbbClick(TObject* Sender);
    bool FormHelp(WORD Command, std::intptr_t Data, bool& CallHelp);
    void FormResize(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);

    /// Marks a password row without password ([Passwort] PwdOhne).
    std::string NoPasswordText;
    /// Name of a new configuration ([FormKndNeu] KndUnbekannt).
    std::string NoNameText;
    /// Whether a UMTS device shall be set up as an IP device ([FormKndNeu] MsgUMTSoverZOQ).
    std::string UmtsQuestionText;
    /// Device type of each item of CBoxType.
    std::uint32_t TypeList[15] = {};
    /// IP-type code of each item of CBoxIpTyp.
    std::uint32_t IpTypeList[10] = {};
    /// Board code of each item of CBoxBg.
    std::uint32_t BoardCode[2] = {};

    TAdvSmoothPanel* AdvSmoothPanel1 = nullptr;
    TLabel* LabelTyp = nullptr;
    TComboBox* CBoxType = nullptr;
    TComboBox* CBoxIpTyp = nullptr;
    TLabel* LabelBgAusw = nullptr;
    TComboBox* CBoxBg = nullptr;
    TButton* ButtonKndOK = nullptr;
    TButton* ButtonKndAbb = nullptr;

private:
    void CreateControls();
    void ReadTexts();
    /// The device type of the selected item of CBoxType.
    std::uint32_t SelectedType() const;
    /// The fresh record of device type t, IP type v and board code b; false (after a message,
    /// with nothing changed) when the settings file holds no usable service password.
    bool BuildFreshRecord(std::uint32_t t, std::uint32_t v, std::uint32_t b);
    void ApplyAlarmBoxOverrides();

    std::string boardText_[2];
    std::string ipTypText_[4]; // secure, intranet, QIJ, dial-in IP
};
