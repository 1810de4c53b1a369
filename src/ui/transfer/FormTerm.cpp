// The device terminal window.
#include "ui/transfer/FormTerm.h"

#include "core/Globalfkt.h"
#include "core/ProgramContext.h"
#include "core/TextService.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "rtl/Timer.h"
#include "ui/crypto/FormsCommon.h"
#include "ui/transfer/DeviceText.h"
#include "ui/transfer/DialogParts.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/Keys.h"
#include "vcl/Menus.h"
#include "vcl/Panel.h"
#include "vcl/RichEdit.h"
#include "vcl/StyledControls.h"
#include "vcl/Widgetset.h"

#include <cstdio>
#include <ctime>

namespace {

// Shows the characters a device sends and sends typed keys back to it, with the device's echo as
// the display of what was typed. ReceiveChar collects bytes in TermRxBuf; ShowText empties it into
// the terminal log and the text area, or hands the text to the host's helpdesk view when the
// window is hidden or TermNoData is set. TimerShowData brings out short remainders, TimerNoData
// diverts the output after a silence, and TimerCloseTerm finishes what ButtonAbbClick begins.
// Commands leave through the replaceable Command function, and closing hides the window instead of
// destroying it.
constexpr const char* kTermSection = "FormTerm";
constexpr int kTermHelpContext = 19;
constexpr WORD kVkMenu = 0x12, kVkCapital = 0x14;
/// The system's scroll-bar colour: the text area's colour while refreshing is stopped.
constexpr TColor kClScrollBar = 0xFF000000;

std::string TermNow() {
    const std::time_t t = std::time(nullptr);
    std::tm now{};
    localtime_r(&t, &now);
    char date[16], time[16];
    std::strftime(date, sizeof date, "%d.%m.%Y", &now);
    std::strftime(time, sizeof time, "%H:%M:%S", &now);
    return std::string(date) + " / " + time;
}

} // namespace

using transferdlg::Place;

TFormTerm::TFormTerm(TComponent* owner, const TTransferArgs& args) : TForm(owner), args_(args) {
    SetName("FormTerm");
    Position = TPosition::poMainFormCenter;
    SetClientSize(840, 576);
    HelpContext = kTermHelpContext;

    AdvSmoothPanel1 = Place<TAdvSmoothPanel>(this, this, "AdvSmoothPanel1", 0, 0, 840, 576);
    RichEditTerm = Place<TRichEdit>(this, AdvSmoothPanel1, "RichEditTerm", 0, 0, 840, 536);
    TFont mono = RichEditTerm->Font();
    mono.Name = "Courier New";
    mono.Size = 11; // 15 pixels at 96 dpi
    RichEditTerm->SetFont(mono);
    RichEditTerm->SetWordWrap(false);
    RichEditTerm->SetScrollBars(TScrollStyle::ssBoth);
    RichEditTerm->WantReturns = false;
    RichEditTerm->OnKeyDown = Bind(this, &TFormTerm::RichEditTermKeyDown);
    RichEditTerm->OnKeyPress = Bind(this, &TFormTerm::RichEditTermKeyPress);

    ButtonPrint = Place<TButton>(this, AdvSmoothPanel1, "ButtonPrint", 8, 544, 90, 25);
    ButtonPrint->OnClick = Bind(this, &TFormTerm::ButtonPrintClick);
    ButtonSave = Place<TButton>(this, AdvSmoothPanel1, "ButtonSave", 106, 544, 90, 25);
    ButtonSave->OnClick = Bind(this, &TFormTerm::ButtonSaveClick);
    CheckBox1 = Place<TCheckBox>(this, AdvSmoothPanel1, "CheckBox1", 220, 548, 150, 17);
    CheckBox1->OnClick = Bind(this, &TFormTerm::CheckBox1Click);
    CheckBox2 = Place<TCheckBox>(this, AdvSmoothPanel1, "CheckBox2", 380, 548, 150, 17);
    CheckBox2->OnClick = Bind(this, &TFormTerm::CheckBox2Click);
    ButtonDebug = Place<TButton>(this, AdvSmoothPanel1, "ButtonDebug", 600, 544, 90, 25);
    ButtonDebug->SetVisible(false);
    ButtonAbb = Place<TButton>(this, AdvSmoothPanel1, "ButtonAbb", 742, 544, 90, 25);
    ButtonAbb->OnClick = Bind(this, &TFormTerm::ButtonAbbClick);

    auto timer = [this](const char* name, unsigned ms, void (TFormTerm::*handler)(TObject*)) {
        auto* t = new TTimer(this);
        t->SetName(name);
        t->SetEnabled(false);
        t->SetInterval(ms);
        t->OnTimer = Bind(this, handler);
        return t;
    };
    TimerNoData = timer("TimerNoData", 3000, &TFormTerm::TimerNoDataTimer);
    TimerShowData = timer("TimerShowData", 50, &TFormTerm::TimerShowDataTimer);
    TimerCloseTerm = timer("TimerCloseTerm", 500, &TFormTerm::TimerCloseTermTimer);

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->SetName("PopupMenu1");
    auto item = [this](const char* name, const char* caption) {
        auto* i = new TMenuItem(this);
        i->SetName(name);
        i->SetCaption(caption);
        PopupMenu1->Items()->Add(i);
        return i;
    };
    // Copy and paste work on the text area through the clipboard; pasted text is not sent.
    Kopieren1 = item("Kopieren1", "Kopieren");
    Kopieren1->SetShortCut(ShortCut('C', ssCtrl));
    Kopieren1->OnClick = Bind(this, &TFormTerm::Kopieren1Click);
    Einfgen1 = item("Einfgen1", "Einfügen");
    Einfgen1->SetShortCut(ShortCut('V', ssCtrl));
    Einfgen1->OnClick = Bind(this, &TFormTerm::Einfgen1Click);
    StoppRefresh1 = item("StoppRefresh1", "Stopp Refresh");
    StoppRefresh1->OnClick = Bind(this, &TFormTerm::StoppRefresh1Click);
    ImVordergrund1 = item("ImVordergrund1", "Im Vordergrund");
    ImVordergrund1->OnClick = Bind(this, &TFormTerm::ImVordergrund1Click);
    RichEditTerm->PopupMenu = PopupMenu1;

    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnShow = Bind(this, &TFormTerm::FormShow);
    OnHide = Bind(this, &TFormTerm::FormHide);
    OnActivate = Bind(this, &TFormTerm::FormActivate);
    OnResize = [this](TObject*) { LayoutControls(); };

    const TTextService& texts = args_.Ctx->Texts();
    SetCaption(texts.Text(kTermSection, "FormTerminalName"));
    CheckBox1->SetCaption(texts.Text(kTermSection, "StopRefresh"));
    for (TButton* b : {ButtonAbb, ButtonSave, ButtonPrint})
        b->SetCaption(texts.Text(kTermSection, b->Name()));
    CheckBox2->SetCaption(texts.Text(kTermSection, "OnTop"));
    // The text area's menu, under its items' names.
    for (TMenuItem* i : {Kopieren1, Einfgen1, StoppRefresh1, ImVordergrund1})
        i->SetCaption(texts.Text(kTermSection, i->Name()));

    RichEditTerm->Lines().Clear();
    LastLineIndex = 0;
    const bool onTop = rtl::TIniFile(rtl::ToFsPath(args_.Ctx->SettingsFileName()))
                           .ReadInteger("System", "TerminalVordergrund", 0) != 0;
    // Sets style, check box and menu item together; its syncing_ guard keeps CheckBox2Click from
    // writing the value just read back to the file.
    SetOnTop(onTop);
    StoppRefresh1->SetChecked(CheckBox1->Checked());
    cryptoforms::ApplyDialogLayout(*this, AdvSmoothPanel1, *args_.Ctx);
    LayoutControls();

    // The lambda holds the host pointer itself, not this form. Another function may be put in its
    // place, and the handlers test Command for being set before they call it.
    Command = [host = args_.Host](int cmd, std::uint8_t a, std::uint8_t b, const std::string& s1) {
        host->Command(cmd, a, b, s1);
    };
}

TFormTerm::~TFormTerm() {
    args_.Host->SetHelpContext(1);
}

void TFormTerm::LayoutControls() {
    // The text area fills the window above the button bar, whatever size the user gives it.
    const int w = ClientWidth(), h = ClientHeight();
    if (w < 200 || h < 100) return;
    // Starting at -1 with one pixel more height keeps the lower edge at h. At 840 by 576 the text
    // area gets 536 pixels, and within the panel the buttons stand at 544, the check boxes at 548
    // and ButtonAbb at 742 from the left.
    AdvSmoothPanel1->SetBounds(0, -1, w, h + 1);
    RichEditTerm->SetBounds(0, 0, w, h - 40);
    for (TControl* c : {static_cast<TControl*>(ButtonPrint), static_cast<TControl*>(ButtonSave),
                        static_cast<TControl*>(ButtonDebug), static_cast<TControl*>(ButtonAbb)})
        c->SetTop(h - 32);
    CheckBox1->SetTop(h - 28);
    CheckBox2->SetTop(h - 28);
    ButtonAbb->SetLeft(w - 98);
}

std::string TFormTerm::LogFileName() const {
    return rtl::ToFsPath(args_.Ctx->UserPath + "AutoTerminal.log");
}

void TFormTerm::WriteTermLog(const std::string& cp1252) const {
    const std::string path = LogFileName();
    if (path.empty()) return;
    // Opened in binary, so the loop below alone decides the line ends: "A\nB" is stored as A, CR,
    // LF, B. Opening and closing per call leaves the file free for the renaming in FormShow.
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (f == nullptr) return;
    // As a text-mode append: each line feed is stored as carriage return and line feed.
    std::string text;
    text.reserve(cp1252.size() + 16);
    for (char c : cp1252) {
        if (c == '\n') text += '\r';
        text += c;
    }
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

void TFormTerm::Log(const std::string& text) const {
    args_.Ctx->WriteLog(text);
}

// ---- Received characters ---------------------------------------------------------------------

void TFormTerm::ReceiveChar(std::uint8_t c, std::size_t index, std::size_t count) {
    // Index and count place the byte in its received chunk: the last of 25 has index 24. A count
    // of 0 never marks a chunk end, and such text waits for the timer or for kRxShowAt.
    const bool chunkEnd = count > 0 && index + 1 == count;
    // Zero bytes are not stored and do not count as text for the no-data watch.
    if (c == 0) {
        // The end of a chunk before a frame: what came so far shows now.
        if (chunkEnd && TermRxCount > 0) ShowText();
        return;
    }
    // A hidden terminal keeps the text for the helpdesk view, whose timer shows it; with
    // neither the text has nowhere to go.
    textSinceWatch_ = true;
    // The host is asked only while the window is hidden. When it declines, the byte is dropped,
    // though it has already counted as text for the no-data watch.
    const bool forView = !Visible() && args_.Host->HoldHelpdeskText();
    if (!Visible() && !forView) return;
    // The buffer never runs past its end: it is shown before it is full.
    if (TermRxCount >= kRxBufSize) ShowText();
    TermRxBuf[TermRxCount++] = c;
    TimerShowData->SetEnabled(true);
    // Switching the timer off and on starts its 3 seconds anew, so the silence is measured from
    // the last byte. Once TermNoData is set, or when no watch is running, the timer is left alone.
    if (!TermNoData && TimerNoData->Enabled()) {
        TimerNoData->SetEnabled(false);
        TimerNoData->SetEnabled(true);
    }
    if (TermRxCount >= kRxShowAt) Log("Show_Daten aus Daten_Chk Anz:" + std::to_string(TermRxCount));
    // A well-filled buffer or the end of a chunk of more than 20 bytes is shown at once: 25 bytes
    // appear with the last one, while a 5-byte chunk waits for TimerShowData, which gathers small
    // pieces.
    if (TermRxCount >= kRxShowAt || (chunkEnd && count > 20)) ShowText();
}

void TFormTerm::ShowText() {
    if (TermRxCount == 0) return;
    TimerShowData->SetEnabled(false);
    Log("Show_Daten ein");
    std::string raw(reinterpret_cast<const char*>(TermRxBuf), TermRxCount);
    // Emptied before the text is handed on, so a call that comes back into ShowText or ReceiveChar
    // finds a free buffer and shows nothing twice.
    TermRxCount = 0;
    const int trace = args_.Ctx->TraceLevel;
    if (trace == 4 || trace == 5 || trace == 9)
        for (const std::string& line : Global_Fkt::SplitLogLines(raw, "GetDataTerm:"))
            Log(line);
    if (raw == "\b \b") raw.clear(); // the device's erase of one character shows nothing
    if (!raw.empty()) {
        WriteTermLog(raw);
        const std::string text = rtl::Cp1252ToUtf8(raw);
        if (!Visible() || TermNoData) {
            // A silent or hidden terminal leaves the device's text to the helpdesk view.
            if (!args_.Host->ShowHelpdeskText(text))
                Log("Daten vom Gerät konnten weder im Term noch Hlpdsk angezeigt werden");
        } else {
            TStrings& lines = RichEditTerm->Lines();
            Log("Str1:" + (lines.Count() > 0 ? lines[lines.Count() - 1] : std::string()));
            Log("Str2:" + text);
            devtext::AppendToLines(lines, text);
            LastLineIndex = static_cast<std::uint32_t>(lines.Count() - 1);
            // Focus returns to the text area only for output that follows a key press, so unasked
            // device text does not pull it away from another control.
            if (KeyTyped != 0 && RichEditTerm->CanFocus()) RichEditTerm->SetFocus();
            KeyTyped = 0;
            Log("Data out");
        }
    }
    Log("Show_Daten aus");
}

// ---- Typing ----------------------------------------------------------------------------------

std::string TFormTerm::LastLine() const {
    const TStrings& lines = RichEditTerm->Lines();
    return lines.Count() == 0 ? std::string() : lines[lines.Count() - 1];
}

int TFormTerm::LastLineNo() const {
    return std::max(0, RichEditTerm->Lines().Count() - 1);
}

// With no lines yet the text becomes the first one, since there is no last index to replace.
void TFormTerm::ShowAsLastLine(const std::string& text) {
    TStrings& lines = RichEditTerm->Lines();
    if (lines.Count() == 0)
        lines.Add(text);
    else
        lines.SetString(lines.Count() - 1, text);
}

void TFormTerm::RichEditTermKeyDown(TObject*, WORD& Key, TShiftState Shift) {
    // Ctrl+R, Ctrl+E and Ctrl+A would change the alignment or the selection.
    if (Key == VK_RETURN || Key == VK_SHIFT || Key == VK_CONTROL || Key == kVkMenu || Key == kVkCapital ||
        Key == 'R' || Key == 'E' || Key == 'A' || (NoInput != 0 && Key == VK_BACK)) {
        Key = 0;
        return;
    }
    (void)Shift;
    // Key-down comes before key-press, so this keeps the line as it stood before the key, for the
    // backspace handling there.
    InputLine = LastLine();
    const int last = LastLineNo();
    if (last != EditLineIndex) {
        // A new last line starts the count of typed characters over. From EditLineIndex 1, a last
        // line of 2 gives 0, while a jump to 5 gives 1; typing on in the same line adds one per
        // key, backspace excepted.
        EditCount = last <= EditLineIndex + 1 ? 0 : 1;
        EditLineIndex = last;
    } else if (Key != VK_BACK) {
        ++EditCount;
    }
}

void TFormTerm::RichEditTermKeyPress(TObject*, char& Key) {
    TimerShowData->SetEnabled(true);
    const char c = Key;
    // The device echoes what it gets; the text area shows only that.
    Key = 0;
    if (NoInput != 0) return;
    if (Command) Command(2, static_cast<std::uint8_t>(c), 0, "");
    KeyTyped = 1;
    TimerShowData->SetInterval(50);
    // EditCount limits how far backspace may go: with "x> ab" and a count of 2 the line becomes
    // "x> a" and the count 1. At 0 the saved line is put back, so text in front of the typed
    // characters is kept.
    if (c == '\b' && LastLineNo() == EditLineIndex) {
        if (EditCount > 0) {
            --EditCount;
            std::string shown = InputLine;
            if (!shown.empty()) shown.pop_back();
            ShowAsLastLine(shown);
        } else {
            ShowAsLastLine(InputLine);
        }
    }
}

// ---- Timers ----------------------------------------------------------------------------------

void TFormTerm::TimerShowDataTimer(TObject*) {
    // One shot: ReceiveChar, a key press or SetStopRefresh arms it again.
    TimerShowData->SetEnabled(false);
    if (args_.Ctx->TraceLevel == 9) Log("TimerShowData");
    if (TermRxCount == 0) return;
    // While refreshing is stopped, this timer leaves fewer than kRxShowAt bytes waiting in the
    // buffer.
    if (CheckBox1->Checked() && TermRxCount < kRxShowAt) return;
    ShowText();
}

void TFormTerm::StartNoDataWatch() {
    // Cleared before the timer starts, so TimerNoDataTimer judges just the text of this watch.
    textSinceWatch_ = false;
    TimerNoData->SetEnabled(true);
}

void TFormTerm::TimerNoDataTimer(TObject*) {
    TimerNoData->SetEnabled(false);
    // A history readout the device left without a word would show only the window's heading.
    if (NoInput != 0 && !textSinceWatch_ && Visible())
        RichEditTerm->Lines().Add(args_.Ctx->Text(kTermSection, "MsgKeineEintraege"));
    Log("TIMER_NO_DATA Beenden");
    // From here ShowText hands its text to the helpdesk view even with the window visible;
    // ButtonAbbClick clears the flag again.
    TermNoData = true;
    Log("Term umgeleitet : true");
    if (Command) Command(21, 0, 0, "0");
}

void TFormTerm::TimerCloseTermTimer(TObject*) {
    TimerCloseTerm->SetEnabled(false);
    Hide();
    // The helpdesk view takes the connection back; without it the connection ends.
    if (args_.Host->TerminalGone()) return;
    // Two cases end before the command: the host has dealt with the terminal's end, or
    // ServiceCenterMode is set. Command 12 goes out in the remaining case.
    if (args_.Ctx->ServiceCenterMode != 0) return;
    if (Command) Command(12, 0, 0, "");
}

// ---- Showing and closing ---------------------------------------------------------------------

void TFormTerm::FormShow(TObject*) {
    args_.Host->TerminalShown();
    args_.Host->ShowTransferDialog(false);
    const std::string log = LogFileName();
    if (!log.empty()) {
        // The size test creates a missing log and leaves no file open.
        if (std::FILE* f = std::fopen(log.c_str(), "ab")) {
            std::fclose(f);
            if (rtl::FileSize(log) > kLogRollOver) {
                // Swaps the last three characters: AutoTerminal.log becomes AutoTerminal.bak. An
                // older .bak is deleted first to clear the name, so one earlier log is kept, and
                // the next write starts a new file.
                std::string bak = log.substr(0, log.size() - 3) + "bak";
                if (rtl::FileExists(bak)) rtl::DeleteFile(bak);
                rtl::RenameFile(log, bak);
            }
        }
    }
    RichEditTerm->Lines().Clear();
    RichEditTerm->Lines().Add(args_.Ctx->Text(kTermSection, "TxtDateTime") + " " + TermNow());
    RichEditTerm->Lines().Add("");
    LastLineIndex = 1;
    EditLineIndex = 1;
    EditCount = 0;
    if (RichEditTerm->CanFocus()) RichEditTerm->SetFocus();
}

void TFormTerm::FormHide(TObject*) {
    args_.Host->ShowTransferDialog(true);
}

void TFormTerm::FormActivate(TObject*) {
    args_.Host->SetHelpContext(kTermHelpContext);
}

void TFormTerm::ButtonAbbClick(TObject*) {
    Log("Tem Ende");
    // Must come before the timers are switched off below, because SetStopRefresh starts
    // TimerShowData again.
    SetStopRefresh(false);
    Hide();
    TimerNoData->SetEnabled(false);
    TimerShowData->SetEnabled(false);
    TermNoData = false;
    // The closing commands go out only while the host shows its transfer panel, and the second one
    // is left out for a terminal without input. TimerCloseTerm then lets half a second pass before
    // the connection is given back or ended.
    if (args_.Host->TransferPanelShown() && Command) {
        Command(2, 3, 1, "");
        if (NoInput == 0) Command(2, 'l', 1, "");
    }
    TimerCloseTerm->SetEnabled(true);
}

void TFormTerm::FormClose(TObject*, TCloseAction& Action) {
    // The window stays for the program's life; closing ends the terminal as the button does.
    Action = TCloseAction::caNone;
    // A hidden window has been ended already, so a second close sends no commands.
    if (Visible()) ButtonAbbClick(nullptr);
}

// ---- Buttons and switches --------------------------------------------------------------------

void TFormTerm::ButtonPrintClick(TObject*) {
    rtl::PrintRequest request;
    request.title = "Terminal";
    if (rtl::Dialogs().PrintDialog(request)) {
        // The printer or file chosen in this dialog, not the one set up elsewhere.
        PrintJob where;
        where.printerName = request.printerName;
        where.outputFile = request.outputFile;
        where.copies = request.copies;
        where.landscape = request.landscape;
        where.ownTarget = true;
        if (!RichEditTerm->Print("Terminal", where))
            rtl::MsgBox(args_.Ctx->Texts().Text(kTermSection, "MsgPrintError"), Caption());
    }
    if (RichEditTerm->CanFocus()) RichEditTerm->SetFocus();
}

void TFormTerm::ButtonSaveClick(TObject*) {
    rtl::FileDialogRequest request;
    request.kind = rtl::FileDialogRequest::Kind::Save;
    request.filter = args_.Ctx->Text("FileDialog", "TerminalLogs") + "|*.txt";
    request.defaultExt = "txt";
    request.fileName = "Terminal";
    request.initialDir = args_.Ctx->UserPath;
    std::vector<std::string> files;
    if (!rtl::Dialogs().FileDialog(request, files) || files.empty()) return;
    if (!RichEditTerm->SaveToFile(rtl::ToFsPath(files.front())))
        rtl::MsgBox(files.front(), "", rtl::MB_OK | rtl::MB_ICONERROR);
}

void TFormTerm::SetStopRefresh(bool on) {
    // Setting a check state can raise the click handlers, which lead back here; the flag ends that
    // loop.
    if (syncing_) return;
    syncing_ = true;
    CheckBox1->SetChecked(on);
    StoppRefresh1->SetChecked(on);
    syncing_ = false;
    // The timer is started in both cases: after resuming, text held in the buffer shows after
    // about 50 ms.
    TimerShowData->SetInterval(on ? 5000 : 50);
    TimerShowData->SetEnabled(true);
    RichEditTerm->SetColor(on ? kClScrollBar : clWindow);
    // When stopped, the focus goes to the check box, so keys no longer reach the text area and the
    // device; resuming gives it back.
    TWinControl* focus = on ? static_cast<TWinControl*>(CheckBox1) : RichEditTerm;
    if (focus->CanFocus()) focus->SetFocus();
}

void TFormTerm::CheckBox1Click(TObject*) {
    if (!syncing_) SetStopRefresh(CheckBox1->Checked());
}

void TFormTerm::Kopieren1Click(TObject*) {
    RichEditTerm->CopyToClipboard();
}

void TFormTerm::Einfgen1Click(TObject*) {
    // Only into the text area: nothing of it goes to the device.
    RichEditTerm->PasteFromClipboard();
}

void TFormTerm::StoppRefresh1Click(TObject*) {
    SetStopRefresh(!CheckBox1->Checked());
}

void TFormTerm::SetOnTop(bool on) {
    if (syncing_) return;
    syncing_ = true;
    CheckBox2->SetChecked(on);
    ImVordergrund1->SetChecked(on);
    syncing_ = false;
    FormStyle = on ? TFormStyle::fsStayOnTop : TFormStyle::fsNormal;
}

void TFormTerm::CheckBox2Click(TObject*) {
    if (syncing_) return;
    SetOnTop(CheckBox2->Checked());
    rtl::TIniFile(rtl::ToFsPath(args_.Ctx->SettingsFileName()))
        .WriteInteger("System", "TerminalVordergrund", CheckBox2->Checked() ? 1 : 0);
}

void TFormTerm::ImVordergrund1Click(TObject*) {
    // Goes through the check box, whose click handler sets the window style and stores the choice.
    CheckBox2->SetChecked(!CheckBox2->Checked());
}
