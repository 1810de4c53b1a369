// The remote-debug dialog.
#include "ui/transfer/FormHlpdskDbg.h"

#include "core/ProgramContext.h"
#include "core/TextService.h"
#include "rtl/Dialogs.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "rtl/Utf8.h"
#include "ui/crypto/FormsCommon.h"
#include "ui/transfer/DialogParts.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"
#include "vcl/Label.h"
#include "vcl/StyledControls.h"

#include <charconv>

namespace {

constexpr const char* kDbgSection = "FrameHlpDskDbg";

/// The decimal number of the whole text; anything else counts as 0.
std::uint32_t DbgNumber(const std::string& text) {
    // from_chars skips no blanks and takes no sign, and the check against `end` refuses trailing
    // characters. So "12" gives 12, while "12 ", "-1", "0x10", an empty text and 4294967296 (too
    // large for 32 bits) all give 0.
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && at == end ? value : 0;
}

/// The first occurrence of `what` replaced.
void DbgReplaceFirst(std::string& text, const std::string& what, const std::string& with) {
    const std::size_t at = text.find(what);
    if (at != std::string::npos) text.replace(at, what.size(), with);
}

} // namespace

using transferdlg::Place;

// The list box and Slots are filled side by side, so an item's index is also its slot's index. The
// order of the steps matters: the device type is set before ReadEntries filters by it, and the
// slots are complete before SelectStored checks the stored index against them.
TFormHlpdskDbg::TFormHlpdskDbg(TComponent* owner, const TTransferArgs& args, const std::string& deviceType,
                               const std::string& path1Caption, const std::string& path2Caption)
    : TForm(owner), Path1Caption(path1Caption), Path2Caption(path2Caption), args_(args) {
    SetName("FormHlpdskDbg");
    BorderStyle = TFormBorderStyle::bsDialog;
    Position = TPosition::poMainFormCenter;
    FormStyle = TFormStyle::fsStayOnTop;
    // Sized before OnResize is bound, so this call cannot run FormResize while the panel does not
    // exist yet.
    SetClientSize(330, 110);
    OnHelp = [this](WORD c, std::intptr_t d, bool& call) { return FormHelp(c, d, call); };
    OnResize = Bind(this, &TFormHlpdskDbg::FormResize);
    // Only the device types 0 to 12 have debug settings.
    const std::uint32_t type = DbgNumber(deviceType);
    // DbgNumber returns 0 for unreadable text too, so type 0 counts only when the text is exactly
    // "0": "7" is taken, "abc" and "13" are not.
    if (!deviceType.empty() && (type != 0 || deviceType == "0") && type <= 12)
        DeviceType = static_cast<int>(type);

    AdvSmoothPanel1 = Place<TAdvSmoothPanel>(this, this, "AdvSmoothPanel1", 0, 0, 330, 110);
    LabelDebug = Place<TLabel>(this, AdvSmoothPanel1, "LabelDebug", 12, 12, 306, 13);
    CoBoxDebug = Place<TComboBox>(this, AdvSmoothPanel1, "CoBoxDebug", 12, 30, 306, 21);
    CoBoxDebug->SetStyle(TComboBoxStyle::csDropDownList);
    ButtonAktivieren = Place<TButton>(this, AdvSmoothPanel1, "ButtonAktivieren", 60, 70, 100, 25);
    ButtonAktivieren->Default = true;
    ButtonAktivieren->OnClick = Bind(this, &TFormHlpdskDbg::ButtonAktivierenClick);
    ButtonAbbruch = Place<TButton>(this, AdvSmoothPanel1, "ButtonAbbruch", 170, 70, 100, 25);
    ButtonAbbruch->Cancel = true;
    ButtonAbbruch->OnClick = Bind(this, &TFormHlpdskDbg::ButtonAbbruchClick);
    cryptoforms::ApplyDialogLayout(*this, AdvSmoothPanel1, *args_.Ctx);

    const TTextService& texts = args_.Ctx->Texts();
    SetCaption(texts.Text(kDbgSection, "CaptionDebug"));
    LabelDebug->SetCaption(texts.Text(kDbgSection, "LabelDebug"));
    ButtonAktivieren->SetCaption(texts.Text(kDbgSection, "ButtonAktivieren"));
    ButtonAbbruch->SetCaption(texts.Text(kDbgSection, "ButtonAbbruch"));
    // Slot 0 is the switched-off entry with module 0 and mask 0. It is added before the file is
    // read, so it is there even when no entry fits.
    Slots.push_back({rtl::Utf8Mid(texts.Text(kDbgSection, "LabelAbgeschaltet"), 0, kNameMax), 0, 0});
    CoBoxDebug->Items().Add(Slots[0].Name);

    // Captures the host pointer itself, not the dialog; the host has to outlive the dialog.
    Command = [host = args_.Host](int cmd, std::uint8_t a, std::uint8_t b, const std::string& s1) {
        host->Command(cmd, a, b, s1);
    };
    ReadEntries();
    SelectStored();
}

TFormHlpdskDbg::~TFormHlpdskDbg() = default;

// One file serves both purposes: the numbered sections Debug1 to Debug100 describe the entries,
// the section Debug without a number keeps the last choice.
std::string TFormHlpdskDbg::DebugFileName() const {
    return rtl::ToFsPath(args_.Ctx->UserPath + "OrvellExtHlpDskDebug.ini");
}

// Gaps in the section numbers are allowed, since a section that does not fit is passed over.
// Reading ends after section 100 or when Slots, the switched-off entry included, holds kSlots.
void TFormHlpdskDbg::ReadEntries() {
    if (DeviceType < 0) return;
    const rtl::TIniFile ini(DebugFileName());
    const std::string typeText = std::to_string(DeviceType);
    for (int n = 1; n <= 100 && static_cast<int>(Slots.size()) < kSlots; ++n) {
        const std::string section = "Debug" + std::to_string(n);
        const std::string types = ini.ReadString(section, "Typen", "A");
        // An "A" in Typen fits every device type, and a section without Typen counts as "A".
        if (types.find('A') == std::string::npos && types.find(typeText) == std::string::npos) continue;
        std::string name = ini.ReadString(section, "Name", "**");
        DbgReplaceFirst(name, "%1", Path1Caption);
        DbgReplaceFirst(name, "%2", Path2Caption);
        // "**" is what a missing Name reads as, so sections absent from the file drop out here.
        if (name.empty() || name == "**") continue;
        TSlot slot;
        slot.Name = rtl::Utf8Mid(name, 0, kNameMax);
        // An unreadable module or mask becomes 0. The entry is still listed, and
        // ButtonAktivierenClick refuses it with a message.
        slot.Modul = DbgNumber(ini.ReadString(section, "Modul", "0"));
        slot.Maske = DbgNumber(ini.ReadString(section, "Maske", "1"));
        CoBoxDebug->Items().Add(slot.Name);
        Slots.push_back(std::move(slot));
    }
}

void TFormHlpdskDbg::SelectStored() {
    // Aktiv is a position in the list, not a section number: if Debug1 was passed over, Debug2
    // stands at 1. With three slots, a stored 3 selects nothing.
    const int stored = rtl::TIniFile(DebugFileName()).ReadInteger("Debug", "Aktiv", 0);
    CoBoxDebug->SetItemIndex(stored >= 0 && stored < static_cast<int>(Slots.size()) ? stored : -1);
}

void TFormHlpdskDbg::ButtonAktivierenClick(TObject*) {
    const int index = CoBoxDebug->ItemIndex();
    // No selection: there is no slot to send.
    if (index < 0 || index >= static_cast<int>(Slots.size())) return;
    const TSlot& slot = Slots[static_cast<std::size_t>(index)];
    // The switched-off entry skips the checks, because its zeros are what is to be sent.
    if (index != 0) {
        // The request carries the module number in one byte.
        if (slot.Modul == 0 || slot.Modul > 255) {
            rtl::MsgBox(args_.Ctx->Text(kDbgSection, "MsgNoModule"), "", rtl::MB_OK | rtl::MB_ICONINFORMATION);
            return;
        }
        if (slot.Maske == 0) {
            rtl::MsgBox(args_.Ctx->Text(kDbgSection, "MsgNoMask"), "", rtl::MB_OK | rtl::MB_ICONINFORMATION);
            return;
        }
    }
    // The checks above keep the cast lossless; a module 300 would arrive as 44. The mask travels
    // as decimal text and so keeps its 32 bits.
    if (Command) Command(23, static_cast<std::uint8_t>(slot.Modul), 0, std::to_string(slot.Maske));
    // Stored only once the request went out: a refused entry leaves the dialog open and the
    // earlier choice in place.
    rtl::TIniFile(DebugFileName()).WriteInteger("Debug", "Aktiv", index);
    Close();
}

void TFormHlpdskDbg::ButtonAbbruchClick(TObject*) {
    Close();
}

void TFormHlpdskDbg::FormResize(TObject*) {
    cryptoforms::ApplyDialogLayout(*this, AdvSmoothPanel1, *args_.Ctx);
}

// The host shows the help, and CallHelp false keeps the form's own help call from following.
bool TFormHlpdskDbg::FormHelp(WORD, std::intptr_t, bool& CallHelp) {
    args_.Host->ShowHelp();
    CallHelp = false;
    return true;
}
