// The document's modified and Back state, its lock state and the main-window state around
// device connections; what shows on the screen goes through the view.
#include "core/CfgDocument.h"
#include "core/CfgView.h"
#include "core/Globalfkt.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"

#include <climits>
#include <cstdlib>

// The document owns this state; this and the next three methods only pass the call on and keep no
// copy here.
void Global_Fkt::SetCfgModified() {
    Doc.SetCfgModified();
}

void Global_Fkt::ClearCfgModified() {
    Doc.ClearCfgModified();
}

void Global_Fkt::ClearBackState() {
    Doc.ClearBackState();
}

void Global_Fkt::ResetFileFlags() {
    Doc.ResetFileFlags();
}

// The view may be null when no window is attached, in which case the screen calls here do nothing.
void Global_Fkt::EnableMainControls(bool enable) {
    if (View != nullptr) View->EnableMainControls(enable);
}

// The message depends only on the value 1 and on showMsg, so it also appears without a view. The
// result is 0 in every case.
int Global_Fkt::ShowViewOnlyState(bool showMsg) {
    const std::uint32_t viewOnly = Doc.CfgKunde.ViewOnly;
    if (View != nullptr) View->ShowViewOnlyState(viewOnly);
    if (viewOnly == 1 && showMsg) rtl::ShowMessage(MsgText[MsgKndgesperrt]);
    return 0;
}

void Global_Fkt::UpdateServiceCenterMenu(bool helpEnabled, bool restrictActivate) {
    if (View != nullptr) View->UpdateServiceCenterMenu(helpEnabled, restrictActivate);
}

std::string Global_Fkt::LinieAddressText(int lineNr) const {
    if (lineNr <= 0) return {};
    const auto n = static_cast<std::uint32_t>(lineNr);
    for (int s = 0; s < 16; ++s) {
        const TModulRange& r = Doc.ModulRange[s];
        if (r.FirstLine <= n && n <= r.LastLine)
            return "(Ger:" + std::to_string(s) + " Adr:" + std::to_string(n - r.FirstLine + 1) + ")";
    }
    return {};
}

void Global_Fkt::CloseCfgView() {
    if (View != nullptr) View->CloseCfgView();
}

void Global_Fkt::SetTreeViewFontRed() {
    if (View != nullptr) View->SetPageTreeFontRed();
}

void Global_Fkt::ShowSerialNumber() {
    if (View == nullptr) return;
    const char* serNo = Doc.CfgKunde.SerNo;
    if (serNo[0] == '\0') {
        View->ShowSerialNumber("S/N: ----");
        return;
    }
    const std::string text = "S/N: " + rtl::FromRecordText(serNo, 8);
    // The prefix has 5 characters and the number up to 8, hence the cut at 13.
    View->ShowSerialNumber(text.substr(0, 13));
}

// The number is read from the second character up to the first closing bracket, so "(12) Name"
// gives 12. No view, missing brackets or other text behind the digits give 0, which callers cannot
// tell from a real 0.
int Global_Fkt::GetSelectedHlpDskNumber() {
    if (View == nullptr) return 0;
    const std::string text = View->SelectedHlpDskText();
    const std::size_t close = text.find(')');
    if (text.find('(') == std::string::npos || close == std::string::npos || close < 1) return 0;
    const std::string digits = close > 1 ? text.substr(1, close - 1) : std::string();
    if (digits.empty()) return 0;
    char* end = nullptr;
    const long value = std::strtol(digits.c_str(), &end, 10);
    // The check of the end pointer rejects a partly numeric text such as "12a" as a whole instead
    // of taking its leading digits.
    return (end != nullptr && *end == '\0' && value >= INT32_MIN && value <= INT32_MAX)
               ? static_cast<int>(value)
               : 0;
}
