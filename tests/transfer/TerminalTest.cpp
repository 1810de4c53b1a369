// The terminal window driven as the user drives it, against a scripted device that echoes
// what it gets and answers lines: typing, the display refresh, stop refresh, the silence
// watch, closing during a connection and a readout, and the terminal log.
#include "../app/AppFixture.h"

#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "rtl/Timer.h"
#include "ui/transfer/FormTerm.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/Keys.h"
#include "vcl/Menus.h"
#include "vcl/Panel.h"
#include "vcl/Printer.h"
#include "vcl/RichEdit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TerminalTest : public apptest::AppTest {
protected:
    TerminalTest() {
        UseRegistryFolder();
        Start({}, true);
        LeaveTheStartsHelpdesk();
    }
    /// The window with a scripted device behind the command front end: a typed character
    /// comes back as its echo, a carriage return also brings `answer` and a line end.
    TFormTerm& Open(bool readout = false) {
        TFormTerm& t = form->Terminal();
        t.NoInput = readout ? 1 : 0;
        t.Command = [this](int cmd, std::uint8_t a, std::uint8_t b, const std::string& s1) {
            sent.push_back(std::to_string(cmd) + "," + std::to_string(a) + "," + std::to_string(b) +
                           (s1.empty() ? "" : "," + s1));
            if (cmd != 2 || b != 0) return;
            std::string reply(1, static_cast<char>(a));
            if (a == '\r') reply = "\r\n" + answer + "\r\n> ";
            if (a == '\b') reply = "\b \b"; // the console's erase of one character
            Deliver(reply);
        };
        t.Show();
        return t;
    }
    /// Bytes from the device in one chunk, as the link hands them over.
    void Deliver(const std::string& bytes) {
        for (std::size_t i = 0; i < bytes.size(); ++i)
            form->TermReceiveChar(static_cast<std::uint8_t>(bytes[i]), i, bytes.size());
    }
    void Type(TFormTerm& t, const std::string& text) {
        for (char c : text) {
            if (c == '\r') {
                t.RichEditTerm->UserKeyDown(VK_RETURN);
                t.RichEditTerm->UserKeyPress('\r');
            } else if (c == '\b') {
                t.RichEditTerm->UserKeyDown(VK_BACK);
                t.RichEditTerm->UserKeyPress('\b');
            } else {
                t.RichEditTerm->UserType(std::string(1, c));
            }
        }
    }
    std::vector<std::string> Lines(TFormTerm& t) {
        std::vector<std::string> lines;
        for (int i = 0; i < t.RichEditTerm->Lines().Count(); ++i)
            lines.push_back(t.RichEditTerm->Lines()[i]);
        return lines;
    }
    std::string TermLog() const { return ReadUserFile("AutoTerminal.log"); }

    std::vector<std::string> sent;
    std::string answer = "V7.62";
};

TEST_F(TerminalTest, TypedKeysGoToTheDeviceAndOnlyItsEchoShowsAfterTheRefresh) {
    TFormTerm& t = Open();
    ASSERT_EQ(t.RichEditTerm->Lines().Count(), 2);
    EXPECT_EQ(t.RichEditTerm->Lines()[0].rfind("Date / time: ", 0), 0u);
    EXPECT_EQ(t.Caption(), "Terminal");
    Type(t, "ver\r");
    // R, E and A and Enter go through as characters although their key-down is consumed.
    EXPECT_EQ(sent, (std::vector<std::string>{"2,118,0", "2,101,0", "2,114,0", "2,13,0"}));
    EXPECT_EQ(t.RichEditTerm->Lines()[1], "") << "nothing shows before the refresh";
    loop.Advance(50);
    EXPECT_EQ(Lines(t), (std::vector<std::string>{t.RichEditTerm->Lines()[0], "ver", "V7.62", "> "}));
    EXPECT_EQ(TermLog(), "ver\r\r\nV7.62\r\r\n> ");
}

TEST_F(TerminalTest, ABackspaceErasesOnceThoughTheConsoleEchoesItsErase) {
    TFormTerm& t = Open();
    Type(t, "ab");
    loop.Advance(50);
    ASSERT_EQ(t.RichEditTerm->Lines()[1], "ab");
    // The window takes the character back at once; the console's erase that follows shows
    // nothing more.
    Type(t, "\b");
    loop.Advance(50);
    EXPECT_EQ(t.RichEditTerm->Lines()[1], "a");
    Type(t, "c");
    loop.Advance(50);
    EXPECT_EQ(t.RichEditTerm->Lines()[1], "ac");
}

TEST_F(TerminalTest, AReadoutTakesNoTypingAndNoBackspace) {
    TFormTerm& t = Open(true);
    Deliver("history line\r\n");
    loop.Advance(50);
    const std::vector<std::string> before = Lines(t);
    Type(t, "x\b\r");
    loop.Advance(50);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(Lines(t), before);
}

TEST_F(TerminalTest, AFullBufferShowsAtOnceAndNeverRunsPastItsEnd) {
    TFormTerm& t = Open(true);
    const std::string many(9000, 'x');
    for (std::size_t i = 0; i < many.size(); ++i)
        form->TermReceiveChar('x', i, 100000); // one long chunk: only the fill level shows it
    EXPECT_LT(t.TermRxCount, TFormTerm::kRxShowAt);
    loop.Advance(50);
    EXPECT_EQ(t.TermRxCount, 0u);
    EXPECT_EQ(t.RichEditTerm->Lines()[1], many);
    EXPECT_EQ(TermLog(), many);
}

TEST_F(TerminalTest, StopRefreshHoldsTheTextAndMenuItemAndCheckBoxAgree) {
    TFormTerm& t = Open();
    t.CheckBox1->UserClick();
    EXPECT_TRUE(t.StoppRefresh1->Checked());
    EXPECT_EQ(t.TimerShowData->Interval(), 5000u);
    Deliver("abc");
    loop.Advance(5100);
    EXPECT_EQ(t.RichEditTerm->Lines()[1], "") << "held while fewer than 7,692 are buffered";
    t.StoppRefresh1->Click();
    EXPECT_FALSE(t.CheckBox1->Checked());
    loop.Advance(50);
    EXPECT_EQ(t.RichEditTerm->Lines()[1], "abc");
}

TEST_F(TerminalTest, ClosingDuringAConnectionEndsTheConsoleThenTheConnection) {
    const struct {
        bool readout;
        std::vector<std::string> sent;
    } cases[] = {
        {false, {"2,3,1", "2,108,1", "12,0,0"}},
        {true, {"2,3,1", "12,0,0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.readout);
        sent.clear();
        form->PanelDaten->SetVisible(true);
        TFormTerm& t = Open(c.readout);
        t.ButtonAbb->UserClick();
        EXPECT_FALSE(t.Visible());
        loop.Advance(500);
        EXPECT_EQ(sent, c.sent);
        EXPECT_FALSE(t.TimerCloseTerm->Enabled());
    }
    // The close box does the same and the window stays for the next time.
    sent.clear();
    TFormTerm& t = Open();
    t.Close();
    EXPECT_FALSE(t.Visible());
    EXPECT_EQ(form->FormTerm, &t);
    loop.Advance(500);
    EXPECT_EQ(sent.front(), "2,3,1");
}

TEST_F(TerminalTest, TheSilenceWatchHandsTheStreamBackAfterThreeQuietSeconds) {
    TFormTerm& t = Open();
    t.TimerNoData->SetEnabled(true);
    loop.Advance(2000);
    Deliver("x"); // restarts the watch
    loop.Advance(2000);
    EXPECT_FALSE(t.TermNoData);
    loop.Advance(1100);
    EXPECT_TRUE(t.TermNoData);
    EXPECT_EQ(sent.back(), "21,0,0,0");
    t.ButtonAbbClick(nullptr);
    EXPECT_FALSE(t.TermNoData);
}

TEST_F(TerminalTest, TheLogRollsOverAtOpeningOnlyAbove500000Bytes) {
    for (const std::int64_t size : {500000, 500001}) {
        SCOPED_TRACE(size);
        rtl::DeleteFile(UserFile("AutoTerminal.bak"));
        rtl::WriteFileAtomic(UserFile("AutoTerminal.log"), std::string(static_cast<std::size_t>(size), 'x'));
        TFormTerm& t = Open();
        EXPECT_EQ(rtl::FileExists(UserFile("AutoTerminal.bak")), size > 500000);
        t.Hide();
    }
}

TEST_F(TerminalTest, StayOnTopFollowsTheSettingAndIsWrittenBack) {
    // The window reads the setting when it is made, at the program's start.
    rtl::TIniFile(rtl::ToFsPath(form->SettingsFileName())).WriteString("System", "TerminalVordergrund", "1");
    form.reset();
    Start({}, true);
    LeaveTheStartsHelpdesk();
    TFormTerm& t = Open();
    EXPECT_TRUE(t.CheckBox2->Checked());
    EXPECT_TRUE(t.ImVordergrund1->Checked());
    EXPECT_EQ(t.FormStyle, TFormStyle::fsStayOnTop);
    t.ImVordergrund1->Click();
    EXPECT_FALSE(t.CheckBox2->Checked());
    EXPECT_EQ(t.FormStyle, TFormStyle::fsNormal);
    EXPECT_EQ(rtl::TIniFile(rtl::ToFsPath(form->SettingsFileName()))
                  .ReadString("System", "TerminalVordergrund", "-"),
              "0");
}

struct RecordingPrinter : TPrinterTarget {
    bool Print(const PrintJob& job) override {
        jobs.push_back(job);
        return true;
    }
    std::vector<PrintJob> jobs;
};

TEST_F(TerminalTest, PrintGoesWhereThePrintDialogChoseAndCancelPrintsNothing) {
    TFormTerm& t = Open();
    Deliver("line one\r\n");
    WidgetsetPrinter().OutputFile = "/tmp/elsewhere.pdf";
    RecordingPrinter printer;
    SetPrinter(&printer);
    dialogs.ExpectPrint("/tmp/terminal.pdf").ExpectPrint("");
    t.ButtonPrint->UserClick();
    t.ButtonPrint->UserClick();
    SetPrinter(nullptr);
    WidgetsetPrinter().OutputFile.clear();
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_EQ(printer.jobs[0].title, "Terminal");
    EXPECT_TRUE(printer.jobs[0].ownTarget);
    EXPECT_EQ(printer.jobs[0].outputFile, "/tmp/terminal.pdf");
}

TEST_F(TerminalTest, TheTextAreaFillsTheWindowAboveTheButtonBarAtAnySize) {
    TFormTerm& t = Open();
    t.SetClientSize(600, 400);
    EXPECT_EQ(t.RichEditTerm->Width(), 600);
    EXPECT_EQ(t.RichEditTerm->Height(), 360);
    EXPECT_EQ(t.ButtonAbb->Left() + t.ButtonAbb->Width(), 592);
    EXPECT_EQ(t.ButtonPrint->Top(), 368);
}

} // namespace
