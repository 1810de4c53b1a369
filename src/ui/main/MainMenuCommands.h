#pragma once
// The commands of the main menu's rows. Each takes the window it acts on and the Sender (the
// item, a button that runs the same command, or null when code runs it).
#include <string>
#include <vector>

class TMainForm;
class TObject;

struct TMainMenuCommands {
    // ---- File (MainFileOpen.cpp, MainFileSave.cpp, MainOuterMenus.cpp, MainExit.cpp) --------
    static void MenuDateiNeu(TMainForm& w, TObject* Sender);
    static void MenuDateiOeffnen(TMainForm& w, TObject* Sender);
    static void MenuDateiClose(TMainForm& w, TObject* Sender);
    static void MenuDateiSave(TMainForm& w, TObject* Sender);
    static void MenuDateiSperren(TMainForm& w, TObject* Sender);
    static void MenuDateiEntSperren(TMainForm& w, TObject* Sender);
    /// Ends the helpdesk view and the conversion center, then runs the program settings dialog.
    static void MenuDateiEinstellungen(TMainForm& w, TObject* Sender);
    static void MenuDateiBeenden(TMainForm& w, TObject* Sender);

    // ---- Edit ---------------------------------------------------------------------------
    static void MenuBearbeitenDatentransfer(TMainForm& w, TObject* Sender);
    /// The announcement test of a sound file in the ISDN and in the PSTN form.
    static void MenuBearbeitenWavPcm(TMainForm& w, TObject* Sender);
    static void MenuBearbeiten1WavPcm(TMainForm& w, TObject* Sender);
    static void MenuBearbeitenSmsFormat(TMainForm& w, TObject* Sender);
    /// The configuration report of the Edit menu: at once, in the window's own size.
    static void MenuBearbeitenReport(TMainForm& w, TObject* Sender);
    /// The IP receiver's server destination in the page host dialog.
    static void MenuBearbeitenJulK5(TMainForm& w, TObject* Sender);

    // ---- Extras -------------------------------------------------------------------------
    /// The language switch.
    static void MenuExtraSprache(TMainForm& w, TObject* Sender);
    /// The configuration report of the Extra menu: after storing the page and the question to
    /// save, 900 x 700.
    static void MenuExtraReport(TMainForm& w, TObject* Sender);
    static void MenuExtraWAVEdit(TMainForm& w, TObject* Sender);
    static void MenuExtraWAVEdit2(TMainForm& w, TObject* Sender);
    static void MenuExtraModem(TMainForm& w, TObject* Sender);
    /// The dial program's command: the instance this program started is closed, then its
    /// settings dialog is shown.
    static void MenuExtraRudo(TMainForm& w, TObject* Sender);
    /// The extended configuration options, on a stored and saved configuration.
    static void MenuExtraErwCfg(TMainForm& w, TObject* Sender);
    /// Each obtains a key into the key records (KeyXferState tells why it stopped); with a
    /// Sender it then hands the key action to OnKeyTransferReady.
    static void MenuExtraBSICardReader(TMainForm& w, TObject* Sender);
    static void MenuExtraBSIDatei(TMainForm& w, TObject* Sender);
    static void MenuExtraBSI(TMainForm& w, TObject* Sender);
    static void MenuExtraAES(TMainForm& w, TObject* Sender);
    static void MenuExtraUpdate(TMainForm& w, TObject* Sender);
    static void MenuExtraLtgPara(TMainForm& w, TObject* Sender);
    static void MenuExtraKeyGen(TMainForm& w, TObject* Sender);

    // ---- Service centre (MainServiceCenter.cpp) -------------------------------------------
    static void MenuServiceCenter(TMainForm& w, TObject* Sender);
    static void MenuServiceCenterHilfeholen(TMainForm& w, TObject* Sender);
    static void MenuServiceCenteraktivieren(TMainForm& w, TObject* Sender);
    static void MenuServiceCenterdeaktivieren(TMainForm& w, TObject* Sender);

    // ---- Tools (MainTools.cpp) ------------------------------------------------------------
    static void Orvelltxt(TMainForm& w, TObject* Sender);
    static void Velnor1(TMainForm& w, TObject* Sender);
    static void SiaTextladen1(TMainForm& w, TObject* Sender);

    // ---- Help ---------------------------------------------------------------------------
    static void MenuHilfeInfo(TMainForm& w, TObject* Sender);
    static void MenuHilfeHelp(TMainForm& w, TObject* Sender);
    static void MenuHilfeHndB(TMainForm& w, TObject* Sender);
    static void MenuHilfeFAQ(TMainForm& w, TObject* Sender);
    static void MenuHilfeFehler(TMainForm& w, TObject* Sender);
    static void MenuHilfeHistorie(TMainForm& w, TObject* Sender);
    static void MenuHilfeRCenter(TMainForm& w, TObject* Sender);
    static void MenuHilfeMenuHomePage(TMainForm& w, TObject* Sender);

    /// The maker's web address of the help menu.
    static constexpr const char* kHomePage = "https://www.orvell.example/";
    /// A text file with every value after the first replaced by its length; a last value
    /// without a carriage return becomes -1.
    static std::string TextLengths(const std::string& text);
    /// "code;text" of each SIA event block of a source listing, in the order found.
    static std::vector<std::string> SiaTexts(std::string text);

private:
    /// The manual key entry of keyMode 16 (AES) or 17 (160-bit key).
    static void KeyTransfer(TMainForm& w, int keyMode, TObject* Sender);
    /// The transfer and key items the service-centre mode disables.
    static void ServiceCenterItems(TMainForm& w, bool enable);
};
