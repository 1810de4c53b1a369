#pragma once
// The dial program's settings: the host it runs on, the outside-line prefix, the MSN of the
// ISDN line and whether it is started automatically; it also shows the modem profile in use.
#include "vcl/Form.h"

#include <cstdint>
#include <string>

class TAdvFormStyler;
class TAdvSmoothPanel;
class TButton;
class TCheckBox;
class TEdit;
class TLabel;

/// Shown modally by the main window's dial-program command, which deletes it afterwards.
/// Reads [Rudo] and [Modem] of the settings file when created; OK writes the four [Rudo] keys
/// in one replacement of the file.
class TFormParaRudo : public TForm {
public:
    explicit TFormParaRudo(TComponent* owner);
    ~TFormParaRudo() override;
    const char* ClassName() const override { return "TFormParaRudo"; }

    void ButtonOKClick(TObject* Sender);
    void ButtonAbbClick(TObject* Sender);
    void EditAmtKeyPress(TObject* Sender, char& Key);
    void EditMsnKeyPress(TObject* Sender, char& Key);
    bool FormHelp(WORD Command, std::intptr_t Data, bool& CallHelp);
    void FormResize(TObject* Sender);

    /// The modem profile's name as shown: the file name of the path (after its last "\" or
    /// "/") up to its first "."; nothing when it has no ".".
    static std::string ModemName(const std::string& modemPath);

    TAdvSmoothPanel* AdvSmoothPanel1 = nullptr;
    TAdvFormStyler* AdvFormStyler1 = nullptr;
    TLabel* LabelHost = nullptr;
    TLabel* LabelAmt = nullptr;
    TLabel* LabelMsn = nullptr;
    TLabel* LabelModem = nullptr;
    TLabel* LModemTyp = nullptr;
    TEdit* EditRudoHost = nullptr;
    TEdit* EditAmt = nullptr;
    TEdit* EditMsn = nullptr;
    TCheckBox* ChBoxAuto = nullptr;
    TButton* ButtonOK = nullptr;
    TButton* ButtonAbb = nullptr;

    /// The message shown when the settings file could not be written.
    std::string MsgWriteError;
    /// Shown for the modem when no profile is chosen: where one is chosen.
    std::string NoModemText;

private:
    void ApplyStyle();
    void ReadSettings();
    std::string settingsFile_;
};
