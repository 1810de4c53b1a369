// The settings file at the first activation: defaults, seeded entries, the rule on special
// functions, key spellings and damaged values.
#include "AppFixture.h"

#include "ui/main/MainMenuTable.h"
#include "vcl/Menus.h"

namespace {

using namespace std::string_literals;

// Each test writes a settings file, runs the first activation and then looks at two places: the
// values the program took over, through Ctx(), and the file on disk, through Setting(), which
// shows what the activation added or left alone. The constructor sets up the user folder before a
// test writes into it.
class SettingsTest : public apptest::AppTest {
protected:
    SettingsTest() { UseRegistryFolder(); }
    /// Starts with this settings file and runs the first activation.
    TMainForm& StartWith(const std::string& settings) {
        // The file has to be in place before Start, because the first activation reads it and
        // seeds the missing entries.
        tmp.Write("user/OrvellExtHlpDsk.ini", settings);
        return Start({}, true);
    }
    // The default "(none)" tells a missing key from one present with an empty value, which gives
    // "".
    std::string Setting(const char* section, const char* key) {
        return rtl::TIniFile(tmp / "user/OrvellExtHlpDsk.ini").ReadString(section, key, "(none)");
    }
};

TEST_F(SettingsTest, EmptySettingsFileGivesTheDefaultsAndSeedsTheEntries) {
    TMainForm& f = StartWith("");
    ASSERT_FALSE(f.Exited);
    EXPECT_EQ(f.Ctx().TraceLevel, 0);
    EXPECT_EQ(f.Ctx().AutoTermOff, 0);
    EXPECT_EQ(f.Ctx().WriteDirect, 0);
    EXPECT_EQ(f.Ctx().HlpDskChk, 1);
    EXPECT_EQ(f.Ctx().AutoStore, 1);
    EXPECT_EQ(f.Ctx().AlarmBoxPort, 53240);
    EXPECT_EQ(f.Ctx().JOQSchwellwert1, 15);
    EXPECT_EQ(f.Ctx().JOQSchwellwert2, 15);
    EXPECT_EQ(f.Ctx().JOQSchwellwert3, 15);
    EXPECT_EQ(f.Ctx().BMASchwellwertA, 12);
    // 153 is 9 * 16 + 9, the number that the hex digits 99 give; these settings are read as hex,
    // as HexValuesTakeTheirFirstTwoCharacters shows.
    for (int v : {f.Ctx().EspaBer1Min, f.Ctx().EspaBer1Max, f.Ctx().EspaBer2Min, f.Ctx().EspaBer2Max,
                  f.Ctx().EspaBer3Min, f.Ctx().EspaBer3Max})
        EXPECT_EQ(v, 153);
    for (int v : {f.Ctx().KZVVisible, f.Ctx().KZVGMA, f.Ctx().DB_All_Blocken, f.Ctx().DateBuild,
                  f.Ctx().IsEspa, f.Ctx().IsSia, f.Ctx().IsQIJ, f.Ctx().IsBgAuswahl, f.Ctx().IsBgOnly,
                  f.Ctx().BMASchwellwertR, f.Ctx().BMARuheFkt, f.Ctx().JEZEinMessButtonAktiv})
        EXPECT_EQ(v, 0);
    for (int v : {f.Ctx().SoAktiv, f.Ctx().DelKonfig, f.Ctx().Sprachumschaltung, f.Ctx().SmartCardLeser,
                  f.Ctx().Linienbuendelung, f.Ctx().Change_ZOQ_Ip_Betriebsart, f.Ctx().AlarmBox})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(f.ActivateDone, 1);
    // With an empty file nothing switches these menus on; KeysMatchWithoutTheirTrailingBlank shows
    // the first two appearing once their entries are 1.
    EXPECT_FALSE(f.MenuItem(TMenuId::MenuServiceCenter)->Visible());
    EXPECT_FALSE(f.MenuItem(TMenuId::MenuTools)->Visible());
    EXPECT_FALSE(f.MenuItem(TMenuId::MenuExtraSprache)->Visible());
    EXPECT_FALSE(f.MenuItem(TMenuId::MenuExtraBSICardReader)->Visible());

    EXPECT_EQ(Setting("Doku", "G_Handbuch"), "Handbuch.pdf");
    EXPECT_EQ(Setting("Doku", "G_Montage"), "Montage.pdf");
    EXPECT_EQ(Setting("Doku", "G_Fehler"), "Analyse.pdf");
    EXPECT_EQ(Setting("Doku", "G_History"), "History.pdf");
    EXPECT_EQ(Setting("GSM", "Rot"), "30");
    EXPECT_EQ(Setting("GSM", "Gelb"), "38");
    EXPECT_EQ(Setting("GSM", "Grün"), "100");
    EXPECT_EQ(Setting("GSM", "GrünHinterg"), "2");
    EXPECT_EQ(Setting("Server", "ServTxt5"), "Anyway");
    // For the numbers only the length is checked. A missing key would give "(none)", 6 characters,
    // and so fail against 12, 11 or 8.
    EXPECT_EQ(Setting("Server", "Serv_AnyWay").size(), 12u);
    EXPECT_EQ(Setting("ServerPstn", "ServTxt1"), "Vodafone");
    EXPECT_EQ(Setting("ServerPstn", "Serv_VODAFONE").size(), 11u);
    EXPECT_EQ(Setting("ServerPstn", "Serv_TCOM").size(), 11u);
    EXPECT_EQ(Setting("ServerPstn", "Serv_EPLUS").size(), 8u);
    EXPECT_EQ(Setting("ServerPstn", "ServTxt5"), "Anyway");
}

TEST_F(SettingsTest, VelnorAndAlarmBoxTogetherEndTheProgram) {
    dialogs.ExpectBox("switches on both the special function and the alarm box");
    // The key "SoAktiv " is written with a trailing blank and AlarmBox is -1, so the conflict must
    // be found with that spelling and with a value that is not 1.
    TMainForm& f = StartWith("[Log]\r\nAktiv=1\r\n[Sonderfunktion]\r\nSoAktiv =2\r\nAlarmBox=-1\r\n");
    EXPECT_TRUE(f.Exited);
    EXPECT_EQ(f.ExitCode, 0);
    // The next checks show how early the start stops: the main panel is not built and the missing
    // Doku entries are not seeded.
    EXPECT_EQ(f.AdvSmoothPanelMain, nullptr);
    EXPECT_TRUE(f.Ctx().MsgAllg[4].empty()); // no text of the language file was read
    EXPECT_EQ(Setting("Doku", "G_Handbuch"), "(none)");
    EXPECT_NE(ReadUserFile("OrvellExtHlpDsk.log").find("EXIT_SUCCESS"), std::string::npos);
}

TEST_F(SettingsTest, KeysMatchWithoutTheirTrailingBlank) {
    TMainForm& f = StartWith("[Sonderfunktion]\r\nSoAktiv=1\r\nMenuTools=1\r\nDB_All_Blocken=4\r\n"
                             "[System]\r\nKZVVisible=0\r\n[ServiceCenter]\r\nAktiv=1\r\n");
    EXPECT_EQ(f.Ctx().SoAktiv, 1);
    // The file says KZVVisible=0 and the program holds 1, while an empty file gives 0, so this
    // value is no plain copy of the entry.
    EXPECT_EQ(f.Ctx().KZVVisible, 1);
    EXPECT_EQ(f.Ctx().DB_All_Blocken, 4);
    EXPECT_TRUE(f.MenuItem(TMenuId::MenuTools)->Visible());
    EXPECT_TRUE(f.MenuItem(TMenuId::MenuServiceCenter)->Visible());
    EXPECT_FALSE(f.MenuItem(TMenuId::MenuServiceCenterHilfeholen)->Visible());
}

TEST_F(SettingsTest, SlashedNameKeysAndPresentValuesAreLeftAlone) {
    // The slashed ServTxt2 keeps both that name and Serv_TCOM from being seeded, and a name of the
    // user's own keeps Serv_EPLUS out. An empty G_Handbuch counts as present and stays empty, but
    // "**" counts as missing and gets the default.
    StartWith("[ServerPstn]\r\n//ServTxt2=off\r\nServTxt4=Mine\r\n[Doku]\r\nG_Handbuch=\r\nG_Montage=**\r\n");
    EXPECT_EQ(Setting("ServerPstn", "ServTxt2"), "(none)");
    EXPECT_EQ(Setting("ServerPstn", "Serv_TCOM"), "(none)");
    EXPECT_EQ(Setting("ServerPstn", "ServTxt4"), "Mine");
    EXPECT_EQ(Setting("ServerPstn", "Serv_EPLUS"), "(none)");
    EXPECT_EQ(Setting("Doku", "G_Handbuch"), "");
    EXPECT_EQ(Setting("Doku", "G_Montage"), "Montage.pdf");
}

TEST_F(SettingsTest, HexValuesTakeTheirFirstTwoCharacters) {
    TMainForm& f = StartWith("[Sonderfunktion]\r\nEspaBer1Min=9A\r\nEspaBer1Max=A\r\nEspaBer2Min=123\r\n"
                             "EspaBer2Max=xy\r\nIsBgOnly=1f\r\n");
    // 9A is 9 * 16 + 10 = 154, and a single A is 10. Of 123 only 12 counts, 1 * 16 + 2 = 18. Text
    // that is not hex gives 0, and lower-case 1f is read as 31.
    EXPECT_EQ(f.Ctx().EspaBer1Min, 154);
    EXPECT_EQ(f.Ctx().EspaBer1Max, 10);
    EXPECT_EQ(f.Ctx().EspaBer2Min, 18);
    EXPECT_EQ(f.Ctx().EspaBer2Max, 0);
    EXPECT_EQ(f.Ctx().IsBgOnly, 31);
}

TEST_F(SettingsTest, DamagedValueIsNamedAndCostsNoOtherSetting) {
    dialogs.ExpectBox("'abc' is not a valid integer value ([Log] Aktiv)");
    dialogs.ExpectBox("'12x' is not a valid integer value ([Sonderfunktion] AlarmBoxPort)");
    // The s suffix keeps the NUL bytes in the string; a plain literal would end at the first one,
    // and the sections after it would never reach the file. The last entry has no line end and
    // must still be read.
    const std::string damaged =
        "[Log]\r\nAktiv=abc\r\n\0\0garbage \x01\xff line\r\n[System\r\nHlpDskChk=3\r\n"
        "[Sonderfunktion]\r\nAlarmBoxPort=12x\r\nIsEspa=2"s;
    TMainForm& f = StartWith(damaged);
    ASSERT_FALSE(f.Exited);
    // A value that cannot be read leaves its setting at the default, here 0 and 53240, and the
    // activation goes on to the language texts.
    EXPECT_EQ(f.Ctx().TraceLevel, 0);
    EXPECT_EQ(f.Ctx().AlarmBoxPort, 53240);
    EXPECT_EQ(f.Ctx().IsEspa, 2);
    EXPECT_EQ(f.Ctx().MsgAllg[4], "Press F1 for help");
}

TEST_F(SettingsTest, OnlyTheFirstActivationAndTheLanguageSwitchReadTheFile) {
    TMainForm& f = StartWith("[Sonderfunktion]\r\nIsEspa=1\r\n");
    tmp.Write("user/OrvellExtHlpDsk.ini", "[Sonderfunktion]\r\nIsEspa=5\r\n");
    f.FormActivate(&f);
    EXPECT_EQ(f.Ctx().IsEspa, 1);
    // The sender decides: the form itself does not read the file again after the first activation,
    // the language menu item does.
    f.FormActivate(f.MenuItem(TMenuId::MenuExtraSprache));
    EXPECT_EQ(f.Ctx().IsEspa, 5);
}

TEST_F(SettingsTest, DamagedLanguageFileShowsWhatItCannotRead) {
    std::string lang = "[Version]\r\nVers=2.3\r\n[Menu]\r\nMenuDatei=Fi\xff"
                       "le\r\n\0\0\0[Button\r\n=x\r\n"s;
    lang += std::string(5000, '\x01');
    tmp.Write("user/OrvellExtHlpDsk.txt", lang);
    // Without this the start would replace the damaged file with the shipped copy. Vers=2.3 stays
    // readable so that the version check passes.
    std::filesystem::remove(tmp / "prog/data/OrvellExtHlpDsk.txt");
    TMainForm& f = Start({}, true);
    ASSERT_FALSE(f.Exited);
    // The byte FF is the letter U+00FF in code page 1252; texts the file lacks show as "**".
    EXPECT_EQ(f.MenuItem(TMenuId::MenuDatei)->Caption(), "Fi\u00ffle");
    EXPECT_EQ(f.MenuItem(TMenuId::MenuDateiNeu)->Caption(), "**");
    EXPECT_EQ(f.Ctx().MsgAllg[0], "**");
}

} // namespace
