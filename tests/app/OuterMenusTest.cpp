// The main window's outer menus: the announcement tests, the language switch, the update and
// the documents, the outside programs, the about box and the maker's tools.
#include "AppFixture.h"

#include "core/Globalfkt.h"
#include "ui/main/MainMenuCommands.h"
#include "ui/main/MainMenuTable.h"

#include "rtl/EventLoop.h"
#include "rtl/Files.h"
#include "ui/main/FormAbout.h"
#include "ui/report/FormReport.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/Image.h"
#include "vcl/Memo.h"
#include "vcl/Menus.h"
#include "vcl/TreeView.h"

#include <cstdint>

namespace {

using namespace std::string_literals;
using apptest::PcmWav;

// Drives the main window's menu commands through a started form and checks what each leaves
// behind: files in a temporary user folder, values in the settings file, recorded starts and
// message boxes. A test first queues the dialog answers on dialogs, then clicks a menu item or
// calls RunMenuCommand, then reads the results back; an answer queued after the command would come
// too late. The fixture puts recorders in place of the program starter and the document opener, so
// no outside program or viewer runs. ServiceCenterTest builds on the same fixture and also records
// the windows the form asks for, while the MakerToolsTest cases check plain text functions without
// a form.
class OuterMenusTest : public apptest::AppTest {
protected:
    // The settings file is written before Start so that it is already there when the form comes
    // up. The two hooks are set after Start because they belong to the form.
    OuterMenusTest() {
        UseRegistryFolder();
        tmp.Write("user/OrvellExtHlpDsk.ini", "[Sonderfunktion]\r\nSprachumschaltung=1\r\n");
        Start({}, true);
        // Returning true lets the command believe the program started. The names pile up in
        // started, while arguments and folder are overwritten by each call.
        form->ProgramStarter = [this](const std::string& program, const std::vector<std::string>& args,
                                      const std::string& dir) {
            started.push_back(program);
            startedArgs = args;
            startedDir = dir;
            return true;
        };
        // Shared by the manual, the help command and the home page, so opened lists them in the
        // order of the clicks.
        form->DocumentOpener = [this](const std::string& path) {
            opened.push_back(path);
            return true;
        };
    }
    // Names a file below the folder the form uses as its user folder, so a path built here can be
    // compared with one the form builds.
    std::string User(const std::string& name) const { return tmp / ("user/" + name); }
    // Gives the bytes unchanged, line ends included, so the comparisons below are exact. The
    // outcome of the read is not checked here; the expected content in the tests has to show a
    // missing file.
    std::string ReadFile(const std::string& path) const {
        std::string bytes;
        rtl::ReadFileBytes(path, bytes);
        return bytes;
    }

    std::vector<std::string> started;
    // Belongs to the last start alone; started has one entry per start.
    std::vector<std::string> startedArgs;
    std::string startedDir;
    std::vector<std::string> opened;
};

// ---- Announcement tests -------------------------------------------------------------------

TEST_F(OuterMenusTest, TheTwoConversionCommandsTestAFileInTheirOwnFormAndWriteNothing) {
    tmp.Write("user/Ansagen/Probe16k.wav", PcmWav(16000, 1600));
    const std::string wav = User("Ansagen/Probe16k.wav");
    // 16 kHz has no resampling path at the ISDN default quality; the PSTN one takes it.
    dialogs.ExpectOpen({wav}).ExpectBox("at 8000, 11025, 22050 or 44100 Hz");
    form->MenuItem(TMenuId::MenuBearbeitenWavPcm)->Click();
    EXPECT_EQ(dialogs.LastFileRequest().filter, "Sound files|*.wav;*.wma");
    dialogs.ExpectOpen({wav}).ExpectBox(form->MsgAllgText("MsgPcmDateiOK"));
    form->MenuItem(TMenuId::MenuBearbeiten1WavPcm)->Click();
    // Even the accepted file leaves no .pcm beside its source: the command tells whether a
    // conversion would work and stores no result.
    EXPECT_FALSE(rtl::FileExists(User("Ansagen/Probe16k.pcm")));
    // Cancel ends the command without a box.
    dialogs.ExpectOpen({});
    form->MenuItem(TMenuId::MenuBearbeitenWavPcm)->Click();
    EXPECT_EQ(form->MenuItem(TMenuId::MenuBearbeitenWavPcm)->Caption(), "WAV --> PCM ISDN");
    EXPECT_EQ(form->MenuItem(TMenuId::MenuBearbeiten1WavPcm)->Caption(), "WAV --> PCM PSTN");
}

// ---- Language switch ----------------------------------------------------------------------

TEST_F(OuterMenusTest, AValidLanguageFileIsCopiedToBothPlacesAndEveryTextReadAgain) {
    // One caption of the shipped file is changed so that rereading can be seen. "Info box" can
    // appear in the menu only if the texts were taken from the chosen file.
    std::string english = apptest::ShippedLanguageFile();
    const std::string from = "MenuHilfeInfo=&About...";
    ASSERT_NE(english.find(from), std::string::npos);
    english.replace(english.find(from), from.size(), "MenuHilfeInfo=Info box");
    tmp.Write("user/Sprachen/english.txt", english);
    // Starting from 0 makes the 2 expected below the work of the switch and not a value left from
    // the start.
    form->Ctx().Language = 0;
    dialogs.ExpectOpen({User("Sprachen/english.txt")});
    form->MenuItem(TMenuId::MenuExtraSprache)->Click();
    EXPECT_EQ(dialogs.LastFileRequest().filter, "Language files|*.txt");
    // The chosen file must arrive byte for byte both as the program's language file and as the
    // copy in the user folder.
    EXPECT_EQ(ReadFile(rtl::ToFsPath(form->LanguageFileName())), english);
    EXPECT_EQ(ReadUserFile(form->LangCopyName), english);
    EXPECT_EQ(form->Ctx().Language, 2u);
    EXPECT_EQ(form->MenuItem(TMenuId::MenuHilfeInfo)->Caption(), "Info box");
    EXPECT_FALSE(form->Ctx().TreeNodeKey[0].empty());
}

TEST_F(OuterMenusTest, AFileThatIsNoLanguageFileOfTheVersionIsRefusedAndNothingCopied) {
    const std::string original = ReadFile(rtl::ToFsPath(form->LanguageFileName()));
    struct Case {
        const char* name;
        std::string content;
        std::string message;
    };
    const std::string badVersion = form->Ctx().Text("MainForm", "MsgLangFileVersion");
    // Two messages tell two kinds of refusal apart. The first three files do not begin with a
    // complete [Version] line, and a blank line or a comment ahead of it is enough for that. The
    // last two begin correctly, but Vers is 2.2 or missing, which gives the version message.
    const Case cases[] = {
        {"german_blank.txt", "\r\n[Version]\r\nVers=2.3\r\n", form->MsgAllgText("MsgSprachDatError")},
        {"german_comment.txt", ";x\r\n[Version]\r\nVers=2.3\r\n", form->MsgAllgText("MsgSprachDatError")},
        {"german_short.txt", "[Vers", form->MsgAllgText("MsgSprachDatError")},
        {"german_old.txt", "[Version]\r\nVers=2.2\r\n", badVersion},
        {"german_nokey.txt", "[Version]\r\nSprache=1\r\n", badVersion},
    };
    // Set once and not restored between the cases, so every refusal has to leave the 1 alone. The
    // same holds for the language file, which is compared with its first content after each case.
    form->Ctx().Language = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tmp.Write("user/Sprachen/"s + c.name, c.content);
        dialogs.ExpectOpen({User("Sprachen/"s + c.name)}).ExpectBox(c.message);
        form->MenuItem(TMenuId::MenuExtraSprache)->Click();
        EXPECT_EQ(ReadFile(rtl::ToFsPath(form->LanguageFileName())), original);
        EXPECT_EQ(form->Ctx().Language, 1u);
    }
}

TEST_F(OuterMenusTest, WithAConfigurationOpenTheSwitchAsksFirstAndNoKeepsItOpen) {
    tmp.Write("user/Sprachen/french.txt", apptest::ShippedLanguageFile());
    // No configuration is loaded here; the visible tree alone makes the command treat one as open.
    form->TreeView->SetVisible(true);
    // No file dialog is queued behind the question, because the answer No has to end the command
    // before a file is chosen.
    dialogs.ExpectBox(form->MsgAllgText("MsgSprachUmschNotPossible"), rtl::IDNO);
    form->MenuItem(TMenuId::MenuExtraSprache)->Click();
    EXPECT_TRUE(form->TreeView->Visible());
    EXPECT_TRUE(dialogs.AllUsed());
}

// ---- Update and documents -----------------------------------------------------------------

TEST_F(OuterMenusTest, TheUpdateCopiesEachFileByItsExtensionAndTellsItOnce) {
    // Each file holds its own path as content, so the checks below show which source reached which
    // folder.
    for (const char* name : {"media/Handbuch.pdf", "media/french.txt", "media/fw.bin", "media/BIG.PDF"})
        tmp.Write(name, name);
    for (const char* folder : {"Sprachen", "Dokumentation", "Betriebssoftware"})
        rtl::ForceDirectories(User(folder));
    // Four files are chosen but one box is queued: the message comes once for the whole selection,
    // and the skipped BIG.PDF gets none of its own.
    dialogs
        .ExpectOpen({tmp / "media/Handbuch.pdf", tmp / "media/french.txt", tmp / "media/fw.bin",
                     tmp / "media/BIG.PDF"})
        .ExpectBox(form->MsgAllgText("MsgUpdate"));
    form->MenuItem(TMenuId::MenuExtraUpdate)->Click();
    EXPECT_TRUE(dialogs.LastFileRequest().multiSelect);
    EXPECT_EQ(ReadFile(User("Dokumentation/Handbuch.pdf")), "media/Handbuch.pdf");
    EXPECT_EQ(ReadFile(User("Sprachen/french.txt")), "media/french.txt");
    EXPECT_EQ(ReadFile(User("Betriebssoftware/fw.bin")), "media/fw.bin");
    // The extension test is case-sensitive, as the medium's files have always been named.
    EXPECT_FALSE(rtl::FileExists(User("Dokumentation/BIG.PDF")));
}

TEST_F(OuterMenusTest, TheUpdateMakesTheFoldersAFreshUserFolderLacksAndSaysWhereTheFilesWent) {
    for (const char* name : {"media/Handbuch.pdf", "media/fw.bin"})
        tmp.Write(name, name);
    // Guards the premise of the test. If the start already made these folders, the copies below
    // would not prove that the update creates them.
    for (const char* folder : {"Dokumentation", "Betriebssoftware"})
        ASSERT_FALSE(rtl::DirectoryExists(User(folder))) << folder;
    dialogs.ExpectOpen({tmp / "media/Handbuch.pdf", tmp / "media/fw.bin"})
        .ExpectBox(form->MsgAllgText("MsgUpdate"));
    form->MenuItem(TMenuId::MenuExtraUpdate)->Click();
    EXPECT_EQ(ReadFile(User("Dokumentation/Handbuch.pdf")), "media/Handbuch.pdf");
    EXPECT_EQ(ReadFile(User("Betriebssoftware/fw.bin")), "media/fw.bin");
    // Checks the wording itself: the message has to name all three target folders, including the
    // one this selection does not use.
    for (const char* folder : {"Sprachen", "Dokumentation", "Betriebssoftware"})
        EXPECT_NE(form->MsgAllgText("MsgUpdate").find(folder), std::string::npos) << folder;
}

TEST_F(OuterMenusTest, DocumentsOpenWithTheDesktopViewerAndAMissingOneIsTold) {
    tmp.Write("user/Dokumentation/Handbuch.pdf", "%PDF");
    // The keys carry the prefix of the program language.
    const std::string prefix = form->GlobalFkt->GetLanguagePrefix();
    rtl::TIniFile(User("OrvellExtHlpDsk.ini")).WriteString("Doku", prefix + "HandBuch", "Handbuch.pdf");
    // The manual, also through the help command.
    form->MenuItem(TMenuId::MenuHilfeHndB)->Click();
    form->MenuItem(TMenuId::MenuHilfeHelp)->Click();
    // Both commands read the same key, so one entry in the settings serves two menu items.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], User("Dokumentation/Handbuch.pdf"));
    // No key for the FAQ: the name "**" names no file, and the message names the folder the
    // document belongs in, as this system writes paths.
    dialogs.ExpectBox(rtl::ToFsPath(form->Ctx().UserPath) + "Dokumentation/:  " + form->MsgAllgText("MsgNoHelpFile"));
    form->MenuItem(TMenuId::MenuHilfeFAQ)->Click();
    EXPECT_EQ(opened.size(), 2u);
    // A named document that is not there: its whole path.
    rtl::TIniFile(User("OrvellExtHlpDsk.ini")).WriteString("Doku", prefix + "Fehler", "Analyse.pdf");
    dialogs.ExpectBox(rtl::ToFsPath(form->Ctx().UserPath) + "Dokumentation/Analyse.pdf:  " +
                      form->MsgAllgText("MsgNoHelpFile"));
    form->MenuItem(TMenuId::MenuHilfeFehler)->Click();
    EXPECT_EQ(opened.size(), 2u);
    // The home page goes through the same opener as the documents, but with a fixed address
    // instead of a name from the settings.
    form->MenuItem(TMenuId::MenuHilfeMenuHomePage)->Click();
    EXPECT_EQ(opened.back(), TMainMenuCommands::kHomePage);
}

// ---- Outside programs ---------------------------------------------------------------------

TEST_F(OuterMenusTest, OutsideProgramsStartFromTheirSettingsPathWithNoArguments) {
    // Neither program has a path yet. One box is queued for the two commands, and neither may
    // reach the starter.
    dialogs.ExpectBox(form->Ctx().Text("MainForm", "MsgNoRemoteProgram"));
    form->RunMenuCommand(TMenuId::MenuHilfeRCenter, nullptr);
    form->RunMenuCommand(TMenuId::MenuExtraWAVEdit2, nullptr);
    EXPECT_TRUE(started.empty());

    rtl::TIniFile ini(User("OrvellExtHlpDsk.ini"));
    ini.WriteString("TeamView", "PrgPath", "Support\\remote; rm -rf x");
    ini.WriteString("WavEditor", "PrgPath", "/opt/editor/wave edit");
    form->RunMenuCommand(TMenuId::MenuHilfeRCenter, nullptr);
    form->RunMenuCommand(TMenuId::MenuExtraWAVEdit2, nullptr);
    ASSERT_EQ(started.size(), 2u);
    // The whole value names the program; nothing of it becomes an argument or a command.
    EXPECT_EQ(started[0], form->Ctx().UserPath + "Support\\remote; rm -rf x");
    // An absolute path is taken as it stands, while the relative one above gets the user folder in
    // front. Its backslash, blanks and semicolon stay part of the name.
    EXPECT_EQ(started[1], "/opt/editor/wave edit");
    EXPECT_TRUE(startedArgs.empty());
}

TEST_F(OuterMenusTest, ChoosingTheWavEditorAndAModemProfileStoresTheirPaths) {
    tmp.Write("tools/editor", "x");
    dialogs.ExpectOpen({tmp / "tools/editor"});
    form->RunMenuCommand(TMenuId::MenuExtraWAVEdit, nullptr);
    EXPECT_EQ(dialogs.LastFileRequest().initialDir, "C:\\");
    rtl::TIniFile ini(User("OrvellExtHlpDsk.ini"));
    EXPECT_EQ(ini.ReadString("WavEditor", "PrgPath", ""), tmp / "tools/editor");

    tmp.Write("user/Modem/fast.ini", "[Modem]\r\nInit=ATZ\r\n");
    dialogs.ExpectOpen({User("Modem/fast.ini")});
    form->RunMenuCommand(TMenuId::MenuExtraModem, nullptr);
    EXPECT_EQ(ini.ReadString("Modem", "ModemPath", ""), User("Modem/fast.ini"));
    // Choosing a profile does two things: its path goes into the settings, and its content is
    // copied to Rudo.ini in the user folder.
    EXPECT_EQ(ReadFile(User("Rudo.ini")), "[Modem]\r\nInit=ATZ\r\n");
    // A file gone by the time the dialog closes is not stored.
    dialogs.ExpectOpen({User("Modem/gone.ini")});
    form->RunMenuCommand(TMenuId::MenuExtraModem, nullptr);
    // The earlier choice has to survive, so the setting still names fast.ini and has not been
    // emptied.
    EXPECT_EQ(ini.ReadString("Modem", "ModemPath", ""), User("Modem/fast.ini"));
}

TEST_F(OuterMenusTest, TheModemProfileDialogSaysWhatItWantsAndStartsInAFolderThatExists) {
    // A fresh user folder has no profile folder: the dialog starts in the user folder.
    ASSERT_FALSE(rtl::DirectoryExists(form->Ctx().UserPath + "Modem"));
    // The dialog is cancelled, yet its request is still recorded, so folder and title can be
    // checked without choosing a file.
    dialogs.ExpectOpen({});
    form->RunMenuCommand(TMenuId::MenuExtraModem, nullptr);
    EXPECT_EQ(dialogs.LastFileRequest().initialDir, form->Ctx().UserPath);
    EXPECT_TRUE(rtl::DirectoryExists(dialogs.LastFileRequest().initialDir));
    EXPECT_EQ(dialogs.LastFileRequest().title, form->Ctx().Text("FileDialog", "ModemProfileTitle"));
    EXPECT_NE(dialogs.LastFileRequest().title.find(".ini"), std::string::npos) << dialogs.LastFileRequest().title;

    // Writing the profile also brings the Modem folder into being, which moves the start folder of
    // the next dialog there.
    tmp.Write("user/Modem/fast.ini", "[Modem]\r\n");
    dialogs.ExpectOpen({});
    form->RunMenuCommand(TMenuId::MenuExtraModem, nullptr);
    EXPECT_EQ(dialogs.LastFileRequest().initialDir, form->Ctx().UserPath + "Modem");
}

// ---- About box ----------------------------------------------------------------------------

TEST_F(OuterMenusTest, TheAboutBoxShowsTheVersionFirstAndTheProgramLogoBeforeTheOther) {
    // A 1x1 BMP under both names; PRG_Logo.bmp wins.
    const std::string bmp =
        "BM\x3a\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x01\0\0\0\x01\0\0\0\x01\0\x18\0\0\0\0\0\x04\0\0\0"
        "\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\xff\xff\xff\0"s;
    // The s suffix on the literal above is needed: the picture contains zero bytes, and a plain C
    // string would end after its first three bytes.
    tmp.Write("prog/PRG_Logo.bmp", bmp);
    tmp.Write("prog/QEVLogo.bmp", bmp);
    std::string picture, first, second, caption, ok;
    int lines = 0;
    // Runs while the box is being shown, so everything to be checked is copied into locals here.
    // The click on OK is posted rather than made at once, so that it is handled by the event loop
    // once the box is running. A failed ASSERT leaves just this lambda, not the test.
    Application->OnModalBegin = [&](TCustomForm& shown) {
        auto* box = dynamic_cast<TAboutBox*>(&shown);
        ASSERT_NE(box, nullptr);
        picture = box->PictureFile;
        first = box->Memo->Lines()[0];
        second = box->Memo->Lines()[1];
        lines = box->Memo->Lines().Count();
        caption = box->Caption();
        ok = box->OKButton->Caption();
        rtl::EventLoop::Get().Post([box] { box->OKButton->UserClick(); });
    };
    form->MenuItem(TMenuId::MenuHilfeInfo)->Click();
    // The hook holds references to locals of this test and Application outlives them, so it has to
    // be removed before the test ends.
    Application->OnModalBegin = nullptr;
    EXPECT_NE(picture.find("PRG_Logo.bmp"), std::string::npos);
    EXPECT_EQ(first, "Version 7.62");
    EXPECT_EQ(second, "");
    EXPECT_EQ(lines, 7 * 2 + 5);
    EXPECT_EQ(caption, "About");
    EXPECT_EQ(ok, "OK");
}

// ---- The maker's tools --------------------------------------------------------------------

TEST(MakerToolsTest, TextLengthsKeepTheFirstValueAndMarkAnUnendedLastOne) {
    // The first value of the text stays readable and later ones are replaced by their length:
    // Hallo is kept, Welt becomes 4.
    EXPECT_EQ(TMainMenuCommands::TextLengths("[S]\r\nx=Hallo\r\ny=Welt\r\n"), "[S]\r\nx=Hallo\r\ny=4\r\n");
    // A value ends at its line break. Without one the length is given as -1, although Welt has
    // four characters.
    EXPECT_EQ(TMainMenuCommands::TextLengths("[S]\r\nx=Hallo\r\ny=Welt"), "[S]\r\nx=Hallo\r\ny=-1");
    EXPECT_EQ(TMainMenuCommands::TextLengths("no keys"), "no keys");
    // The rule does not depend on a section line: a keeps its 1, the empty b counts 0 and c counts
    // 3.
    EXPECT_EQ(TMainMenuCommands::TextLengths("a=1\r\nb=\r\nc=xyz\r\n"), "a=1\r\nb=0\r\nc=3\r\n");
}

TEST(MakerToolsTest, SiaTextsTakeOnlyBlocksWhoseCodeHasNoDigit) {
    const std::string listing = "static const UBYTE AlrBA[] = {\"Burglary\"};\n"
                                "static const UBYTE Alr12[] = {\"Twelve\"};\n"
                                "static const UBYTE AlrF[] = {\"Bracket\"};\n"
                                "static const UBYTE AlrFA[] = {\"Fire\"};\n"
                                "static const UBYTE AlrXX[] = {\"never ended\"\n";
    // Each hit becomes code, semicolon, text. Of the five blocks, 12 is dropped for its digits,
    // the one-letter F and the unclosed XX are left out as well, and the skipped blocks do not
    // stop FA from being found.
    EXPECT_EQ(TMainMenuCommands::SiaTexts(listing), (std::vector<std::string>{"BA;Burglary", "FA;Fire"}));
    EXPECT_TRUE(TMainMenuCommands::SiaTexts("nothing here").empty());
}

TEST_F(OuterMenusTest, TheVelnorSwitchTogglesTheSettingAndTellsEachWay) {
    rtl::TIniFile ini(User("OrvellExtHlpDsk.ini"));
    dialogs.ExpectBox(form->Ctx().Text("MainForm", "MsgSpecialOn"));
    // The fixture's settings hold no SoAktiv, and the first click therefore switches on. The
    // stored text and the value in memory are checked together because both have to change with
    // each click.
    form->MenuItem(TMenuId::Velnor1)->Click();
    EXPECT_EQ(ini.ReadString("Sonderfunktion", "SoAktiv", ""), "1");
    EXPECT_EQ(form->Ctx().SoAktiv, 1);
    dialogs.ExpectBox(form->Ctx().Text("MainForm", "MsgSpecialOff"));
    form->MenuItem(TMenuId::Velnor1)->Click();
    EXPECT_EQ(ini.ReadString("Sonderfunktion", "SoAktiv", ""), "0");
    EXPECT_EQ(form->Ctx().SoAktiv, 0);
}

} // namespace

// ---- Service centre, report, line parameters ----------------------------------------------

namespace {

using Windows = TMainForm::ServiceCenterWindows;

// Collects the window requests of the service centre mode in the order they are made, so a test
// can compare the whole sequence and not just whether a window was asked for.
class ServiceCenterTest : public OuterMenusTest {
protected:
    ServiceCenterTest() {
        form->OnServiceCenterWindows = [this](Windows w) { asked.push_back(w); };
    }
    std::vector<Windows> asked;
};

TEST_F(ServiceCenterTest, SwitchingOnAsksToSaveAndCancelLeavesEverythingAsItWas) {
    // A modified configuration is what brings up the save question; the cancel has to stop the
    // command before it changes the mode.
    form->Doc().CfgModified = 1;
    dialogs.ExpectBox("", rtl::IDCANCEL);
    form->MenuItem(TMenuId::MenuServiceCenteraktivieren)->Click();
    EXPECT_EQ(form->Ctx().ServiceCenterMode, 0);
    EXPECT_TRUE(asked.empty());
    // Switching on disables this command, so finding it enabled shows that the cancel did not
    // leave the mode half switched.
    EXPECT_TRUE(form->MenuItem(TMenuId::MenuExtraAES)->Enabled());
}

TEST_F(ServiceCenterTest, SwitchingOnTwiceAsksOnceAndOffGivesTheCommandsBack) {
    form->MenuItem(TMenuId::MenuServiceCenteraktivieren)->Click();
    EXPECT_EQ(form->Ctx().ServiceCenterMode, 1);
    // The order matters: the editor windows are closed before the conversion centre is shown.
    EXPECT_EQ(asked, (std::vector<Windows>{Windows::CloseEditorWindows, Windows::ShowConversionCenter}));
    for (TMenuItem* item : {form->MenuItem(TMenuId::MenuBearbeitenDatentransfer),
                            form->MenuItem(TMenuId::MenuExtraBSI), form->MenuItem(TMenuId::MenuExtraAES)})
        EXPECT_FALSE(item->Enabled()) << item->Name();
    // While on, the help call is never offered.
    form->MenuItem(TMenuId::MenuServiceCenterHilfeholen)->SetEnabled(true);
    // The item was enabled by hand just before; clicking the parent menu updates its entries and
    // has to disable it again while the mode is on.
    form->MenuItem(TMenuId::MenuServiceCenter)->Click();
    EXPECT_FALSE(form->MenuItem(TMenuId::MenuServiceCenterHilfeholen)->Enabled());

    asked.clear();
    form->MenuItem(TMenuId::MenuServiceCenteraktivieren)->Click();
    // With the mode already on there is nothing left to close, so the second click just brings the
    // conversion centre up again.
    EXPECT_EQ(asked, (std::vector<Windows>{Windows::ShowConversionCenter}));

    asked.clear();
    // Remembered before switching off, because the check is that visibility does not change,
    // whichever state it had.
    const bool treeShown = form->TreeView->Visible();
    form->MenuItem(TMenuId::MenuServiceCenterdeaktivieren)->Click();
    EXPECT_EQ(form->Ctx().ServiceCenterMode, 0);
    EXPECT_EQ(asked, (std::vector<Windows>{Windows::CloseServiceWindows}));
    EXPECT_TRUE(form->MenuItem(TMenuId::MenuExtraAES)->Enabled());
    // No configuration open: the tree stays as it was.
    EXPECT_EQ(form->TreeView->Visible(), treeShown);
}

TEST_F(ServiceCenterTest, TheReportOpensOnlyAfterTheSaveQuestionAndTheLineParametersAlways) {
    int reports = 0, lineParameters = 0;
    // Counts the report and closes it straight away through its own button, so the command returns
    // to the test. Other modal forms are neither counted nor closed here.
    Application->OnModalBegin = [&reports](TCustomForm& shown) {
        if (auto* report = dynamic_cast<TFormReport*>(&shown)) {
            ++reports;
            report->ButtonAbb->UserClick();
        }
    };
    form->OnOpenLineParameters = [&lineParameters] { ++lineParameters; };
    // First run: the modified configuration raises the question, and the cancel keeps the report
    // shut. With the flag back at 0 the second run opens it without asking, which gives the single
    // report counted at the end.
    form->Doc().CfgModified = 1;
    dialogs.ExpectBox("", rtl::IDCANCEL);
    form->RunMenuCommand(TMenuId::MenuExtraReport, nullptr);
    EXPECT_EQ(reports, 0);
    form->Doc().CfgModified = 0;
    form->RunMenuCommand(TMenuId::MenuExtraReport, nullptr);
    form->MenuItem(TMenuId::MenuExtraLtgPara)->Click();
    Application->OnModalBegin = nullptr;
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(lineParameters, 1);
}

} // namespace
