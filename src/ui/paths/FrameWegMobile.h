#pragma once
// The mobile path pages, GSM (or GPRS) and UMTS, and the UMTS settings of the external unit:
// the path's switch, the SIM PIN, how the modem chooses its network, the radio access, the
// access point name, the providers the settings file lists and those the device reports.
#include "core/MobilePath.h"
#include "core/PppRules.h"
#include "ui/kit/CfgPage.h"

#include <vector>

class TAdvGroupBox;
class TButton;
class TComboBox;
class TEdit;
class TFrame_PPP;
class TLabel;
class TListBox;

/// Which area the page edits.
enum class TMobileUse : std::uint8_t {
    /// `CfgData.WegGSM`: a GSM path, or on the device types 7, 8 and 12 a GPRS path.
    Gsm,
    /// `CfgData.WegUMTS` of the device types 11 and 12.
    Umts,
    /// `CfgData.ExtUnit`, in the external unit's dialog: always on, operator chosen by hand.
    ExtUnit,
};

/// A store of a switched-on path refuses a PIN of fewer than four digits and, where the path
/// needs one, an empty access point name while a PIN is entered (the external unit also an
/// empty operator code): nothing is written then. Otherwise the page writes its fields, the
/// modem's interface port record, and stores its embedded PPP destination; the GPRS path's
/// access point name goes to the packet-data destination after that store succeeded.
class TFrameWegMobile : public TCfgPage {
public:
    TFrameWegMobile(TComponent* owner, const TPageArgs& args, TMobileUse use, const TPageInfo& info);
    ~TFrameWegMobile() override;

    void EnableControls(bool enable) override;
    /// After Back: the record's values; the device's provider lists go when the record holds
    /// none.
    void Reload() override;
    /// The GPRS node and the UMTS node show the embedded PPP destination.
    void AfterCreate(int node) override;
    /// The providers the device reported, sorted into those it may use and the others.
    void ShowProviderList() override;
    /// The embedded PPP destination, made once.
    void ShowPPPPanel(ppp::TListKind kind);

    // ---- Rules -----------------------------------------------------------------------------
    /// The path's switch: what can be set while the path is on.
    void ActivChange();
    /// The operator selection: automatic leaves no operator code and no provider lists.
    void OpModeChange();
    /// A provider of the settings file brings its operator code and access point name.
    void PovIniChange();
    /// The provider of the typed operator code (the first of several), or none; a listed
    /// provider's access point name where the device type takes it from the provider.
    void SelectProviderByOpCode();
    /// UMTS: a fixed radio access brings its warning (the close button locked for a while).
    void WayActChange();
    /// Asks the device for the providers its modem finds (the transfer dialog's provider
    /// query); its lists are emptied until the answer is taken over.
    void ButtonFixProvClick(TObject* Sender);
    /// The chosen provider of the device's list gives its operator code.
    void TakeOverClick(TObject* Sender);

    TMobileUse Use() const { return use_; }
    TFrame_PPP* PPPList() const { return pppList_; }
    /// The settings file's providers, entry 0 "----".
    const std::vector<mobile::TProvider>& Providers() const { return providers_; }

    TLabel* LabelWeg = nullptr;
    TAdvGroupBox* PanelMain = nullptr;
    TLabel* LabelActiv = nullptr;
    TComboBox* CBoxActiv = nullptr;
    TLabel* LabelWayAct = nullptr;
    TComboBox* CBoxWayAct = nullptr;
    TLabel* LabelPin = nullptr;
    TEdit* EditPin = nullptr;
    TLabel* LabelOpMode = nullptr;
    TComboBox* CBoxOpMode = nullptr;
    TLabel* LabelProvIni = nullptr;
    TComboBox* CBoxPovIni = nullptr;
    TLabel* LabelOpCode = nullptr;
    TEdit* EditOpCode = nullptr;
    TLabel* LabelModemTyp = nullptr;
    TComboBox* CBoxModemTyp = nullptr;
    TAdvGroupBox* PanelFixProv = nullptr;
    TButton* ButtonFixProv = nullptr;
    TLabel* LabelAktuellProv = nullptr;
    TLabel* LabelWeitereProv = nullptr;
    TListBox* ListBoxProv = nullptr;
    TListBox* ListBoxProv1 = nullptr;
    TButton* ButtonUeberneh = nullptr;
    TAdvGroupBox* PanelApn = nullptr;
    TLabel* LabelTxtApn = nullptr;
    TEdit* EditTxtApn = nullptr;
    TLabel* LabelCheck = nullptr;
    TAdvGroupBox* PanelPPP = nullptr;

protected:
    bool CheckStore() override;
    void AfterLoad() override;
    void AfterStore() override;

private:
    void ApplyUse();
    void BindPin();
    void FillProviders();
    void EmptyProviderLists();
    /// The path is switched on (the external unit always is).
    bool Active() const;
    /// The access point name is exchanged (GSM only on the GPRS device types).
    bool HasApn() const;
    /// The page's provider table and its record's reported providers.
    const TCfgGsmProvider (&Reported() const)[8];
    bool UsersChange() const;
    /// The provider name the record holds.
    const char* StoredProvider() const;
    std::uint32_t DevTyp() const;

    TMobileUse use_;
    std::vector<mobile::TProvider> providers_;
    TFrame_PPP* pppList_ = nullptr;
    std::string txtPinLen_;
    std::string txtUmtsInfo_;
};

class TFrame_WegGSM : public TFrameWegMobile {
public:
    explicit TFrame_WegGSM(TComponent* owner, const TPageArgs& args = {});
    const char* ClassName() const override { return "TFrame_WegGSM"; }
};

class TFrame_WegUMTS : public TFrameWegMobile {
public:
    /// The UMTS path page, or with `extUnit` the external unit's settings.
    explicit TFrame_WegUMTS(TComponent* owner, const TPageArgs& args = {}, bool extUnit = false);
    const char* ClassName() const override { return "TFrame_WegUMTS"; }
};
