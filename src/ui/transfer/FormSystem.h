#pragma once
// The program settings dialog of the File menu: four switches of [System] in the settings
// file. Where the transfer dialog takes the call number from and whether the central-server
// parts show are offered; the TCP server port and the helpdesk check are carried through.
#include "ui/transfer/TransferHost.h"
#include "vcl/Form.h"

#include <cstdint>
#include <string>

class TAdvSmoothPanel;
class TButton;
class TCheckBox;
class TEdit;
class TGroupBox;
class TLabel;

class TFormSystem : public TForm {
public:
    /// Reads the switches from the settings file and shows them; they go into the document and
    /// the context of `args`.
    TFormSystem(TComponent* owner, const TTransferArgs& args);
    /// Gives the host its help context back.
    ~TFormSystem() override;
    const char* ClassName() const override { return "TFormSystem"; }

    /// 0 shows the switches, 1 takes them back into the record and the context.
    void LoadStore(int dir);
    /// Takes the switches, writes all four keys and closes; a settings file that cannot be
    /// written is told and the dialog stays open.
    void ButtonSystemOKClick(TObject* Sender);
    void ButtonSystemAbbClick(TObject* Sender);
    void EditPortTCPKeyPress(TObject* Sender, char& Key);
    bool FormHelp(WORD Command, std::intptr_t Data, bool& CallHelp);
    void FormResize(TObject* Sender);

    TAdvSmoothPanel* AdvSmoothPanel1 = nullptr;
    TGroupBox* GrBoxGlob = nullptr;
    TCheckBox* ChBoxKzv = nullptr;
    TGroupBox* GrBoxDatTrans = nullptr;
    TCheckBox* ChBoxCfgRufNr = nullptr;
    TGroupBox* GrBoxTcp = nullptr;
    TLabel* LabelPortTCP = nullptr;
    TEdit* EditPortTCP = nullptr;
    TGroupBox* GrBoxHlpDsk = nullptr;
    TCheckBox* ChBoxHlpDsk = nullptr;
    TButton* ButtonSystemOK = nullptr;
    TButton* ButtonSystemAbb = nullptr;

private:
    TTransferArgs args_;
};
