// The file commands as the user drives them: New, Open (files of the program's own writer, and a
// refused read that leaves everything as it was), Save with and without its dialog, the
// history copies of service-centre mode, Close, Lock and Unlock, and the player buttons.
#include "AppFixture.h"

#include "core/Globalfkt.h"
#include "record/CfgRecord.h"
#include "rtl/Cp1252.h"
#include "rtl/Files.h"
#include "ui/main/MainMenuTable.h"

#include "core/AnsagePlayer.h"
#include "rtl/IniFile.h"
#include "vcl/Image.h"
#include "vcl/Menus.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace apptest {
namespace {

// Drives the main form's file commands through menu items, buttons and direct calls, and checks
// the record, folders, settings, caption and files they leave. Each dialog or box a test names
// must be queued in `dialogs` before the click that shows it. The form saves through `Write`, a
// plain writer that dumps the working record and logs each path in `written`; tests that need the
// real image writer set `CfgImageWriter` to null first. The save tests build on this fixture with
// a configuration that already counts as modified.
class MainFileTest : public AppTest {
protected:
    MainFileTest() {
        UseRegistryFolder();
        Start({}, true);
        EXPECT_FALSE(form->Exited);
        form->BindFileCommands();
        rtl::ForceDirectories(Fs(form->Ctx().UserPath + "Daten"));
        SetUpStandardAnnouncements();
        // The returned bool is what the save commands take as success or failure, so `failWrite`
        // reaches them by this way. The writer's first argument is not used here.
        form->CfgImageWriter = [this](int, const std::string& file) { return Write(file); };
    }

    bool Write(const std::string& file) {
        // Logged before the write is tried: `written` lists attempts, so a path in it does not
        // prove that a file exists.
        written.push_back(rtl::ToFsPath(file));
        if (failWrite) return false;
        // The length is given because the literal holds zero bytes; without it the string would
        // end after the first two. The two record blocks follow as raw memory, data first and
        // customer second.
        std::string bytes("\x40\x07\0\0", 4);
        bytes.append(reinterpret_cast<const char*>(&form->Doc().CfgData), sizeof(TCfgData));
        bytes.append(reinterpret_cast<const char*>(&form->Doc().CfgKunde), sizeof(TCfgKunde));
        if (!rtl::WriteFileAtomic(file, bytes)) return false;
        // The history copy holds the same bytes and comes second, so a failed main write leaves no
        // history entry. In this mode the result of the history write is the result of the whole
        // save.
        if (form->Ctx().ServiceCenterMode) {
            const std::string history = form->NextHistoryFileName();
            written.push_back(rtl::ToFsPath(history));
            return rtl::WriteFileAtomic(history, bytes);
        }
        return true;
    }

    // Changes the working record only. The snapshot and `CfgModified` stay as they are, so a test
    // that needs the change to count as an edit sets the flag itself.
    void Name(const std::string& name) { rtl::ToRecordText(form->Doc().CfgData.Kopf.CfgName, name); }
    std::string Name() const { return rtl::FromRecordText(form->Doc().CfgData.Kopf.CfgName); }
    std::string Fs(const std::string& path) const { return rtl::ToFsPath(path); }
    // Built from `UserPath`, not from `DataPath`, so it still names the standard folder after an
    // open or save has moved `DataPath`.
    std::string Data(const std::string& name) const { return Fs(form->Ctx().UserPath + "Daten/" + name); }

    std::vector<std::string> written;
    bool failWrite = false;
};

// ---- Open -------------------------------------------------------------------------------

TEST_F(MainFileTest, OpenTakesNameAndFoldersFromTheChosenFileAndRemembersTheFolders) {
    auto other = std::make_unique<TCfgCopy>();
    rtl::ToRecordText(other->Kunde.KndName, "Meier GmbH");
    other->Data.Geraet.DevTyp = 1;
    const std::string file = tmp / "Kunden/Meier.ISDNGSM";
    WriteCfgFile(file, other->Data, other->Kunde);

    dialogs.ExpectOpen({file});
    form->MenuItem(TMenuId::MenuDateiOeffnen)->Click();

    // The dialog started in the folder that was current before the open. `DataPath` has moved by
    // now, so the check spells out the standard folder.
    EXPECT_EQ(dialogs.LastFileRequest().initialDir, form->Ctx().UserPath + "Daten\\");
    // Only the first 37 characters are compared, which is the length of the expected text; the
    // endings after `*.ISD` are left open.
    EXPECT_EQ(dialogs.LastFileRequest().filter.substr(0, 37), "All configurations|*.ISDN;*.GSM;*.ISD");
    // No name was put into the written record, so "Meier" has to come from the file name without
    // its ending.
    EXPECT_EQ(Name(), "Meier");
    EXPECT_EQ(Fs(form->Ctx().DataPath), tmp / "Kunden/");
    EXPECT_EQ(Fs(form->Ctx().AnsagePath), tmp / "Kunden/Ansagen/");
    // Read through a new ini object, so the check sees what was stored in the settings file and
    // not just the form's own state.
    rtl::TIniFile ini(form->SettingsFileName());
    EXPECT_EQ(ini.ReadString("System", "CfgPathKnd", ""), form->Ctx().DataPath);
    EXPECT_EQ(ini.ReadString("System", "CfgPathAns", ""), form->Ctx().AnsagePath);
    EXPECT_NE(form->Caption().find("Meier   ISDNGSM"), std::string::npos) << form->Caption();
    // The file was given no serial number; the opened record shows four dashes in its place.
    EXPECT_EQ(rtl::FromRecordText(form->Doc().CfgKunde.SerNo), "----");
    EXPECT_EQ(form->Doc().CfgModified, 0);
    EXPECT_TRUE(form->MenuItem(TMenuId::MenuDateiSave)->Enabled());
    EXPECT_TRUE(form->TreeView->Visible());
    // The snapshot has to match the freshly opened customer block, fix-ups included, or later
    // comparisons would start from a different state.
    EXPECT_EQ(std::memcmp(&form->Doc().CfgSnapshot.Kunde, &form->Doc().CfgKunde, sizeof(TCfgKunde)), 0);
}

TEST_F(MainFileTest, OpenInsideTheDataFolderSpelledInCapitalsKeepsTheStandardFolders) {
    auto other = std::make_unique<TCfgCopy>();
    WriteCfgFile(Data("Meier.ISDN"), other->Data, other->Kunde);
    // The same file as written above, but with the folder in capitals. A comparison by exact
    // spelling would take it for a foreign folder and move the announcements to `DATEN/Ansagen`.
    dialogs.ExpectOpen({Fs(form->Ctx().UserPath + "DATEN/Meier.ISDN")});
    form->AdvSmoothButtonOpen->Click();
    EXPECT_EQ(Name(), "Meier");
    EXPECT_EQ(form->Ctx().DataPath, form->Ctx().UserPath + "Daten\\");
    EXPECT_EQ(form->Ctx().AnsagePath, form->Ctx().UserPath + "Ansagen\\");
}

TEST_F(MainFileTest, OpenCancelledOrMissingFileChangesNothing) {
    Name("Alt");
    // An empty list stands for the cancelled dialog; the second round chooses a path at which no
    // file exists. Both must leave the name alone.
    dialogs.ExpectOpen({});
    form->MenuItem(TMenuId::MenuDateiOeffnen)->Click();
    dialogs.ExpectOpen({tmp / "fehlt.ISDN"});
    form->MenuItem(TMenuId::MenuDateiOeffnen)->Click();
    EXPECT_EQ(Name(), "Alt");
}

// (The fix-ups of the older generations are checked on their own files, MainFileOldTest.)
TEST_F(MainFileTest, EveryOpenSetsTheLedAndDropsAPathTheDeviceLacks) {
    auto rec = std::make_unique<TCfgCopy>();
    rec->Data.Geraet.DevTyp = 3;
    rec->Data.WegISDN.Protokoll = 2;
    rec->Kunde.OptExtLed = 0;
    WriteCfgFile(tmp / "f.IPGSM", rec->Data, rec->Kunde);
    // Calls the open routine directly, without the dialog; 0 is its result for success.
    ASSERT_EQ(form->OpenCfg(tmp / "f.IPGSM"), 0);
    const std::uint32_t protocol = form->Doc().CfgData.WegISDN.Protokoll,
                        led = form->Doc().CfgKunde.OptExtLed;
    EXPECT_EQ(protocol, 0u); // no ISDN path on an IP and GSM device
    EXPECT_EQ(led, 1u);
    EXPECT_EQ(form->HasIpPath, 1);
}

TEST_F(MainFileTest, AFailedOpenLeavesThePreviousConfigurationByteForByte) {
    // An edited configuration whose snapshot is older than the working record.
    Name("Offen");
    rtl::ToRecordText(form->Doc().CfgKunde.KndName, "Vorher");
    rtl::ToRecordText(form->Doc().CfgData.AnsageName[3].Name, "InSnapshot");
    form->Doc().CfgModified = 1;
    record::TakeSnapshot(form->Doc().CfgData, form->Doc().CfgKunde, form->Doc().CfgSnapshot);
    rtl::ToRecordText(form->Doc().CfgData.AnsageName[4].Name, "OnlyWorking"); // not in the snapshot
    // Two copies are kept because the two states differ: [0] is the working record with
    // "OnlyWorking", [1] the older snapshot without it. A failed open that restored from the
    // snapshot would lose that text and fail the first comparison below.
    auto before = std::make_unique<TCfgCopy[]>(2);
    record::TakeSnapshot(form->Doc().CfgData, form->Doc().CfgKunde, before[0]);
    before[1] = form->Doc().CfgSnapshot;
    const std::string knd = rtl::TIniFile(form->SettingsFileName()).ReadString("System", "CfgPathKnd", "");

    // A file the reader reads whole and then refuses: a special-function configuration, which
    // this program does not open.
    auto other = std::make_unique<TCfgCopy>();
    rtl::ToRecordText(other->Kunde.KndName, "Neu");
    other->Kunde.SoFunktion = 1;
    WriteCfgFile(tmp / "Kaputt/Neu.ISDN", other->Data, other->Kunde);
    // The three dialogs come in this order. The answer No skips the save but must not clear the
    // modified flag, since the open that follows may still fail; the flag is checked for 1 below.
    dialogs.ExpectBox("", rtl::IDNO); // the save question
    dialogs.ExpectOpen({tmp / "Kaputt/Neu.ISDN"});
    dialogs.ExpectBox(""); // the refusal
    form->MenuItem(TMenuId::MenuDateiOeffnen)->Click();

    EXPECT_EQ(std::memcmp(&form->Doc().CfgData, &before[0].Data, sizeof(TCfgData)), 0);
    EXPECT_EQ(std::memcmp(&form->Doc().CfgKunde, &before[0].Kunde, sizeof(TCfgKunde)), 0);
    EXPECT_EQ(std::memcmp(&form->Doc().CfgSnapshot, &before[1], sizeof(TCfgCopy)), 0);
    EXPECT_EQ(form->Doc().CfgModified, 1);
    // The refused file lay in `Kaputt`, so neither the current folder nor the remembered one may
    // have moved there.
    EXPECT_EQ(form->Ctx().DataPath, form->Ctx().UserPath + "Daten\\");
    EXPECT_EQ(rtl::TIniFile(form->SettingsFileName()).ReadString("System", "CfgPathKnd", ""), knd);

    // A file that fails its probe: told once, nothing read.
    rtl::WriteFileAtomic(tmp / "leer.ISDN", std::string("x"));
    dialogs.ExpectBox("");
    // A failed probe returns 2, against 0 for an open that worked.
    EXPECT_EQ(form->OpenCfg(tmp / "leer.ISDN"), 2);
    EXPECT_EQ(Name(), "Offen");
    EXPECT_EQ(std::memcmp(&form->Doc().CfgData, &before[0].Data, sizeof(TCfgData)), 0);
}

TEST_F(MainFileTest, LongNamesAreShortenedToSeventyCharacters) {
    // The limit is inclusive: 70 characters pass unchanged and before any box is queued. At 71 the
    // name is cut to 69 characters plus "~", which makes 70 again, and the user is told.
    EXPECT_EQ(form->ShortenFileName(std::string(70, 'a')), std::string(70, 'a'));
    dialogs.ExpectBox(form->Ctx().Text("MainFile", "MsgFileNameCut"));
    EXPECT_EQ(form->ShortenFileName(std::string(71, 'a')), std::string(69, 'a') + "~");
}

TEST_F(MainFileTest, CaptionFollowsBuildDateAlarmBoxAndDeviceKind) {
    form->Ctx().ProgramTitle = "T";
    Name("Meier");
    form->Doc().CfgData.Geraet.DevTyp = 0;
    form->Doc().CfgData.Geraet.DevSubTyp = 0;
    form->Doc().CfgKunde.DevKind = 1;
    form->UpdateCaption();
    // Title, version, name, device type, IP type and the mark of the device kind, each set off by
    // three blanks. Without `DateBuild` the date part is left out together with its blanks.
    EXPECT_EQ(form->Caption(), "T Version 7.62   Meier   ISDN   " + form->Ctx().IpTypText[0] + "   JQA");
    form->Ctx().DateBuild = 1;
    form->Doc().CfgKunde.DevKind = 6;
    form->UpdateCaption();
    EXPECT_EQ(form->Caption(),
              "T Version 7.62   28.05.2019   Meier   ISDN   " + form->Ctx().IpTypText[0] + "   ");
    form->Ctx().AlarmBox = 1;
    form->UpdateCaption();
    // With `AlarmBox` set the caption ends at the device type: the IP type and the kind's mark go,
    // with their blanks.
    EXPECT_EQ(form->Caption(), "T Version 7.62   28.05.2019   Meier   ISDN");
}

// ---- Save -------------------------------------------------------------------------------

class MainFileSaveTest : public MainFileTest {
protected:
    MainFileSaveTest() {
        // Type 0 is what gives the saved files below their `.ISDN` ending. No file was opened
        // here, so the menus are enabled by hand, and the modified flag makes Close and Lock ask.
        form->Doc().CfgData.Geraet.DevTyp = 0;
        form->EnableCfgMenus(true);
        form->Doc().CfgModified = 1;
    }
    /// The Save button warns after every run while no path is active.
    void ExpectNoPathWarning() {
        // Queued only where the Save button is clicked; saves through the menu item or from code
        // run without it in these tests.
        dialogs.ExpectBox("No transmission path is active. The configuration has been saved.");
    }
};

TEST_F(MainFileSaveTest, ANamedRecordIsWrittenUnderItsNameWithoutADialog) {
    Name("Meier");
    ExpectNoPathWarning();
    form->AdvSmoothButtonSave->Click();
    // No file dialog was queued: the path is made from the data folder, the record's name and the
    // ending of the device type.
    EXPECT_EQ(written, (std::vector<std::string>{Data("Meier.ISDN")}));
    EXPECT_EQ(form->Doc().CfgModified, 0);
    // A successful save also renews the snapshot, so the saved state becomes the one later changes
    // are measured against.
    EXPECT_EQ(std::memcmp(&form->Doc().CfgSnapshot.Data, &form->Doc().CfgData, sizeof(TCfgData)), 0);
}

TEST_F(MainFileSaveTest, AnUnnamedRecordAsksAndTheDeviceTypeDecidesTheExtension) {
    // This text in the name field is what marks a record as unnamed and makes the Save button ask.
    Name(form->Ctx().KndUnbekanntText);
    rtl::ToRecordText(form->Doc().CfgKunde.SerNo, "12345678");
    const struct {
        const char* typed;
        // A typed ending that does not fit the device is replaced, a missing one is added; both
        // end as `.ISDN` for type 0.
        const char* saved;
    } cases[] = {{"Meier.PSTN", "Meier.ISDN"}, {"Schulz", "Schulz.ISDN"}};
    for (const auto& c : cases) {
        // The round before has named the record after its file. Without this reset the second
        // round would save as "Meier" and never show the dialog.
        Name(form->Ctx().KndUnbekanntText);
        form->Doc().CfgModified = 1;
        written.clear();
        dialogs.ExpectSave(Data(c.typed));
        ExpectNoPathWarning();
        form->AdvSmoothButtonSave->Click();
        EXPECT_EQ(dialogs.LastFileRequest().filter, "Configurations|*.ISDN");
        EXPECT_EQ(written, (std::vector<std::string>{Data(c.saved)})) << c.typed;
    }
    EXPECT_EQ(Name(), "Schulz");
    EXPECT_EQ(rtl::FromRecordText(form->Doc().CfgKunde.SerNo), "12345678"); // the button keeps it
}

TEST_F(MainFileSaveTest, TheMenuItemAlwaysAsksAndDropsTheSerialNumber) {
    Name("Meier");
    rtl::ToRecordText(form->Doc().CfgKunde.KndName, "Kunde Meier");
    rtl::ToRecordText(form->Doc().CfgKunde.SerNo, "12345678");
    dialogs.ExpectSave(Data("Kopie"));
    form->MenuItem(TMenuId::MenuDateiSave)->Click();
    // The name proposed is the customer's, "Kunde Meier", not the record's own "Meier".
    EXPECT_EQ(Fs(dialogs.LastFileRequest().fileName), Data("Kunde Meier.ISDN"));
    EXPECT_EQ(written, (std::vector<std::string>{Data("Kopie.ISDN")}));
    // Unlike the Save button, which keeps the number, the menu item replaces it with dashes.
    EXPECT_EQ(rtl::FromRecordText(form->Doc().CfgKunde.SerNo), "----");
}

TEST_F(MainFileSaveTest, CancelOrAFailedWriteKeepsTheConfigurationModified) {
    Name(form->Ctx().KndUnbekanntText);
    // An empty path stands for the cancelled dialog. The result 5 checked below is how the save
    // command reports the cancel.
    dialogs.ExpectSave("");
    form->AdvSmoothButtonSave->Click(); // cancelled: no warning either
    EXPECT_EQ(form->DialogResult, 5u);
    EXPECT_EQ(form->Doc().CfgModified, 1);
    EXPECT_TRUE(written.empty());

    // Cleared so that the cancel above does not carry over into the second save.
    form->DialogResult = 0;
    Name("Meier");
    failWrite = true;
    // Changed after the last snapshot, so the check below can tell whether the failed save renewed
    // it: the snapshot may be taken only once the write has worked.
    rtl::ToRecordText(form->Doc().CfgKunde.KndName, "nach dem Snapshot");
    // The failed write has told its own message (the writer here); nothing says "saved".
    form->AdvSmoothButtonSave->Click();
    EXPECT_EQ(form->Doc().CfgModified, 1);
    EXPECT_NE(rtl::FromRecordText(form->Doc().CfgSnapshot.Kunde.KndName), "nach dem Snapshot");
}

TEST_F(MainFileSaveTest, AKindNoCurrentFileMayCarryIsRefusedBeforeTheDialog) {
    // Kind 4 opens only from files up to 0x550: saved now, the file could not be opened again.
    Name("Alt");
    form->Doc().CfgKunde.SoFunktion = 4;
    // A number that a save through the menu item would replace with dashes; the byte comparison
    // below shows that the refusal comes before that step.
    rtl::ToRecordText(form->Doc().CfgKunde.SerNo, "12345678");
    auto before = std::make_unique<TCfgCopy>();
    record::TakeSnapshot(form->Doc().CfgData, form->Doc().CfgKunde, *before);
    const std::string refusal = form->Ctx().Text("Allg", "MsgCfgTypNotSaved");
    ASSERT_NE(refusal.find("could not be opened again"), std::string::npos);
    dialogs.ExpectBox(refusal);
    form->MenuItem(TMenuId::MenuDateiSave)
        ->Click(); // the menu item would ask for a name and drop the serial number
    dialogs.ExpectBox(refusal);
    form->AdvSmoothButtonSave->Click(); // and no word that the configuration was saved
    EXPECT_TRUE(written.empty());
    EXPECT_EQ(form->Doc().CfgModified, 1);
    EXPECT_EQ(std::memcmp(&before->Data, &form->Doc().CfgData, sizeof(TCfgData)), 0);
    EXPECT_EQ(std::memcmp(&before->Kunde, &form->Doc().CfgKunde, sizeof(TCfgKunde)), 0);

    // Close first asks whether to save; the answer Yes starts the save, which is refused with the
    // second box. The close must then stop, or the unsaved record would be lost.
    dialogs.ExpectBox("", rtl::IDYES);
    dialogs.ExpectBox(refusal);
    form->MenuItem(TMenuId::MenuDateiClose)->Click();
    EXPECT_EQ(Name(), "Alt") << "a close whose save was refused keeps the configuration open";
}

TEST_F(MainFileSaveTest, ANameWithPathCharactersNeverNamesAFileDirectly) {
    // As a received configuration may carry it.
    Name("..\\..\\Windows\\evil");
    form->DialogResult = 1;
    dialogs.ExpectSave(Data("Sicher"));
    // Run from code, a named record is saved without a dialog, as the history test shows. A name
    // with path characters must not take that way, as it could lead out of the data folder.
    form->RunMenuCommand(TMenuId::MenuDateiSave, nullptr);
    // Each backslash becomes an underscore while the dots stay: `..\..\Windows\evil` is proposed
    // as `.._.._Windows_evil`.
    EXPECT_EQ(Fs(dialogs.LastFileRequest().fileName), Data(".._.._Windows_evil.ISDN"));
    EXPECT_EQ(written, (std::vector<std::string>{Data("Sicher.ISDN")}));

    form->Doc().CfgModified = 1;
    // The forward slash has to trigger the dialog as well. It is cancelled here, so the count
    // stays at the one file from above.
    Name("../ausserhalb");
    dialogs.ExpectSave("");
    form->RunMenuCommand(TMenuId::MenuDateiSave, nullptr);
    EXPECT_EQ(written.size(), 1u);
}

TEST_F(MainFileSaveTest, SavingElsewhereTakesTheAnnouncementsAlongAndMovesTheFolders) {
    form->Doc().CfgKunde.UseVoice = 1;
    Name(form->Ctx().KndUnbekanntText);
    rtl::ForceDirectories(Fs(form->Ctx().UserPath + "Ansagen"));
    // The ending is in capitals, so the copy has to find recordings whatever the case of their
    // ending.
    rtl::WriteFileAtomic(Fs(form->Ctx().UserPath + "Ansagen/Alarm.WAV"), std::string("w"));
    rtl::ForceDirectories(tmp / "Backup");
    dialogs.ExpectSave(tmp / "Backup/Meier");
    ExpectNoPathWarning();
    form->AdvSmoothButtonSave->Click();
    EXPECT_EQ(written, (std::vector<std::string>{tmp / "Backup/Meier.ISDN"}));
    EXPECT_TRUE(rtl::FileExists(tmp / "Backup/Ansagen/Alarm.WAV"));
    // Later opens and saves start from here: the data folder follows the saved file, and the
    // announcements lie in `Ansagen` below it.
    EXPECT_EQ(Fs(form->Ctx().DataPath), tmp / "Backup/");
    EXPECT_EQ(Fs(form->Ctx().AnsagePath), tmp / "Backup/Ansagen/");

    // Back into the data folder, spelled in capitals: the standard folders again.
    form->Doc().CfgModified = 1;
    dialogs.ExpectSave(Fs(form->Ctx().UserPath + "DATEN/Meier"));
    form->MenuItem(TMenuId::MenuDateiSave)->Click();
    EXPECT_EQ(form->Ctx().DataPath, form->Ctx().UserPath + "Daten\\");
    EXPECT_EQ(form->Ctx().AnsagePath, form->Ctx().UserPath + "Ansagen\\");
}

TEST_F(MainFileSaveTest, ServiceCentreModeKeepsNumberedHistoryCopies) {
    form->Ctx().ServiceCenterMode = 1;
    Name("Meier");
    form->RunMenuCommand(TMenuId::MenuDateiSave, nullptr);
    EXPECT_EQ(written, (std::vector<std::string>{Data("Meier.ISDN"), Data("History/Meier.ISDN.~1")}));

    for (const char* f :
         {"Meier.ISDN.~2", "Meier.ISDN.~10", "Meier.ISDNGSM.~17", "Schulz.ISDN.~40", "Meier.ISDN.~x"})
        rtl::WriteFileAtomic(Data(std::string("History/") + f), std::string("h"));
    rtl::ForceDirectories(Data("History/Meier.ISDN.~99"));
    // The next number is the highest one found plus 1: 17 + 1 = 18. The copy with the ending
    // `.ISDNGSM` counts too, as it has the same name. Left out are Schulz's 40, the `~x` that is
    // no number, and the 99, which is a folder.
    EXPECT_EQ(Fs(form->NextHistoryFileName()), Data("History/Meier.ISDN.~18"));
    std::filesystem::remove(Data("History/Meier.ISDNGSM.~17"));
    // With 17 gone the highest is 10, so 11 follows. The endings must be compared as numbers: as
    // text, `~2` would come after `~10` and the result would be 3.
    EXPECT_EQ(Fs(form->NextHistoryFileName()), Data("History/Meier.ISDN.~11"));
}

TEST_F(MainFileSaveTest, AnnouncementsWithoutRecordingsAreNamedAndNothingSaysSaved) {
    // The shipped settings preset announcement names; a fresh folder has no recordings.
    form->CfgImageWriter = nullptr;
    Name("Meier");
    form->Doc().CfgKunde.UseVoice = 1;
    rtl::ToRecordText(form->Doc().CfgData.AnsageName[0].Name, "G_M1_Fs");
    rtl::ToRecordText(form->Doc().CfgData.AnsageName[1].Name, "G_M2_Fs");
    const std::string file = Data("Meier.ISDN");
    // One box names the folder and all missing recordings together, so the user need not save
    // again to learn of the second.
    dialogs.ExpectBox(rtl::ToFsPath(form->Ctx().AnsagePath) + ":\nG_M1_Fs, G_M2_Fs");
    form->AdvSmoothButtonSave->Click();
    // The image must not be left behind, not even in part, when an announcement is missing; the
    // configuration also stays modified.
    EXPECT_FALSE(rtl::FileExists(file));
    EXPECT_EQ(form->Doc().CfgModified, 1);
    // A recording of the wrong form: why, and which forms are taken.
    rtl::ForceDirectories(Fs(form->Ctx().AnsagePath));
    for (const char* n : {"G_M1_Fs", "G_M2_Fs"})
        rtl::WriteFileAtomic(Fs(form->Ctx().AnsagePath + n + ".wav"), PcmWav(8000, 800));
    // Replaces the second recording with one at 16000 Hz, a rate that is not among the four the
    // message lists. The first one stays valid, so only `G_M2_Fs` may be named.
    rtl::WriteFileAtomic(Fs(form->Ctx().AnsagePath + "G_M2_Fs.wav"), PcmWav(16000, 1600));
    dialogs.ExpectBox("G_M2_Fs: The announcement could not be converted. Its form is not accepted: the "
                      "recording must be a WAV file of 8- or 16-bit PCM at 8000, 11025, 22050 or 44100 Hz");
    form->AdvSmoothButtonSave->Click();
    EXPECT_FALSE(rtl::FileExists(file));
    // Both recordings there and of a form the device takes: saved, and the warning may say so.
    rtl::WriteFileAtomic(Fs(form->Ctx().AnsagePath + "G_M2_Fs.wav"), PcmWav(8000, 800));
    ExpectNoPathWarning();
    form->AdvSmoothButtonSave->Click();
    EXPECT_TRUE(rtl::FileExists(file));
    EXPECT_EQ(form->Doc().CfgModified, 0);
}

TEST_F(MainFileSaveTest, TheSaveButtonRemovesTheConvertedAnnouncementsWhateverTheirCase) {
    Name("Meier");
    rtl::ForceDirectories(Fs(form->Ctx().AnsagePath));
    // Two converted files with their endings in different case, and one recording. The clean-up
    // must take both `.pcm` files and leave the `.wav`, which is the user's own source.
    for (const char* f : {"a.pcm", "b.PCM", "a.wav"})
        rtl::WriteFileAtomic(Fs(form->Ctx().AnsagePath + f), std::string("x"));
    ExpectNoPathWarning();
    form->AdvSmoothButtonSave->Click();
    EXPECT_EQ(rtl::FindFiles(Fs(form->Ctx().AnsagePath), "*.*"), (std::vector<std::string>{"a.wav"}));
}

TEST_F(MainFileSaveTest, TheImageWriterAndReaderCarryASavedConfigurationBack) {
    form->CfgImageWriter = nullptr;
    Name("Echt");
    rtl::ToRecordText(form->Doc().CfgKunde.KndName, "Echter Kunde");
    form->RunMenuCommand(TMenuId::MenuDateiSave, nullptr);
    ASSERT_TRUE(rtl::FileExists(Data("Echt.ISDN")));
    EXPECT_EQ(form->Doc().CfgModified, 0);

    // Changed after the save, so the name can only come back from the file. The flag is cleared
    // next, which keeps the open from asking about saving first.
    rtl::ToRecordText(form->Doc().CfgKunde.KndName, "geaendert");
    form->Doc().CfgModified = 0;
    dialogs.ExpectOpen({Data("Echt.ISDN")});
    form->MenuItem(TMenuId::MenuDateiOeffnen)->Click();
    EXPECT_EQ(rtl::FromRecordText(form->Doc().CfgKunde.KndName), "Echter Kunde");
    EXPECT_EQ(Name(), "Echt");
}

// ---- Close, lock, player ---------------------------------------------------------------------

TEST_F(MainFileSaveTest, CloseAsksOnlyFromTheMenuAndOnlyWhenModified) {
    Name("Meier");
    // Yes saves under the record's own name without a file dialog, and only then is the
    // configuration closed.
    dialogs.ExpectBox("", rtl::IDYES);
    form->MenuItem(TMenuId::MenuDateiClose)->Click();
    EXPECT_EQ(written, (std::vector<std::string>{Data("Meier.ISDN")}));
    EXPECT_EQ(Name(), "");
    EXPECT_FALSE(form->TreeView->Visible());
    EXPECT_TRUE(form->ImageMain->Visible());
    EXPECT_FALSE(form->MenuItem(TMenuId::MenuDateiSave)->Enabled());
    EXPECT_EQ(form->Caption(), form->Ctx().ProgramTitle + " Version 7.62");

    Name("Schulz");
    form->Doc().CfgModified = 1;
    // A null sender marks a call from code. It drops the modified record without asking, so a
    // caller that wants it kept has to save first.
    form->RunMenuCommand(TMenuId::MenuDateiClose, nullptr); // from code: no question, no save
    EXPECT_EQ(written.size(), 1u);
    EXPECT_EQ(form->Doc().CfgModified, 0);
}

TEST_F(MainFileSaveTest, CloseKeepsTheConfigurationWhenTheAnsweredSaveFails) {
    Name("Meier");
    failWrite = true;
    dialogs.ExpectBox("", rtl::IDYES);
    form->MenuItem(TMenuId::MenuDateiClose)->Click();
    // The failed save has to stop the close: name, modified flag and the enabled Save item all
    // show that the configuration is still open.
    EXPECT_EQ(Name(), "Meier");
    EXPECT_EQ(form->Doc().CfgModified, 1);
    EXPECT_TRUE(form->MenuItem(TMenuId::MenuDateiSave)->Enabled());
}

TEST_F(MainFileSaveTest, LockAndUnlockChangeOnlyTheLockState) {
    // Cleared because locking a modified configuration asks about saving first, as the last part
    // of this test shows.
    form->Doc().CfgModified = 0;
    form->MenuItem(TMenuId::MenuDateiSperren)->Click();
    EXPECT_EQ(std::uint32_t{form->Doc().CfgKunde.ViewOnly}, 1u);
    // The two items take turns: just the one that fits the current state is visible.
    EXPECT_FALSE(form->MenuItem(TMenuId::MenuDateiSperren)->Visible());
    EXPECT_TRUE(form->MenuItem(TMenuId::MenuDateiEntSperren)->Visible());
    form->MenuItem(TMenuId::MenuDateiEntSperren)->Click();
    EXPECT_EQ(std::uint32_t{form->Doc().CfgKunde.ViewOnly}, 0u);
    EXPECT_TRUE(form->MenuItem(TMenuId::MenuDateiSperren)->Visible());
    // The lock state is stored in the customer block, yet changing it neither counts as an edit
    // nor writes a file.
    EXPECT_EQ(form->Doc().CfgModified, 0);
    EXPECT_TRUE(written.empty());

    // A modified configuration is offered for saving first; Cancel leaves it unlocked.
    form->Doc().CfgModified = 1;
    dialogs.ExpectBox("", rtl::IDCANCEL);
    form->MenuItem(TMenuId::MenuDateiSperren)->Click();
    EXPECT_EQ(std::uint32_t{form->Doc().CfgKunde.ViewOnly}, 0u);
}

TEST_F(MainFileSaveTest, ThePlayButtonSaysWhenThereIsNoPlayer) {
    // The click has to end in a message; a button that did nothing would leave the user without a
    // reason.
    dialogs.ExpectBox("No audio player");
    form->ButtonPlay->Click();
}

} // namespace
} // namespace apptest
