#pragma once
// The main window's menu as rows of one table: each item's place, its text key in the language
// file, when it is enabled, and the command it runs. A menu item is a row here, not a member of
// the window.
#include <array>
#include <cstdint>

class TMainForm;
class TObject;

/// One item of the main menu, in menu order; the names are the items' component names.
enum class TMenuId : std::uint8_t {
    MenuDatei,
    MenuDateiNeu,
    MenuDateiOeffnen,
    MenuDateiClose,
    MenuDateiSave,
    MenuDateiStrich1,
    MenuDateiSperren,
    MenuDateiEntSperren,
    MenuDateiExportImport,
    MenuDateiEinstellungen,
    MenuDateiStrich2,
    MenuDateiBeenden,
    MenuBearbeiten,
    MenuBearbeitenDatentransfer,
    MenuBearbeitenWavPcm,
    MenuBearbeiten1WavPcm,
    MenuBearbeitenCSVLaden,
    MenuBearbeitenSmsFormat,
    MenuBearbeitenReport,
    MenuBearbeitenJulK5,
    MenuExtra,
    MenuExtraSprache,
    MenuExtraReport,
    MenuExtraWAVEdit,
    MenuExtraWAVEdit2,
    MenuExtraModem,
    MenuExtraRudo,
    MenuExtraErwCfg,
    MenuExtraBSICardReader,
    MenuExtraBSIDatei,
    MenuExtraBSI,
    MenuExtraAES,
    MenuExtraPwdChange,
    MenuExtraUpdate,
    MenuExtraLtgPara,
    MenuExtraKeyGen,
    MenuExtraDevChange,
    MenuServiceCenter,
    MenuServiceCenterHilfeholen,
    MenuServiceCenterStrich,
    MenuServiceCenteraktivieren,
    MenuServiceCenterdeaktivieren,
    MenuServiceCenterAutomUpdate,
    MenuServiceCenterFwholen,
    MenuServiceCenterKonfigholen,
    MenuTools,
    Orvelltxt,
    Velnor1,
    SiaTextladen1,
    MenuHilfe,
    MenuHilfeInfo,
    MenuHilfeHelp,
    MenuHilfeHndB,
    MenuHilfeFAQ,
    MenuHilfeFehler,
    MenuHilfeHistorie,
    MenuHilfeRCenter,
    MenuHilfeMenuHomePage,
};
inline constexpr int kMenuCount = static_cast<int>(TMenuId::MenuHilfeMenuHomePage) + 1;

/// When an item is enabled. The window's own routines set the items of `Own` (the service
/// centre, the key generator, the line parameters, the language switch).
enum class TMenuRule : std::uint8_t {
    Own,        ///< enabled at start; the routines that need it switch it
    WithCfg,    ///< only while a configuration is open
    WithoutCfg, ///< only while none is open
};

/// The command a row runs: the window and the Sender (the item, a button or null).
using TMenuHandler = void (*)(TMainForm& window, TObject* sender);

struct TMenuRow {
    TMenuId Id;
    /// The menu the item stands in; its own id for a top menu.
    TMenuId Parent;
    /// Component name, also the caption's key in the [Menu] section; a separator's is not read.
    const char* Name;
    /// The caption until the language file gives its own.
    const char* LayoutCaption;
    /// Whether the caption comes from the language file by Name.
    bool FromLanguageFile;
    /// Shown at start.
    bool Visible;
    TMenuRule Rule;
    /// Null: the item only opens its menu or does nothing.
    TMenuHandler Handler;
};

/// The rows in menu order (row i has the id i).
const std::array<TMenuRow, kMenuCount>& MenuRows();
