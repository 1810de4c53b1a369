// The main form's construction and destruction: folders, the language file, the first log
// lines, the layout, the cleared record and the command line.
#include "ui/main/Main.h"
#include "ui/convcenter/ConvCenterHost.h"
#include "ui/convcenter/FormConversionCenter.h"
#include "ui/helpdesk/FrameHlpDsk.h"
#include "ui/main/MainEngineHost.h"
#include "ui/main/MainHelpdeskHost.h"
#include "ui/main/MainMenuTable.h"
#include "ui/main/MainTransferHost.h"
#include "ui/transfer/ConnectionState.h"
#include "ui/transfer/FormDatTransfer.h"

#include "core/Globalfkt.h"
#include "core/UserFolder.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "rtl/Process.h"
#include "ui/kit/CfgPage.h"
#include "vcl/Application.h"
#include "vcl/Image.h"
#include "vcl/Menus.h"
#include "vcl/StatusBar.h"
#include "vcl/StyledControls.h"
#include "vcl/ToolkitTexts.h"
#include "vcl/TreeView.h"
#include "voice/VoiceConvert.h"

#include <algorithm>
#include <cstring>

TMainForm* MainForm = nullptr;

namespace {

constexpr const char* kRequiredVersion = "2.3";
constexpr const char* kProgramVersion = "Version 7.62";
constexpr std::int64_t kLogDeleteSize = 3000000;
constexpr TColor clGradientInactiveCaption = 0xFF00001C;

/// A decimal number as the platform's conversion reads it, 0 for anything else.
std::uint32_t DecimalOrZero(const std::string& text) {
    if (text.empty()) return 0;
    std::size_t used = 0;
    try {
        const long value = std::stol(text, &used, 10);
        if (used != text.size() || value < INT32_MIN || value > INT32_MAX) return 0;
        return static_cast<std::uint32_t>(value);
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace

TMainForm::TMainForm(TComponent* owner, const TMainFormStart& start) : TForm(owner) {
    MainForm = this;
    doc_->Listener = this;
    // Every text the user types ends in a code page 1252 field or file.
    Application->OnTextRefused = [this](const std::string& character) {
        Application->MessageBox(
            Global_Fkt::ReplacePlaceholder(ctx_->Text("PageKit", "MsgNoCp1252"), "%1", character),
            Ctx().ProgramTitle, rtl::MB_OK | rtl::MB_ICONWARNING);
    };
    conn_ = std::make_unique<TConnectionState>();
    transferHost_ = std::make_unique<TMainTransferHost>(*this);
    engineHost_ = std::make_unique<TMainEngineHost>(*this);
    helpdeskHost_ = std::make_unique<TMainHelpdeskHost>(*this);
    OnOpenTransferDialog = [this](const std::string& mode) { OpenDatTransfer(mode); };
    OnKeyTransferReady = [this](int action, bool sendAllowed) { OpenKeyTransfer(action, sendAllowed); };
    CreateControls();
    InitPageSwitching();
    BindFileCommands();
    ProgramStarter = [](const std::string& program, const std::vector<std::string>& args,
                        const std::string& workingDir) {
        return rtl::StartProgram(rtl::ToFsPath(program), args, workingDir) > 0;
    };
    DocumentOpener = [](const std::string& path) { return rtl::OpenDocument(path); };
    BindConversionCenter();
    LangCopyName = "OrvellExtHlpDsk.txt";
    // Our platform lays out at 96 dots per inch, so the tree keeps its full height.
    TreeViewHeight = 630;
    // Wide enough for the widest page beside the tree; the widgetset fits it to the screen,
    // and what the screen cannot show scrolls.
    SetBounds(Left(), Top(), 1015, 760);
    const int frameWidth = Width() - ClientWidth();
    SetWidth(frameWidth + TreeView->Left() + TreeView->Width() + kWidestPageWidth + 10);
    TreeView->SetHeight(static_cast<int>(TreeViewHeight));
    TreeViewHlpdsk->SetHeight(static_cast<int>(TreeViewHeight));
    Ctx().Log.TermLogFile = nullptr;
    StartGlobalFkt = new Global_Fkt(*doc_, *ctx_);
    if (CmdLineHasNoCheck(start.CommandLine)) Ctx().NoCheck = 1;
    const std::string programFolder = rtl::IncludeTrailingPathDelimiter(
        start.ProgramFolder.empty() ? rtl::ProgramFolder() : start.ProgramFolder);
    if (rtl::FileExists(programFolder + "setup.ini"))
        Ctx().UpgradeCode = rtl::TIniFile(programFolder + "setup.ini").ReadString("data", "UpgradeCode", "");
    Ctx().ProgramPath = ToProgramPath(programFolder);
    Ctx().TraceLevel = 1;
    Ctx().WriteDirect = 1;
    SettleFolders(start);
    WriteLog("Pfad TxtDatei:" + rtl::ToFsPath(Ctx().UserPath + "OrvellExtHlpDsk.txt"));
    // The log names the system the program runs on; the looks are those of the newer systems
    // (the oldest ones got style 6 and the plain surface).
    WriteLog("System:" + rtl::SystemName());
    WinVersion6 = 1;
    Menu = MainMenu;
    // Down to the status bar below the tree (PlaceControls puts it there), with nothing under
    // it; the menu bar comes on top.
    SetClientSize(ClientWidth(), TreeView->Top() + static_cast<int>(TreeViewHeight) + StatusBar->Height());
    SetColor(clGradientInactiveCaption);
    Ctx().StyleIndex = static_cast<std::uint32_t>(AdvFormStyler1->Style());
    AdvSmoothPanelMain->SetBounds(0, 0, Width(), Height());
    AdvSmoothPanelMain->SetVisible(true);
    AdvReflectionImage1->SetVisible(false);
    AdvReflectionImage1->SetBounds(AdvReflectionImage1->Left(), AdvReflectionImage1->Top(), 640, 559);
    ImageMain->SetVisible(!AdvReflectionImage1->Visible());
    // The text layer is code page 1252 on every system, so there is no other code page to
    // warn about.
    RefreshLanguageFile();
    delete StartGlobalFkt;
    StartGlobalFkt = nullptr;
    GlobalFkt = new Global_Fkt(*doc_, *ctx_);
    GlobalFkt->View = this;
    // Pages created without args of their own (dialogs of this window) edit this document.
    pages::SetDefaultArgs(PageArgs());
    voice::InstallVoiceConverter(*doc_, *ctx_);
    if (!CheckLanguageFile()) return;
    ScanAnsagen();
    Ctx().ProgramTitle = ctx_->Text("MainForm", "MainFormName") + " JQ III";
    MenuItem(TMenuId::MenuExtraLtgPara)->SetVisible(false);
    SetCaption(Ctx().ProgramTitle + " " + kProgramVersion);
    PlaceControls();
    std::copy(std::begin(Ctx().ModulLineCountStd), std::end(Ctx().ModulLineCountStd), Doc().ModulLineCount);
    std::copy(std::begin(Ctx().ModulPortCountStd), std::end(Ctx().ModulPortCountStd), Doc().ModulPortCount);
    HelpContext = 1;
    Doc().CfgModified = Doc().BackEnabled = TermTextMode = HasIpPath = 0;
    DialogResult = 0;
    if (rtl::FileExists(Ctx().ProgramPath + "PRG_PICT.png"))
        ImageMain->Picture().LoadFromFile(Ctx().ProgramPath + "PRG_PICT.png");
    std::memset(&Doc().CfgData, 0, sizeof Doc().CfgData);
    ImageMain->SetLeft(166);
    // The window icon comes with the widgetset's application icon. The secrets of the command line never
    // reach the log as they stand.
    if (CmdLineHasFields(start.CommandLine)) {
        CmdLineFields = true;
        CmdLineRest = ReadCmdLineFields(start.CommandLine, AutoHlpDskParams);
        AddLogSecret(AutoHlpDskParams.Password);
        AddLogSecret(AutoHlpDskParams.Key);
        AddLogSecret(AutoHlpDskParams.DevPassword);
    } else {
        CmdLineRest = start.CommandLine;
    }
    for (TControl* child :
         std::initializer_list<TControl*>{TreeViewHlpdsk, TreeView, StatusBar, PVoiceRec, PanelKndgesperrt,
                                          PanelDaten, ImageMain, ButtonChKndHlpDsk})
        child->SetParent(AdvSmoothPanelMain);
    MenuItem(TMenuId::MenuExtraBSICardReader)->SetVisible(true);
    LoadTxtFormate();
    AutoHlpDskStep = 1;
}

void TMainForm::SettleFolders(const TMainFormStart& start) {
    Ctx().UserPath = StartGlobalFkt->ReadUserPath();
    if (Ctx().UserPath.size() >= 2 && Ctx().UserPath[Ctx().UserPath.size() - 2] == '\\')
        Ctx().UserPath.pop_back();
    // The line waits until the log's folder is known, so that it never lands in the current
    // folder.
    const std::string fromRegistry =
        "UserPath aus Reg:" + (Ctx().UserPath.empty() ? std::string("-") : rtl::ToFsPath(Ctx().UserPath));
    if (Ctx().UserPath.empty()) {
        // No folder in the registry: the user's own data folder, seeded from the shipped data.
        const std::string programFolder =
            start.ProgramFolder.empty() ? rtl::ProgramFolder() : start.ProgramFolder;
        const std::string folder = rtl::IncludeTrailingPathDelimiter(rtl::AppDataFolder());
        SeedUserFolder(folder, ShippedDataFolder(programFolder));
        Ctx().UserPath = ToProgramPath(folder);
    }
    rtl::ForceDirectories(Ctx().UserPath);
    // An oversized log is dropped before the start writes its first line into it.
    if (rtl::FileSize(Ctx().UserPath + "OrvellExtHlpDsk.log") > kLogDeleteSize)
        rtl::DeleteFile(Ctx().UserPath + "OrvellExtHlpDsk.log");
    WriteLog(fromRegistry);
    WriteLog("UserPath:" + rtl::ToFsPath(Ctx().UserPath));
    ctx_->SetUserFolder(Ctx().UserPath);
}

void TMainForm::RefreshLanguageFile() {
    const std::string language = LanguageFileName();
    // The user folder's copy has the language file's own name here, so the program folder's
    // shipped copy is the one that refreshes it.
    std::string copy;
    for (const std::string& candidate : {Ctx().UserPath + LangCopyName, Ctx().ProgramPath + LangCopyName,
                                         Ctx().ProgramPath + "data\\" + LangCopyName}) {
        if (rtl::SameText(candidate, language) || !rtl::FileExists(candidate)) continue;
        copy = candidate;
        break;
    }
    if (copy.empty()) return;
    // A language chosen with the language switch is refreshed from the shipped file of that
    // language, never replaced by the default language's; without one it stays as it is.
    copy = LanguageRefreshSource(language, copy);
    if (copy.empty()) return;
    // The copy replaces the file whole before it returns, so nothing is left to wait for. A
    // file that holds those bytes already is not written again: most starts change nothing.
    rtl::CopyFileIfChanged(language, language + ".Bak");
    rtl::CopyFileIfChanged(copy, language);
}

bool TMainForm::CheckLanguageFile() {
    const std::string language = LanguageFileName();
    if (!rtl::FileExists(language)) {
        // No language file: nothing to take the words from.
        Application->MessageBox("The language file " + rtl::ToFsPath(language) + " was not found.", "",
                                rtl::MB_OK);
        BitBtnBeendenClick(nullptr);
        return false;
    }
    // The refreshed file is the one the program's texts come from.
    ctx_->ReloadTexts();
    HandToolkitTexts();
    if (ctx_->Text("Version", "Vers") != kRequiredVersion) {
        // A language file of another version may lack the words: this text is the program's own.
        Application->MessageBox("The language file " + rtl::ToFsPath(language) + " is not of version " +
                                    kRequiredVersion + ", which this program needs.",
                                "", rtl::MB_OK);
        BitBtnBeendenClick(nullptr);
        return false;
    }
    Ctx().Language = DecimalOrZero(ctx_->Texts().Text("Version", "Sprache", ""));
    return true;
}

bool TMainForm::ConvertVoiceFile(const std::string& name, int toWav, int pstn, int caller) {
    // Through the installed converter, which knows what it converted before.
    if (ctx_->VoiceFileConverter) return ctx_->VoiceFileConverter(name, toWav, pstn, caller);
    return voice::ConvertVoiceFile(*doc_, *ctx_, name, toWav, pstn, caller);
}

void TMainForm::CheckWavFile(int pstn) {
    voice::CheckWavFile(*doc_, *ctx_, pstn);
}

void TMainForm::ScanAnsagen() {
    const std::string lengthError = ctx_->Text("Allg", "MsgAnsLenError");
    static const char* const prefixes[4] = {"G_", "F_", "E_", "I_"};
    for (const std::string& name : rtl::FindFiles(Ctx().AnsagePath, "*.wav")) {
        if (name.size() >= 54) Application->MessageBox(name + lengthError, "", rtl::MB_OK);
        for (int i = 0; i < 4; ++i)
            if (name.find(prefixes[i]) != std::string::npos) Ctx().AnsageLangPresent[i] = 1;
    }
}

void TMainForm::PlaceControls() {
    // Hints stay 15 s on screen; the widgetset keeps its own hint timing.
    StatusBar->SetBounds(StatusBar->Left(), TreeView->Top() + TreeView->Height(), Width() - 10,
                         StatusBar->Height());
    PlaceStatusBar();
    ButtonChKndHlpDsk->SetTop(TreeView->Top() + static_cast<int>(TreeViewHeight) -
                              ButtonChKndHlpDsk->Height());
}

void TMainForm::PlaceStatusBar() {
    if (StatusBar == nullptr || TreeView == nullptr) return;
    int top = TreeView->Top() + static_cast<int>(TreeViewHeight);
    if (HlpDskFrame != nullptr && HlpDskFrame->Visible() && HlpDskFrame->Parent() == StatusBar->Parent())
        top = std::max(top, HlpDskFrame->Top() + HlpDskFrame->Height());
    StatusBar->SetTop(top);
    if (AdvSmoothPanelMain != nullptr && top + StatusBar->Height() > AdvSmoothPanelMain->Height())
        AdvSmoothPanelMain->SetHeight(top + StatusBar->Height());
}

std::string TMainForm::LanguageFileName() const {
    return Ctx().BasePath + ".txt";
}

std::string TMainForm::SettingsFileName() const {
    return Ctx().BasePath + ".ini";
}

TMainForm::~TMainForm() {
    Application->OnTextRefused = nullptr;
    ClearToolkitTexts(this);
    // Nothing shows the document's state on controls that are going.
    doc_->Listener = nullptr;
    // The conversion center gives the toolbar back while the controls are still there.
    delete ConvCenter;
    // The helpdesk view gives the main window's places back while they are there.
    delete HlpDskFrame;
    HlpDskFrame = nullptr;
    // The dialog ends its connection while the log and the host are still there.
    delete FormDatTransfer;
    FormDatTransfer = nullptr;
    CloseDialProgram();
    CloseLogFiles();
    if (pages::DefaultArgs().Host == this) pages::SetDefaultArgs({});
    // The pages go while the functions their last acts call are still there.
    for (TCfgPage*& page : PageFrame)
        delete page;
    delete GlobalFkt;
    GlobalFkt = nullptr;
    delete StartGlobalFkt;
    StartGlobalFkt = nullptr;
    WriteLog("~ TMainForm( )");
    CloseLogFiles();
    // The controls go while the form is still whole.
    DestroyPeers();
    while (ControlCount() > 0)
        delete Controls(ControlCount() - 1);
    DestroyComponents();
    if (MainForm == this) MainForm = nullptr;
}

void TMainForm::CfgSaveStateChanged(bool enabled) {
    if (AdvSmoothButtonSave != nullptr) AdvSmoothButtonSave->SetEnabled(enabled);
}

void TMainForm::CfgBackStateChanged(bool enabled) {
    if (AdvSmoothButtonBack != nullptr) AdvSmoothButtonBack->SetEnabled(enabled);
}

void TMainForm::WriteLog(const std::string& text) {
    ctx_->Log.WriteLog(text);
}

void TMainForm::LogAsciiByte(std::uint8_t b, int mode, const std::string& header) {
    ctx_->Log.LogAsciiByte(b, mode, header);
}

void TMainForm::LogHexByte(std::uint8_t b, int mode, const std::string& header) {
    ctx_->Log.LogHexByte(b, mode, header);
}

void TMainForm::LogHexByteAlt(std::uint8_t b, int mode, const std::string& header) {
    ctx_->Log.LogHexByteAlt(b, mode, header);
}

void TMainForm::WriteTermLog(const std::string& text) {
    ctx_->Log.WriteTermLog(text);
}

void TMainForm::AddLogSecret(const std::string& secret) {
    ctx_->Log.AddLogSecret(secret);
}

void TMainForm::CloseLogFiles() {
    ctx_->Log.CloseLogFiles();
}
