#pragma once
// The one-key settings editor: shows a section and a key of the settings file, reads the value
// into an edit field and writes the edited value back on OK. The serial-port names of the
// transfer dialog and the provider names of the GSM and UMTS pages are edited with it.
#include "vcl/Form.h"

#include <functional>
#include <string>

class TAdvSmoothPanel;
class TButton;
class TEdit;
class TProgramContext;
class TLabel;
class TPanel;
class TUpDown;

class TFormIni_Edit : public TForm {
public:
    /// The key of the context's settings file, with the context's texts.
    TFormIni_Edit(TComponent* owner, const TProgramContext& ctx, const std::string& section,
                  const std::string& key);
    ~TFormIni_Edit() override;
    const char* ClassName() const override { return "TFormIni_Edit"; }

    /// Writes the edit's text as the key's value (section and key created when missing) and
    /// closes; a file that cannot be written is told and the dialog stays open.
    void ButtonOKClick(TObject* Sender);
    void ButtonAbbClick(TObject* Sender);
    bool FormHelp(WORD Command, std::intptr_t Data, bool& CallHelp);
    void FormResize(TObject* Sender);

    std::string Section;
    std::string Key;
    /// F1: the opener's manual (the transfer dialog's host).
    std::function<void()> OnHelpRequest;

    TAdvSmoothPanel* AdvSmoothPanel1 = nullptr;
    TPanel* PanelInfo = nullptr;
    TLabel* LabelEditIniInfo = nullptr;
    TLabel* LabelSekBeschreibung = nullptr;
    TLabel* LabelIniSektion = nullptr;
    TPanel* PanelSchluessel = nullptr;
    TLabel* LabelSchlBeschreibung = nullptr;
    TLabel* LabelIniSchluessel = nullptr;
    TLabel* LabelZeichengleich = nullptr;
    TEdit* EditIniSchluessel = nullptr;
    TUpDown* UpDown1 = nullptr;
    TButton* ButtonOK = nullptr;
    TButton* ButtonAbb = nullptr;

private:
    const TProgramContext& ctx_;
    /// The settings file in file-system form.
    std::string SettingsFile() const;
};
