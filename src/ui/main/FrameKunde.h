#pragma once
// The customer page: the thirteen customer text fields of the customer block.
#include "ui/main/CfgPage.h"

#include <string>

class TLabel;
class TEdit;
class TMemo;

/// Edits the customer texts of `CfgKunde`. The customer name becomes the configuration's
/// file name, so the characters a file name cannot hold are refused in it; no field may hold a
/// semicolon. With the special functions on, a changed installation number is copied into the
/// identification fields of the NSL destinations, the central-server destinations and the VPN
/// tunnels.
///
/// Filling the controls never runs the change checks: a stored value the checks would refuse
/// (a phone number with "+" or a blank from an older file) is shown and stored back as it is.
class TFrame_Kunde : public TCfgPage {
public:
    /// Builds the page and fills it from the record.
    explicit TFrame_Kunde(TComponent* owner, const TPageArgs& args = {});
    /// Gives the main window back help context 1.
    ~TFrame_Kunde() override;
    const char* ClassName() const override { return "TFrame_Kunde"; }

    void LoadStore(int dir) override;
    /// Copies the installation number into the identification fields of the named
    /// central-server destinations 0..3, the VPN tunnels with a tunnel function and the named
    /// NSL destinations; only while the special functions are on.
    void CopyKndNrToRecords();

    /// True when the text holds one of the nine characters a file name cannot hold, checked
    /// in the code page 1252 form the name is stored and saved in.
    static bool HasFileNameChar(const std::string& utf8);

    // Event handlers bound by the layout.
    void EditKndNameKeyPress(TObject* Sender, char& Key);
    void KndMemoKeyPress(TObject* Sender, char& Key);
    void EditPlzKeyPress(TObject* Sender, char& Key);
    void EditFernzu2KeyPress(TObject* Sender, char& Key);
    void EditKndNameChange(TObject* Sender);
    void EditPlzChange(TObject* Sender);
    void EditTelNrChange(TObject* Sender);
    void EditFaxChange(TObject* Sender);
    void EditHandyChange(TObject* Sender);
    void EditKndNrChange(TObject* Sender);
    void EditFernzuChange(TObject* Sender);
    void EditFernzu2Change(TObject* Sender);
    void FrameResize(TObject* Sender);

    TLabel* LabelKunde = nullptr;
    TLabel* LabelKndName = nullptr;
    TLabel* LabelFirma = nullptr;
    TLabel* LabelStrasse = nullptr;
    TLabel* LabelPlz = nullptr;
    TLabel* LabelOrt = nullptr;
    TLabel* LabelFernzu = nullptr;
    TLabel* LabelKndNr = nullptr;
    TLabel* LabelTelNr = nullptr;
    TLabel* LabelFax = nullptr;
    TLabel* LabelHandy = nullptr;
    TLabel* LabelEMail = nullptr;
    TLabel* LabelMemo = nullptr;
    TEdit* EditKndName = nullptr;
    TEdit* EditFirma = nullptr;
    TEdit* EditStrasse = nullptr;
    TEdit* EditPlz = nullptr;
    TEdit* EditOrt = nullptr;
    TEdit* EditFernzu = nullptr;
    TEdit* EditFernzu2 = nullptr;
    TEdit* EditKndNr = nullptr;
    TEdit* EditTelNr = nullptr;
    TEdit* EditFax = nullptr;
    TEdit* EditHandy = nullptr;
    TEdit* EditEMail = nullptr;
    TMemo* KndMemo = nullptr;

private:
    void CreateControls();
    void ReadTexts();
    /// Marks the configuration modified; false while the controls are being filled, when
    /// the caller's check must not run either.
    bool EditChanged();
    void CheckDigits(TObject* Sender);
    void CheckDialDigits(TObject* Sender);

    bool filling_ = false;
};

/// Registers the page for its slot; the program's page list calls it so that the page is linked
/// in (it also registers itself when its object file is part of the program).
void RegisterKundePage();
