#pragma once
// The customer page: the thirteen customer text fields of the customer block.
#include "ui/kit/CfgPage.h"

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
    const char* ClassName() const override { return "TFrame_Kunde"; }

    /// Copies the installation number into the identification fields of the named
    /// central-server destinations 0..3, the VPN tunnels with a tunnel function and the named
    /// NSL destinations; only while the special functions are on.
    void CopyKndNrToRecords();

    /// True when the text holds one of the nine characters a file name cannot hold, checked
    /// in the code page 1252 form the name is stored and saved in.
    static bool HasFileNameChar(const std::string& utf8);

    /// Once placed, the content group moves onto the host's page panel.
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

protected:
    /// Any lock state stores nothing, not only the read-only view.
    bool StoreLocked() const override;
    /// A modified configuration's name with a file-name character refuses the whole store.
    bool CheckStore() override;
    void AfterStore() override;

private:
    void RefuseSemicolons();
    void ShowFernzu(bool show);

    bool kndNrChanged_ = false;
};
