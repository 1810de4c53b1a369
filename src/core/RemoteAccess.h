#pragma once
// The remote-access rules that need no window: which paths the remote-access page shows for a
// device type, the release sources the panel functions offer, which alarm lines release remote
// access, the check across the rows as they are stored, and the routines' callback flags.
#include <string>
#include <vector>

class Global_Fkt;
struct TCfgData;

namespace remote {

/// The path a remote-access row edits (its record area).
enum class TPathKind : int { None = 0, Isdn = 1, Gsm = 2, Ip = 3, Pstn = 5 };

/// A text of the language file by section and key; a section "" means the key is the text.
struct TText {
    const char* Section = "";
    const char* Key = "";
};

struct TPathColumn {
    bool Shown = false;
    TPathKind Kind = TPathKind::None;
    /// Rows the page makes: 8, 1 (the PSTN path) or 0 (a hidden path).
    int Rows = 0;
    TText Title;
};

/// The two paths of a device type and what goes with them.
struct TPathTable {
    TPathColumn Path[2];
    /// Key (section "Fernzu") of the number column's caption over path 1 and path 2; "" keeps
    /// the layout's.
    const char* NumberCaption[2] = {"", ""};
    /// The PSTN path heads path 1: its number column moves where the MSN column stands.
    bool PstnHead = false;
    bool RemoteTimeHidden = false;
    /// The panel column of this path (0 or 1) heads IP rows and shows its hint; -1 none.
    int PanelHintPath = -1;
};

TPathTable PathTable(unsigned devTyp, unsigned devSubTyp);

/// The release source: "--" (no release by the panel) and one panel item where the device has
/// the functions that take part, or nothing.
struct TReleaseSource {
    /// An interface has function 8 (ABI) or 3 (Daitem): the user chooses the source.
    bool Editable = false;
    /// The combo's items in order: "--" first when editable, then the panel's.
    std::vector<TText> Items;
    /// The caption of the panel columns (section "Fernzu"); "" keeps the layout's.
    const char* PanelCaption = "";
    /// The panel columns' headers shown (they stay hidden with a panel that cannot release).
    bool PanelColumns = false;
    /// The source is written into `CfgData.SchnittstAllg.FernzuFreigabeAbi` (function 8).
    bool AbiWord = false;
    /// Function 4 alone: the source is always 0.
    bool AlwaysZero = false;
};
TReleaseSource ReleaseSource(const Global_Fkt& g);

/// The alarm lines with line function 1, listed for the page: with the module addresses on
/// (`CfgData.SchnittstAllg.Uebertragung` 0) the first line and its address, otherwise up to
/// six numbers separated by "," and "...." after the sixth. Empty when no line releases.
std::string ReleasingLines(const Global_Fkt& g);

/// The check across the rows as they are now stored: the key (section "Allg") of the first
/// fault, or null. ISDN rows, then GSM, then IP; the PSTN rows take no part.
const char* CheckRows(const TCfgData& d);
/// Switches the callback flag of the twelve routine records off when no ISDN, GSM or PSTN row
/// asks for a callback.
void ClearUnrequestedCallbacks(TCfgData& d);

} // namespace remote
