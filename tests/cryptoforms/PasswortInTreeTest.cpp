// The passwords page as the main window opens it from its tree node, and the report's password
// table beside it.
#include "CryptoFormsFixture.h"
#include "core/Globalfkt.h"
#include "report/Report.h"
#include "rtl/Cp1252.h"
#include "support/ShortenedTitle.h"
#include "support/TreeSelect.h"
#include "ui/crypto/FormPwdTest.h"
#include "ui/crypto/FramePasswort.h"
#include "ui/kit/PageFactories.h"
#include "ui/kit/PageTable.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/MaskEdit.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

#include <algorithm>
#include <cstring>

namespace {

// The tree of a device of type 2 with all channels: node 10 is the passwords node.
constexpr int kCustomer = 1, kPasswords = 10;

// Drives the passwords page through simulated clicks and typing, then compares what it shows with
// the record and with the report. The constructor prepares a configuration with one stored
// password and builds the tree; the tests select nodes to open the page and to leave it, and
// leaving is what stores it. Page and report are built from the same document, so the second test
// takes its expected columns, rows and ticks from the page. The tree has to be rebuilt after a
// configuration change and before a node is selected.
class PasswortInTree : public cryptotest::CryptoFormsTest {
protected:
    PasswortInTree() {
        pages::RegisterPage(TPageSlot::Passwort, &MakePasswortPage);
        TCfgKunde& k = form->Doc().CfgKunde;
        k.UseNsl = k.UseSms = k.UseVoice = k.UseEMail = 1;
        k.Numbering = 1;
        k.DevKind = 4;
        k.OptWartHlpdsk = 1;
        form->Doc().CfgData.Geraet.DevTyp = 2;
        TCfgPasswort& first = form->Doc().CfgData.Passwort[0];
        const std::string scrambled = Global_Fkt::ScrambleText("first");
        // Copies the scrambled bytes without a terminator, so a later read as a C string relies on
        // a zero behind them.
        std::memcpy(first.Pwd, scrambled.data(), scrambled.size());
        // Sp counts from 0: this is right 9. It gives the first row a right, so that the second
        // row alone is refused in the test below.
        first.Sp[8] = 1;
        form->GlobalFkt->BuildTreeView();
    }
    // Destroys the main window while the base fixture's other members still exist.
    ~PasswortInTree() override { form.reset(); }
    TFrame_Passwort* Page() const {
        // Null when the slot is empty or holds another page type; the tests read null as "page
        // closed".
        return dynamic_cast<TFrame_Passwort*>(form->PageFrame[static_cast<int>(TPageSlot::Passwort)]);
    }
    void Select(int node) { form->TreeView->UserSelect(form->TreeView->Items().Item(node)); }
};

TEST_F(PasswortInTree, ARowWithoutRightsKeepsThePageUntilItHasOne) {
    Select(kPasswords);
    TFrame_Passwort* page = Page();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->AdvGroupBox1->Parent(), form->AdvSmoothPanelMain);
    EXPECT_EQ(page->EditPassw[0]->Text(), "first");
    EXPECT_EQ(form->HelpContext, 7);

    page->ButtonPwd->UserClick();
    // Queued before the "n" is typed into row 2: that "n" and the "ew" here make up "new", which
    // EditPwd1 repeats in full.
    modal.Then<TFormPwd_Test>([](TFormPwd_Test& d) {
        d.EditPwd->UserType("ew");
        d.EditPwd1->UserType("new");
        d.ButtonOk->UserClick();
    });
    page->EditPassw[1]->UserType("n");
    // Announced before the selection, because leaving the page triggers the store that raises the
    // box.
    dialogs.ExpectBox("needs at least one right");
    Select(kCustomer);
    EXPECT_EQ(Page(), page);
    EXPECT_EQ(form->Doc().StoreError, 1);

    // Box takes right and row, both from 1: right 8 in row 2 is Passwort[1].Sp[7], checked below.
    page->Box(8, 2)->UserClick();
    Select(kCustomer);
    EXPECT_EQ(Page(), nullptr);
    EXPECT_EQ(form->HelpContext, 1);
    const TCfgPasswort& stored = form->Doc().CfgData.Passwort[1];
    // Scrambling a second time gives the plain text back.
    EXPECT_EQ(rtl::Cp1252ToUtf8(Global_Fkt::ScrambleText(stored.Pwd)), "new");
    const std::uint32_t right8 = stored.Sp[7];
    EXPECT_EQ(right8, 1u);
}

TEST_F(PasswortInTree, TheReportsTableHasThePagesColumnsAndRows) {
    TCfgData& d = form->Doc().CfgData;
    // The record counts from 0 but the rights from 1, so right 14 lands in Sp[13].
    const auto setPassword = [&d](int record, const char* text, std::initializer_list<int> rights) {
        const std::string scrambled = Global_Fkt::ScrambleText(text);
        std::memcpy(d.Passwort[record].Pwd, scrambled.data(), scrambled.size());
        for (const int right : rights)
            d.Passwort[record].Sp[right - 1] = 1;
    };
    setPassword(1, "second", {1, 2, 4, 14});
    // Record 2 stays without a password, leaving a gap between the filled records 0, 1 and 3.
    setPassword(3, "third", {7, 8, 11, 12, 13});
    // The report's column widths: the password, then the rights.
    static constexpr int kWidths[] = {7, 5, 5, 6, 5, 5, 5, 6, 7, 7, 7, 11, 11, 8, 8};
    const std::string passwordsNode = form->Ctx().Text("TreeView", "21_Pwd");
    // Without an interface for a panel the page leaves the panel's right out; with one it shows it.
    for (const std::uint32_t function : {0u, 8u}) {
        SCOPED_TRACE("interface function " + std::to_string(function));
        d.SchnittstPort[3] = {};
        d.SchnittstPort[3].Aktiv = function != 0 ? 1 : 0;
        d.SchnittstPort[3].Funktion = function;
        form->GlobalFkt->BuildTreeView();
        // Leaves the page still open from the previous round, so that the next selection opens one
        // for the changed interface.
        Select(kCustomer);
        testing_support::SelectNode(*form->TreeView, passwordsNode);
        const TFrame_Passwort* page = Page();
        ASSERT_NE(page, nullptr);
        // The rights the page shows, left to right.
        std::vector<int> shown;
        for (int right = 1; right <= 14; ++right)
            if (page->LSp[right - 1]->Visible()) shown.push_back(right);
        // Right numbers need not follow screen order; after sorting, shown[c] is the right in
        // column c.
        std::sort(shown.begin(), shown.end(),
                  [page](int a, int b) { return page->LSp[a - 1]->Left() < page->LSp[b - 1]->Left(); });
        std::vector<int> rows;
        for (int row = 1; row <= 10; ++row)
            if (page->PanelPwd[row - 1]->Visible()) rows.push_back(row);
        ASSERT_EQ(rows.size(), 3u);

        const report::TReportSource source{form->Doc(), form->Ctx().Texts(), *form->GlobalFkt, ""};
        const std::vector<std::string> lines = report::BuildReport(source);
        const std::string heading = std::string(40, '-') + rtl::Utf8ToCp1252(form->Ctx().Text("Report", "Passwoerter"));
        // Matches only at the start of a line, so whatever follows the heading text is ignored.
        auto at = std::find_if(lines.begin(), lines.end(),
                               [&heading](const std::string& l) { return l.rfind(heading, 0) == 0; });
        ASSERT_NE(at, lines.end());
        // Skips the "name : value" lines under the heading; the first line without " : " holds the
        // column titles.
        at = std::find_if(at + 1, lines.end(), [](const std::string& l) { return l.find(" : ") == std::string::npos; });
        // Title line plus three rows makes four lines, which keeps the at[1 + r] accesses below
        // inside the report.
        ASSERT_GE(lines.end() - at, 1 + static_cast<long>(rows.size()));
        // Each line's cells, their blanks behind them dropped.
        const auto cells = [](const std::string& line) {
            std::vector<std::string> out;
            std::size_t from = 0;
            // Widths go by position on the line, not by right number. A short line yields fewer
            // cells, which the size checks catch.
            for (const int width : kWidths) {
                if (from >= line.size()) break;
                std::string cell = line.substr(from, width);
                // For an all-blank cell the search returns npos, and npos + 1 wraps to 0, so the
                // cell becomes empty.
                cell.erase(cell.find_last_not_of(' ') + 1);
                out.push_back(cell);
                from += width;
            }
            return out;
        };
        const std::vector<std::string> head = cells(*at);
        ASSERT_EQ(head.size(), 1 + shown.size()) << *at;
        testing_support::ExpectTitleOf(head[0], rtl::Utf8ToCp1252(page->LabelPwd->Caption()), kWidths[0]);
        for (std::size_t c = 0; c < shown.size(); ++c)
            testing_support::ExpectTitleOf(head[c + 1], rtl::Utf8ToCp1252(page->LSp[shown[c] - 1]->Caption()),
                                           kWidths[c + 1]);
        // Row by row the rights the page ticks, never a password.
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const std::vector<std::string> row = cells(at[1 + static_cast<long>(r)]);
            ASSERT_EQ(row.size(), head.size()) << at[1 + static_cast<long>(r)];
            // Five stars whatever the length: "second" has six letters.
            EXPECT_EQ(row[0], "*****");
            for (std::size_t c = 0; c < shown.size(); ++c)
                EXPECT_EQ(row[c + 1], page->Box(shown[c], rows[r])->Checked() ? "1" : "0")
                    << "row " << rows[r] << ", right " << shown[c];
        }
    }
}

} // namespace
