// What the destination page does with what is typed: the checks on leaving numbers,
// identifiers and parameters, the defaults of emptied fields, the customer number in the
// identifier, and the removal of destinations that are still used.
#include "ZielePageFixture.h"
#include "core/ProgramContext.h"

#include "core/ZielPaths.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/MaskEdit.h"
#include "vcl/PageControl.h"

#include <functional>
#include <memory>

namespace {

using desttest::ZielePage;

// The tests put text into the destination page's fields, run the exit handlers or a store, and
// compare the fields and the record with what must remain. Text reaches a field in two ways:
// UserType passes the key filter, while UserSetText and SetText place it whole, so the exit check
// has to deal with it. Device type, options and stored destinations are set up before Open. An
// expected message box is announced before the call that raises it. Destinations are stored under
// numbers starting at 1, while columns and record arrays count from 0.
class ZieleEntry : public ZielePage {
protected:
    /// Leaves `edit` after typing `text` as the user would: typed (through the key filter) and
    /// then the exit check.
    void TypeAndLeave(TFrame_Ziele& page, TCustomEdit* edit, const std::string& text) {
        // The field is emptied first, so what remains afterwards comes only from the typed
        // characters that passed the filter.
        edit->UserSetText("");
        edit->UserType(text);
        if (edit->OnExit) edit->OnExit(edit);
        (void)page;
    }
};

TEST_F(ZieleEntry, CallNumbersTakeTheCharactersOfTheirPath) {
    struct Case {
        std::uint32_t dev;
        int path;
        const char* typed;
        const char* kept;
    };
    // A character the path does not take is dropped on its own and the rest stays: on X.31
    // "0891#2" becomes "08912", without any message.
    const Case cases[] = {
        {0, 0, "0891#2*3", "0891#2*3"}, // ISDN: dial digits
        {0, 1, "0891#2", "08912"},      // X.31: digits only
        {1, 1, "0171x2", "01712"},      // ISDN/GSM on GSM: digits
        {2, 1, "ab.c-d:80", "ab.c-d:80"},
        {7, 0, "host.example:3001", "host.example:3001"}, // both paths of IP/GPRS take addresses
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Device(c.dev);
        K().OptFlags |= kCfgOptDNSName; // addresses typed as text where a path takes them
        Named(0, "North", "");
        TFrame_Ziele& page = Open();
        // The path has to be chosen before typing, because it decides which characters the filter
        // lets through.
        page.CBoxWeg[0]->UserSelect(c.path);
        TMaskEdit* number = page.EditRufNr[0][0];
        number->UserFocus();
        TypeAndLeave(page, number, c.typed);
        EXPECT_EQ(number->Text(), c.kept);
        // The options live in the configuration and not in the page, so they are cleared here
        // before the next case sets its own.
        K().OptFlags = 0;
        harness.Close();
    }
}

TEST_F(ZieleEntry, APastedCallNumberWithCharactersOfAnotherPathIsEmptiedOnLeaving) {
    Device(0);
    Named(0, "North");
    TFrame_Ziele& page = Open();
    page.CBoxWeg[0]->UserSelect(1);
    // The '#' is valid on the ISDN path but not on X.31, and setting the text whole bypasses the
    // key filter. The exit check then empties the field instead of stripping the one character,
    // unlike typing.
    page.EditRufNr[0][0]->UserSetText("0891#2");
    dialogs.ExpectBox("Only digits");
    // One handler serves call numbers, identifiers and the IP parameters, and the control passed
    // as sender tells it which field was left.
    page.EditNslZ1ID1Exit(page.EditRufNr[0][0]);
    EXPECT_EQ(page.EditRufNr[0][0]->Text(), "");
}

TEST_F(ZieleEntry, IdentifiersTakeLettersOnlyForSiaDc03) {
    Device(1);
    K().OptFlags |= kCfgOptSia;
    Named(0, "North");
    // The second destination lies on the other path, so the page shows a SIA column and a VdS
    // column side by side and the filter is proved to work per column.
    Named(1, "South").Weg = 1;
    TFrame_Ziele& page = Open();
    ASSERT_EQ(page.ColumnTyp(0), ziele::TypSiaDc03) << "SIA replaces TELIM on the dial path";
    EXPECT_FALSE(page.CBoxTyp[0]->Enabled());
    page.EditId[0][0]->UserSetText("");
    page.EditId[0][0]->UserType("AB12cd");
    EXPECT_EQ(page.EditId[0][0]->Text(), "AB12cd");
    page.EditId[0][1]->UserSetText("");
    page.EditId[0][1]->UserType("AB12");
    EXPECT_EQ(page.EditId[0][1]->Text(), "12") << "a VdS identifier is digits";
    page.EditId[0][1]->UserSetText("12x");
    dialogs.ExpectBox("Only digits");
    page.EditNslZ1ID1Exit(page.EditId[0][1]);
    EXPECT_EQ(page.EditId[0][1]->Text(), "");
}

TEST_F(ZieleEntry, EmptiedIpParametersTakeTheirDefaults) {
    struct Case {
        std::uint32_t variant;
        int column;
        const char* poll;
        const char* tolerance;
        const char* reroute; // what the reroute time shows after the poll interval was emptied
    };
    // The defaults depend on variant and column: variant 3 gives poll 6 and tolerance 12 in the
    // first column, but 3 and 20 in the second. Only in that last case does the reroute time
    // survive the emptied poll interval.
    const Case cases[] = {{0, 0, "8", "20", "0"}, {3, 0, "6", "12", "0"}, {3, 1, "3", "20", "7"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.variant) + "/" + std::to_string(c.column));
        Device(2, c.variant);
        Named(0, "North");
        Named(1, "South");
        TFrame_Ziele& page = Open();
        // The parameters lie on panels that are closed here: the texts are set as the panels'
        // edits hold them.
        page.EditRouteTime[c.column]->SetText("7");
        for (TEdit* e :
             {page.EditPollfre[c.column], page.EditToleranz[c.column], page.EditTestCnt[c.column]}) {
            e->SetText("");
            page.EditNslZ1ID1Exit(e);
        }
        EXPECT_EQ(page.EditPollfre[c.column]->Text(), c.poll);
        EXPECT_EQ(page.EditToleranz[c.column]->Text(), c.tolerance);
        EXPECT_EQ(page.EditTestCnt[c.column]->Text(), "0");
        EXPECT_EQ(page.EditRouteTime[c.column]->Text(), c.reroute);
        harness.Close();
    }
}

TEST_F(ZieleEntry, TimingFieldsKeepTheirRanges) {
    Device(2);
    Named(0, "North");
    rtl::ToRecordText(D().ZielVoice[0].Name, "Caretaker");
    TFrame_Ziele& page = Open();
    struct Case {
        TCustomEdit* edit;
        const char* typed;
        const char* shown;
    };
    // Zero is not treated alike everywhere: as a ring time it turns into 30, as a try time into
    // 10, but EditVoiceVbTry keeps it. Values that are too large go to the limit, 300 to 255 and
    // "50,10" to "45,00".
    const Case cases[] = {
        {page.EditRufzeit[0], "0", "30"},
        {page.EditVoiceVbTry[0], "", "0"},
        {page.EditVoiceVbTry[0], "0", "0"},
        {page.EditTryTime[0][0], "0", "10"},
        {page.EditTryDelay[2][0], "", "15"},
        {page.EditTestDelay[0], "300", "255"},
        {page.MaskEditMaxVbTime[0], "50,10", "45,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edit->Name()) + " " + c.typed);
        c.edit->SetText(c.typed);
        // The handler is called without a check for one, so each edit in the table must have an
        // exit handler assigned.
        c.edit->OnExit(c.edit);
        EXPECT_EQ(c.edit->Text(), c.shown);
    }
    // The 30 after the comma is outside the 0 to 23 the message names. Unlike "50,10" above, the
    // text is not corrected, so the user still sees what to change.
    page.MaskEditMaxVbTime[0]->SetText("12,30");
    dialogs.ExpectBox("0 to 23");
    page.MaskEditMaxVbTime[0]->OnExit(page.MaskEditMaxVbTime[0]);
    EXPECT_EQ(page.MaskEditMaxVbTime[0]->Text(), "12,30") << "told, not changed";
    // No exit handler is called here: setting the text is enough to trigger the check. Both 70000
    // and 0 give the default 8 and not the previous valid value, while 65535 is still accepted.
    for (const auto& [typed, shown] : {std::pair{"70000", "8"}, {"9", "9"}, {"65535", "65535"}, {"0", "8"}}) {
        page.EditPollReqIntv[0]->SetText(typed);
        EXPECT_EQ(page.EditPollReqIntv[0]->Text(), shown) << typed;
    }
    page.ChBoxPollReq[0]->SetChecked(false);
    EXPECT_FALSE(page.EditPollReqIntv[0]->Enabled());
    EXPECT_EQ(page.EditPollReqIntv[0]->Text(), "8") << "switching off keeps the interval";
}

// A customer number of 20 characters never overruns the identifier's 13 (the record's field of
// 14 bytes), however the page writes it.
TEST_F(ZieleEntry, TheCustomerNumberIsCutToTheIdentifier) {
    rtl::ToRecordText(K().KndNr, "12345678901234567890");
    Device(0);
    Named(0, "North");
    TFrame_Ziele& page = Open();
    // Thirteen characters are kept of the twenty, since the fourteenth byte of the field is needed
    // for the terminating zero.
    EXPECT_EQ(page.EditId[0][0]->Text(), "1234567890123");
    EXPECT_EQ(Doc().CfgModified, 0) << "looking at the page is no change";
    EXPECT_EQ(page.EditId[0][1]->Text(), "1234567890123");
    // The identifier on show is only a proposal and nothing is marked as modified, so this store
    // must leave the record's identifier empty.
    page.LoadStore(1);
    EXPECT_EQ(Text(D().ZielNsl[0].ID[0]), "") << "an untouched page stored the proposal";
    // The user's next change stores the page as it shows.
    page.EditNslBez[0]->UserSetText("North 2");
    page.LoadStore(1);
    ASSERT_EQ(Doc().StoreError, 0);
    EXPECT_EQ(Text(D().ZielNsl[0].ID[0]), "1234567890123");
    EXPECT_EQ(D().ZielNsl[0].ID[0][13], '\0');
    EXPECT_EQ(Text(D().ZielNsl[1].ID[0]), "") << "an unnamed destination stores no identifier";
    harness.Close();

    // The special function writes it into every named destination, as the name is typed.
    Doc().CfgModified = 0;
    harness.Ctx().SoAktiv = 1;
    TFrame_Ziele& so = Open();
    // Emptying the identifier first makes sure that the number found below was written by the
    // change of the name, with no exit or store in between.
    so.EditId[0][2]->SetText("");
    so.EditNslBez[2]->UserSetText("T");
    EXPECT_EQ(so.EditId[0][2]->Text(), "1234567890123");
    harness.Ctx().SoAktiv = 0;
}

// Emptying the name of a destination that something still sends to is refused: the name comes
// back, the message names the first user, and a store leaves the record as it was.
TEST_F(ZieleEntry, RemovingADestinationThatIsStillUsedIsRefused) {
    struct Case {
        const char* what;
        std::function<void(TCfgData&)> use;
        const char* message;
    };
    const Case cases[] = {
        {"line", [](TCfgData& d) { d.LinieNsl[16].Ziel[2] = 3; }, "Destination 3 is still used by line 17"},
        {"system message", [](TCfgData& d) { d.SysMeldNsl[1].Ziel[0] = 3; }, "system message"},
        {"routine call", [](TCfgData& d) { d.RoutineNsl[0].Ziel[7] = 3; }, "routine call"},
        {"fault routine of path 2", [](TCfgData& d) { d.Stoerruf2Weg.Ziel[1] = 3; }, "routine call"},
        {"fault call", [](TCfgData& d) { d.Stoerruf[5].KozdZiel = 3; }, "fault call"},
        {"single detectors", [](TCfgData& d) { d.EinzelMelder.Ziel[0] = 3; }, "single detectors"},
        {"panel-transparent routing", [](TCfgData& d) { d.TranspZiele.Ziel[4] = 3; }, "transparent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Device(0);
        // All blocks that can refer to a destination are cleared for each case. A reference left
        // from the case before could otherwise be reported as the first user. The cast to void*
        // tells the compiler that the raw clearing of a record type is intended.
        std::memset(static_cast<void*>(&D().LinieNsl), 0, sizeof D().LinieNsl);
        std::memset(static_cast<void*>(&D().SysMeldNsl), 0, sizeof D().SysMeldNsl);
        std::memset(static_cast<void*>(&D().RoutineNsl), 0, sizeof D().RoutineNsl);
        std::memset(static_cast<void*>(&D().Stoerruf2Weg), 0, sizeof D().Stoerruf2Weg);
        std::memset(static_cast<void*>(&D().Stoerruf), 0, sizeof D().Stoerruf);
        std::memset(static_cast<void*>(&D().EinzelMelder), 0, sizeof D().EinzelMelder);
        std::memset(static_cast<void*>(&D().TranspZiele), 0, sizeof D().TranspZiele);
        Named(2, "Third");
        c.use(D());
        TFrame_Ziele& page = Open();
        // The copy is taken after the page is open, so the comparison below covers only what the
        // refused store does.
        const auto before = std::make_unique<TCfgData>(D());
        page.EditNslBez[2]->UserSetText("");
        dialogs.ExpectBox(c.message);
        // No exit handler ran after the name was emptied, so the store itself has to find the
        // reference, raise the box, put the name back and set StoreError.
        page.LoadStore(1);
        EXPECT_EQ(Doc().StoreError, 1);
        EXPECT_EQ(page.EditNslBez[2]->Text(), "Third");
        EXPECT_EQ(std::memcmp(before.get(), &D(), sizeof D()), 0) << "the record is unchanged";
        harness.Close();
    }
}

TEST_F(ZieleEntry, ARemovedDestinationGoesBackToItsDefaults) {
    Device(5); // PSTN/IP: a removed destination takes the TELIM entry on its dial path
    rtl::ToRecordText(K().KndNr, "4711");
    // Path 1 and a stored identifier starting with '9' differ from the defaults, which makes it
    // visible what the removal resets and what it leaves.
    Named(1, "South").Weg = 1;
    D().ZielNsl[1].ID[0][0] = '9';
    TFrame_Ziele& page = Open();
    page.EditNslBez[1]->UserSetText("");
    // Nothing refers to this destination, so leaving the emptied name raises no box and puts the
    // defaults into the column at once, before any store.
    page.EditNslBez1Exit(page.EditNslBez[1]);
    EXPECT_EQ(page.CBoxWeg[1]->ItemIndex(), 0);
    EXPECT_EQ(page.CBoxTyp[1]->ItemIndex(), 1);
    EXPECT_EQ(page.EditRufNr[0][1]->Text(), "");
    EXPECT_EQ(page.EditId[0][1]->Text(), "4711") << "the customer number fills the emptied identifier";
    page.LoadStore(1);
    EXPECT_EQ(Doc().StoreError, 0);
    EXPECT_EQ(Text(D().ZielNsl[1].Name), "");
    EXPECT_EQ(Text(D().ZielNsl[1].RufNr[0]), "");
    // The page and the record differ on purpose: the column shows the customer number 4711, while
    // the store skips the identifiers of an unnamed destination.
    EXPECT_EQ(D().ZielNsl[1].ID[0][0], '9') << "an unnamed destination keeps its stored identifiers";
}

TEST_F(ZieleEntry, RemovingAVoiceDestinationThatIsStillUsedIsRefused) {
    Device(1);
    rtl::ToRecordText(D().ZielVoice[9].Name, "Caretaker");
    rtl::ToRecordText(D().ZielVoice[9].RufNr, "0301");
    // ZielVoice[9] is destination 10. On the group 9 to 16 it stands in the second column, which
    // is why the controls below use index 1.
    D().RoutineVoice[2].Ziel[11] = 10;
    TFrame_Ziele& page = Open();
    page.PageControlZiele->UserSelectTab(page.TabSheetVoice);
    page.Button9_16->UserClick();
    ASSERT_EQ(page.EditVoiceBez[1]->Text(), "Caretaker");
    page.EditVoiceBez[1]->UserSetText("");
    dialogs.ExpectBox("Destination 10 is still used by a routine call");
    page.EditVoiceBez1Exit(page.EditVoiceBez[1]);
    EXPECT_EQ(page.EditVoiceBez[1]->Text(), "Caretaker");

    // The reference is removed in the record while the page stays open. The same exit now
    // succeeds, so the handler looks up the users each time and not just when the page opens.
    D().RoutineVoice[2].Ziel[11] = 0;
    page.EditVoiceBez[1]->UserSetText("");
    page.EditVoiceBez1Exit(page.EditVoiceBez[1]);
    EXPECT_EQ(page.EditRufzeit[1]->Text(), "30");
    EXPECT_EQ(page.EditVoiceRufNr[1]->Text(), "");
    EXPECT_EQ(page.CBoxZVoice->Text(), "-----") << "no voice destination is left";
}

} // namespace
