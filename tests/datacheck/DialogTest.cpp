// The plausibility dialog itself: the texts it takes from the language file, its look, and
// what its own buttons and form events do.
#include "DialogFixture.h"

#include "rtl/Cp1252.h"
#include "vcl/Label.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using datachecktest::DialogTest;

class DataCheckDialog : public DialogTest {
protected:
    TData_Check& Create() {
        form->DataCheck = new TData_Check(form.get(), form->DataCheckHost());
        return *form->DataCheck;
    }
};

/// Where each text of the dialog comes from, and where it lands.
struct TextSource {
    const char* section;
    const char* key;
    std::function<std::string(const TData_Check&)> get;
};

const std::vector<TextSource>& TextSources() {
    static const std::vector<TextSource> sources = [] {
        std::vector<TextSource> s = {
            {"CheckData", "FormName", [](const TData_Check& c) { return c.Caption(); }},
            {"CheckData", "CfgError", [](const TData_Check& c) { return c.LabelCheckData->Caption(); }},
            {"CheckData", "ButtonOK", [](const TData_Check& c) { return c.ButtonAbb->Caption(); }},
            {"CheckData", "ButtonIgnore", [](const TData_Check& c) { return c.ButtonIgnore->Caption(); }},
            {"CheckData", "ButtonCheck", [](const TData_Check& c) { return c.ButtonCheck->Caption(); }},
            {"FrameSystemSchnittSt", "MsgUmtsError", [](const TData_Check& c) { return c.MsgUmtsError; }},
            {"FrameSystemSchnittSt", "MsgJulK5Error", [](const TData_Check& c) { return c.MsgJulK5Error; }},
            {"CheckData", "MsgJulK5IPNotAktiv", [](const TData_Check& c) { return c.MsgJulK5IPNotAktiv; }},
            {"CheckData", "MsgSperrLiError", [](const TData_Check& c) { return c.MsgSperrLiError; }},
            {"CheckData", "MsgFreigabeLiError", [](const TData_Check& c) { return c.MsgFreigabeLiError; }},
            {"CheckData", "MsgFestNetzServerError",
             [](const TData_Check& c) { return c.MsgFestNetzServerError; }},
            {"CheckData", "MsgZieleWegePPPVerbindungError",
             [](const TData_Check& c) { return c.MsgZieleWegePPPVerbindungError; }},
            {"CheckData", "MsgNoNSLDestByESPALine",
             [](const TData_Check& c) { return c.MsgNoNSLDestByESPALine; }},
            {"PageCtrl", "PageCtrlNsl", [](const TData_Check& c) { return c.PageCtrlText[0]; }},
            {"PageCtrl", "PageCtrlSMS", [](const TData_Check& c) { return c.PageCtrlText[1]; }},
            {"PageCtrl", "PageCtrlVoice", [](const TData_Check& c) { return c.PageCtrlText[2]; }},
        };
        // The headings, by index; each key names its entry.
        static const char* const areas[13] = {"Wege",     "Ziele",     "Linie",      "System", "Device",
                                              "Remote",   "Routine",   "Port",       "PPP",    "Paßw",
                                              "StoerRuf", "Schnittst", "SintonyDest"};
        for (int i = 0; i < 13; ++i)
            s.push_back({"CheckData", areas[i], [i](const TData_Check& c) { return c.AreaText[i]; }});
        return s;
    }();
    return sources;
}

TEST_F(DataCheckDialog, EveryTextComesFromItsOwnSectionAndKey) {
    // A language file in which every text names its section and key, so that a text read
    // from the wrong place shows.
    std::map<std::string, std::string> sections;
    for (const TextSource& s : TextSources())
        sections[s.section] += std::string(s.key) + "=" + s.section + "/" + s.key + "\r\n";
    std::string file;
    for (const auto& [name, keys] : sections)
        file += "[" + name + "]\r\n" + keys;
    tmp.Write("lang/Prog.txt", rtl::Utf8ToCp1252(file));
    form->Ctx().BasePath = tmp / "lang/Prog";

    const TData_Check& check = Create();
    for (const TextSource& s : TextSources())
        EXPECT_EQ(s.get(check), std::string(s.section) + "/" + s.key);
    for (int i = 13; i < 20; ++i)
        EXPECT_EQ(check.AreaText[i], "") << i;
}

TEST_F(DataCheckDialog, MissingLanguageFileGivesStarsEverywhere) {
    form->Ctx().BasePath = tmp / "nowhere/Prog";
    const TData_Check& check = Create();
    for (const TextSource& s : TextSources())
        EXPECT_EQ(s.get(check), "**") << s.section << "/" << s.key;
}

TEST_F(DataCheckDialog, ShippedLanguageFileHoldsEveryText) {
    const TData_Check& check = Create();
    for (const TextSource& s : TextSources()) {
        const std::string text = s.get(check);
        EXPECT_NE(text, "**") << s.section << "/" << s.key;
        EXPECT_FALSE(text.empty()) << s.section << "/" << s.key;
    }
}

TEST_F(DataCheckDialog, CreatingRunsTheCheckWithoutShowing) {
    Make(Cfg::Errors);
    const TData_Check& check = Create();
    EXPECT_TRUE(check.ErrorFound);
    EXPECT_FALSE(check.WarningFound);
    EXPECT_FALSE(check.Visible());
    EXPECT_EQ(Lines(), (std::vector<std::string>{check.AreaText[TData_Check::AreaWege],
                                                 form->MsgAllgText("MsgNoWayActiv")}));
}

TEST_F(DataCheckDialog, NonModalDialogThatStaysOnTopAndFollowsTheMainStyle) {
    form->Ctx().StyleIndex = 3;
    TData_Check& check = Create();
    EXPECT_EQ(check.FormStyle, TFormStyle::fsStayOnTop);
    EXPECT_EQ(check.BorderStyle, TFormBorderStyle::bsDialog);
    EXPECT_EQ(check.Position, TPosition::poMainFormCenter);
    EXPECT_EQ(check.ClientWidth(), 443);
    EXPECT_EQ(check.ClientHeight(), 229);
    EXPECT_EQ(check.StyleIndex(), 3);
    EXPECT_TRUE(check.AdvSmoothPanel1->Visible());
    EXPECT_EQ(check.AdvSmoothPanel1->Top(), -1);
    EXPECT_TRUE(check.REditDataCh->ReadOnly());

    // Left to right and in tab order: check again, close, ignore.
    const TButton* row[] = {check.ButtonCheck, check.ButtonAbb, check.ButtonIgnore};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(row[i]->TabOrder, i + 1);
        EXPECT_EQ(row[i]->Top(), 200);
        if (i > 0) {
            EXPECT_EQ(row[i]->Left(), row[i - 1]->Left() + row[i - 1]->Width());
        }
    }
    EXPECT_LE(check.ButtonIgnore->Left() + check.ButtonIgnore->Width(), check.ClientWidth());

    // A changed style reaches the dialog when it is laid out again.
    form->Ctx().StyleIndex = 5;
    check.SetBounds(check.Left(), check.Top(), check.Width(), check.Height() + 1);
    EXPECT_EQ(check.StyleIndex(), 5);

    // F1 is answered by the dialog; the standard help does not run. It opens the manual, which
    // the test's user folder lacks.
    dialogs.ExpectBox("Dokumentation");
    bool callHelp = true;
    check.OnHelp(1, 0, callHelp);
    EXPECT_FALSE(callHelp);
}

TEST_F(DataCheckDialog, CloseHidesAndKeepsEveryFlag) {
    Make(Cfg::WarningsOnly);
    TData_Check& check = Create();
    check.Show();
    check.ButtonAbb->UserClick();
    EXPECT_FALSE(check.Visible());
    EXPECT_TRUE(check.WarningFound);
    EXPECT_FALSE(check.ErrorFound);
    EXPECT_EQ(Lines().size(), 2u);
}

TEST_F(DataCheckDialog, CheckAgainStoresThePageFirstAndHidesOnlyWhenNothingIsLeft) {
    Make(Cfg::WarningsOnly);
    datachecktest::StorePage& page = OpenPage();
    TData_Check& check = Create();
    check.Show();

    // The user's first correction removes the warning but switches the path off: the list
    // is rebuilt from the stored page and the dialog stays.
    page.onStore = [this] {
        form->Doc().CfgData.ZielSms[0].ServerCode = 1;
        form->Doc().CfgData.WegISDN.Protokoll = 0;
    };
    check.ButtonCheck->UserClick();
    EXPECT_EQ(page.stores, 1);
    EXPECT_TRUE(check.Visible());
    EXPECT_TRUE(check.ErrorFound);
    EXPECT_FALSE(check.WarningFound);
    EXPECT_EQ(Lines(), (std::vector<std::string>{check.AreaText[TData_Check::AreaWege],
                                                 form->MsgAllgText("MsgNoWayActiv")}));

    // The second correction leaves nothing: the dialog hides itself.
    page.onStore = [this] { form->Doc().CfgData.WegISDN.Protokoll = 1; };
    check.ButtonCheck->UserClick();
    EXPECT_EQ(page.stores, 2);
    EXPECT_FALSE(check.Visible());
    EXPECT_FALSE(check.ErrorFound);
    EXPECT_TRUE(Lines().empty());
    // Checking again never continues a transfer by itself.
    EXPECT_TRUE(opened.empty());
}

} // namespace
