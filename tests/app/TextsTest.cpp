// The program-wide texts and the captions of the main window from the language file.
#include "AppFixture.h"
#include "core/Globalfkt.h"
#include "ui/main/MainMenuTable.h"

#include "vcl/Button.h"
#include "vcl/Label.h"
#include "vcl/Menus.h"
#include "vcl/StatusBar.h"
#include "vcl/StyledControls.h"

#include <functional>

namespace {

// Checks the texts that a started main form has taken from its language file, both in its context
// tables and in the captions of its menus and controls. A test starts the form either on the
// shipped file or, through StartWithLanguage, on a changed copy with optional settings. Changes
// have to be in the file before the start, because the form reads its texts then. A change made
// later shows up only after FormActivate is called with the language menu item as sender, which
// the last test relies on.
class TextsTest : public apptest::AppTest {
protected:
    TextsTest() { UseRegistryFolder(); }
    /// Starts with the shipped language file changed by `edit` (section, key, value; an empty
    /// value removes the key).
    TMainForm& StartWithLanguage(const std::function<void(rtl::TIniFile&)>& edit,
                                 const std::string& settings = {}) {
        tmp.Write("user/OrvellExtHlpDsk.txt", apptest::ShippedLanguageFile());
        // Leaves the copy in the user folder as the only one of the two, so the texts cannot come
        // from the unchanged file.
        std::filesystem::remove(tmp / "prog/data/OrvellExtHlpDsk.txt");
        rtl::TIniFile lang(tmp / "user/OrvellExtHlpDsk.txt");
        edit(lang);
        tmp.Write("user/OrvellExtHlpDsk.ini", settings);
        return Start({}, true);
    }
};

/// Every text the main window shows, menus included.
std::vector<std::string> VisibleTexts(TMainForm& f) {
    std::vector<std::string> texts = {f.Caption(), f.StatusBar->Panels()[0]->Text()};
    // A std::function rather than a plain lambda, because the body calls itself by name for the
    // submenus.
    std::function<void(TMenuItem*)> walk = [&](TMenuItem* item) {
        for (int i = 0; i < item->Count(); ++i) {
            if (item->Items(i)->Visible()) texts.push_back(item->Items(i)->Caption());
            // Runs for hidden items too, so a visible entry below a hidden one is still collected.
            // The walk over the controls differs: there a hidden parent drops its whole subtree.
            walk(item->Items(i));
        }
    };
    walk(f.MainMenu->Items());
    std::function<void(TWinControl*)> controls = [&](TWinControl* parent) {
        for (int i = 0; i < parent->ControlCount(); ++i) {
            TControl* c = parent->Controls(i);
            if (!c->Visible()) continue;
            texts.push_back(c->Caption());
            // The flag has to be tested before the cast, since only a windowed control has
            // children to walk.
            if (c->IsWinControl()) controls(static_cast<TWinControl*>(c));
        }
    };
    controls(&f);
    return texts;
}

TEST_F(TextsTest, ShippedLanguageFileLeavesNoTextUnset) {
    TMainForm& f = Start({}, true);
    // Searches inside each text instead of comparing the whole, so a marker joined to other words,
    // as in "** JQ III", is found as well.
    for (const std::string& text : VisibleTexts(f))
        EXPECT_EQ(text.find("**"), std::string::npos) << text;
    for (int i = 0; i < 155; ++i) {
        if (i == 51) continue;
        // Stricter than the loops below: an empty message fails here too, not just the "**"
        // marker.
        EXPECT_FALSE(f.Ctx().MsgAllg[i] == "**" || f.Ctx().MsgAllg[i].empty()) << i;
    }
    for (int i = 0; i < 51; ++i)
        EXPECT_NE(f.Ctx().TreeNodeText[i], "**") << f.Ctx().TreeNodeKey[i];
    for (int i = 0; i < 13; ++i)
        EXPECT_NE(f.Ctx().DevTypText[i], "**") << i;
    const char* extensions[13] = {"ISDN",   "ISDNGSM",  "ISDNIP", "IPGSM", "PSTNGSM", "PSTNIP",  "PSTN",
                                  "IPGPRS", "ISDNGPRS", "IP",     "GSM",   "UMTSGSM", "UMTSGPRS"};
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(f.Ctx().TypText[i], extensions[i]);
    // The first and last key pin both ends of the table. Each key starts with its own index, so an
    // entry inserted or dropped in between would shift the last one.
    EXPECT_EQ(f.Ctx().TreeNodeKey[0], "0_Leer");
    EXPECT_EQ(f.Ctx().TreeNodeKey[50], "50_GMA_TranspZiele");
    EXPECT_EQ(f.AdvSmoothButtonNeu->Caption(), "New");
    EXPECT_EQ(f.MenuItem(TMenuId::MenuDateiBeenden)->Caption(), "E&xit");
    EXPECT_EQ(f.StatusBar->Panels()[0]->Text(), f.Ctx().MsgAllg[4]);
    EXPECT_EQ(f.LabelAktionText->Caption(), f.Ctx().MsgAllg[6]);
    EXPECT_EQ(f.Ctx().KndUnbekanntText, "Unknown customer");
    for (int i = 0; i < 100; ++i)
        EXPECT_NE(f.Ctx().VdsTypText[i], "**");
}

TEST_F(TextsTest, MessagesThatJoinANumberAndATextKeepThemApart) {
    TMainForm& f = Start({}, true);
    Global_Fkt& g = *f.GlobalFkt;
    TCfgData& d = f.Doc().CfgData;
    // Two supervision lines of one area; a switch-off line and a lock line without one.
    d.Linie[9].LiFkt = d.Linie[18].LiFkt = 2;
    d.Linie[9].Bereich = d.Linie[18].Bereich = 3;
    d.Linie[16].Abschaltbar = 1;
    d.Linie[16].Bereich = 5;
    d.Linie[20].LiFkt = 9;
    d.Linie[20].Bereich = 6;
    d.Port[4].Fkt = 3;
    // Messages count from 1 while the records count from 0: Linie[9] and Linie[18] appear as
    // 10/19, and Port[4] further down as 5.
    EXPECT_EQ(g.CheckLinieNumberUnique(true), "3 is the area of two supervision lines: lines 10/19");
    EXPECT_EQ(g.CheckLinieNumberUsed(true), "17: A switch-off line needs a supervision line in its area.");
    EXPECT_EQ(g.CheckLinieRef9(true), "21: Invalid lock setting: no supervision line shares its area.");
    EXPECT_EQ(g.CheckPortFunctionRows(true), "5: The port's function needs an area.");
    // Every other text the program puts a number after or before ends or begins with its
    // separator.
    const struct {
        const char* section;
        const char* key;
        bool numberFirst;
    } joined[] = {{"Allg", "MsgNoEventBySU", true},       {"Allg", "MsgTelimZiel32", false},
                  {"Allg", "MsgTelimSysMError", false},   {"Allg", "MsgTelimWegSt", false},
                  {"Allg", "MsgTelimSpgSt", false},       {"Allg", "MsgPPPVerbindungError", false},
                  {"Allg", "MsgVirtBereich1", false},     {"Allg", "MsgVirtBereich2", false},
                  {"Allg", "MsgVirtBereich3", false},     {"Linie", "MsgBereichError", false},
                  {"CfgDatenFkt", "MsgRudoTryCnt", false}};
    for (const auto& j : joined) {
        const std::string text = f.Ctx().Text(j.section, j.key);
        // Has to stop the test, not just record a failure, because text[0] and back() below need a
        // text that is not empty.
        ASSERT_FALSE(text.empty() || text == "**") << j.key;
        if (j.numberFirst)
            EXPECT_TRUE(text[0] == ' ' || text[0] == ':') << j.key << ": " << text;
        else
            EXPECT_TRUE(text.back() == ' ' || text.back() == '#') << j.key << ": " << text;
    }
}

TEST_F(TextsTest, MissingKeysReadAsStars) {
    TMainForm& f = StartWithLanguage([](rtl::TIniFile& lang) {
        lang.DeleteKey("Menu", "MenuDateiNeu");
        lang.EraseSection("MainForm");
    });
    EXPECT_EQ(f.MenuItem(TMenuId::MenuDateiNeu)->Caption(), "**");
    // Not every missing text becomes stars: these entries come out empty, while the device type
    // and the title below show the marker.
    for (const std::string& ip : f.Ctx().IpTypText)
        EXPECT_EQ(ip, "");
    EXPECT_EQ(f.Ctx().DevTypText[0], "**");
    EXPECT_EQ(f.Ctx().ProgramTitle, "** JQ III");
}

TEST_F(TextsTest, SiaTypesArePackedPastMissingAndEmptyTexts) {
    TMainForm& f = StartWithLanguage([](rtl::TIniFile& lang) {
        // Clears the shipped entries first, otherwise those after SiaTyp3 would follow "B" and
        // fill index 2.
        lang.EraseSection("SIA_TYP");
        lang.WriteString("SIA_TYP", "SiaTyp0", "A");
        lang.WriteString("SIA_TYP", "SiaTyp1", "**");
        lang.WriteString("SIA_TYP", "SiaTyp2", "");
        lang.WriteString("SIA_TYP", "SiaTyp3", "B");
    });
    EXPECT_EQ(f.Ctx().SiaTypText[0], "A");
    // The index in the table is not the key's number: of "A", "**", "" and "B" only the first and
    // last are kept, so SiaTyp3 moves up to index 1.
    EXPECT_EQ(f.Ctx().SiaTypText[1], "B");
    EXPECT_EQ(f.Ctx().SiaTypText[2], "");
}

TEST_F(TextsTest, VelnorGivesTheConversionCenterCaptions) {
    // The language file stays as shipped; the setting alone selects the other captions.
    TMainForm& f = StartWithLanguage([](rtl::TIniFile&) {}, "[Sonderfunktion]\r\nSoAktiv =1\r\n");
    EXPECT_EQ(f.MenuItem(TMenuId::MenuServiceCenter)->Caption(), "&Conversion centre");
    EXPECT_EQ(f.MenuItem(TMenuId::MenuServiceCenteraktivieren)->Caption(), "&Activate conversion centre");
    EXPECT_EQ(f.MenuItem(TMenuId::MenuServiceCenterdeaktivieren)->Caption(), "&Deactivate conversion centre");
    EXPECT_EQ(f.MenuItem(TMenuId::MenuServiceCenterHilfeholen)->Caption(), "Get &help...");
}

TEST_F(TextsTest, AlarmBoxModeCaptionAndDisabledConfigurationMenus) {
    TMainForm& f = StartWithLanguage([](rtl::TIniFile&) {}, "[Sonderfunktion]\r\nAlarmBox=1\r\n");
    EXPECT_EQ(f.Caption(), "Orvell Configuration Alarm box Version 7.62");
    EXPECT_FALSE(f.MenuItem(TMenuId::MenuDateiSave)->Enabled());
    // The counter-check: the mode must not simply disable every menu item.
    EXPECT_TRUE(f.MenuItem(TMenuId::MenuExtraUpdate)->Enabled());
}

TEST_F(TextsTest, LanguageSwitchReadsTheTextsAgainAndTheTreeTextsOnlyWhenEmptied) {
    TMainForm& f = Start({}, true);
    // Edits the file the running form uses, after its texts were loaded, so a new caption can only
    // come from reading it again.
    rtl::TIniFile lang(f.LanguageFileName());
    lang.WriteString("Button", "BitBtnNeu", "Nouveau");
    lang.WriteString("TreeView", "17_Knd", "Client");
    // Without a sender the activation keeps the loaded texts, hence the old caption "New" on the
    // next line.
    f.FormActivate(nullptr);
    EXPECT_EQ(f.AdvSmoothButtonNeu->Caption(), "New");
    f.FormActivate(f.MenuItem(TMenuId::MenuExtraSprache));
    EXPECT_EQ(f.AdvSmoothButtonNeu->Caption(), "Nouveau");
    // The button text was read again but the node text was not, because the tree keys are still
    // filled.
    EXPECT_EQ(f.Ctx().TreeNodeText[17], "Customer");
    // Iterates by reference, so the form's own keys are emptied; that is what makes the next
    // activation load "Client".
    for (std::string& key : f.Ctx().TreeNodeKey)
        key.clear();
    f.FormActivate(f.MenuItem(TMenuId::MenuExtraSprache));
    EXPECT_EQ(f.Ctx().TreeNodeText[17], "Client");
}

} // namespace
