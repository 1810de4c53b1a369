// The terminal and the remote-debug dialog from the helpdesk view against the simulated
// device: the view pauses while the terminal shows and takes the connection back when it
// closes; a silent terminal leaves the device's text to the view; the debug button's dialog;
// the console password's echo masked.
#include "HelpdeskViewFixture.h"

#include "core/Globalfkt.h"
#include "ui/transfer/FormHlpdskDbg.h"
#include "ui/transfer/FormTerm.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/RichEdit.h"

#include <cstring>

namespace transfertest {
namespace {

// Drives the terminal, the debug dialog and the history panel from a connected helpdesk view and
// checks both ends: what the controls show and what the simulated device was asked. Each test
// starts with Ready, then acts as the user would and waits in virtual time for the result, because
// requests and answers arrive later than the click. Checks that a text is absent come after a wait
// for something that must arrive; earlier they would pass for want of any answer.
class HelpdeskTerminalTest : public HelpdeskViewFixture {
protected:
    // The settings are taken by value, so setting the device type leaves the caller's copy alone.
    // A connection that fails is only recorded here, since a function that returns a value cannot
    // use the ASSERT macros.
    TFrame_HlpDsk& Ready(sim::SimSettings s = {}) {
        s.identity.devType = 2;
        TFrame_HlpDsk& v = Connect(s);
        EXPECT_TRUE(RunUntilVirtual([&] { return Connected(v); }, std::chrono::seconds(120)));
        return v;
    }
    // Connecting may already have asked for the stream, so a test notes this count first and looks
    // for growth, not for a fixed number.
    std::size_t Streams() const {
        std::size_t n = 0;
        for (const auto& r : device->HelpdeskRequests())
            if (r.what == "status stream on with alert trace") ++n;
        return n;
    }
    // Finds the text anywhere within a line, so a prompt or a time stamp around it does not
    // matter.
    static bool Holds(const TRichEdit& box, const std::string& text) {
        for (int i = 0; i < box.Lines().Count(); ++i)
            if (box.Lines()[i].find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_P(HelpdeskTerminalTest, TheViewPausesForTheTerminalAndTakesTheConnectionBack) {
    TFrame_HlpDsk& v = Ready();
    const std::size_t streams = Streams();
    v.ButtonTerminal->UserClick();
    ASSERT_NE(form->FormTerm, nullptr);
    TFormTerm& t = *form->FormTerm;
    // The form exists right after the click but shows itself later, hence the wait before its
    // close button is used.
    ASSERT_TRUE(RunUntilVirtual([&] { return t.Visible(); }, std::chrono::seconds(10)));
    EXPECT_FALSE(v.Enabled()) << "the view takes no input while the terminal shows";
    EXPECT_FALSE(v.TimerHlpDskTraffic->Enabled());
    t.ButtonAbb->UserClick();
    // Both conditions are needed: the close timer must have run out, and the view must have asked
    // for the stream anew. Only then has it really taken the connection back.
    ASSERT_TRUE(RunUntilVirtual([&] { return !t.TimerCloseTerm->Enabled() && Streams() > streams; },
                                std::chrono::seconds(30)))
        << Requests();
    EXPECT_TRUE(v.Enabled());
    EXPECT_TRUE(v.TimerHlpDskTraffic->Enabled());
    EXPECT_EQ(v.ButtonTrennen->Caption(), v.TxtTrennen) << "the session goes on";
    EXPECT_NE(form->FormDatTransfer->CfgClass, nullptr);
    EXPECT_FALSE(form->FormDatTransfer->Visible()) << "the running session's dialog stays hidden";
    // The session ends: the dialog is there for the next start again.
    v.ButtonTrennen->UserClick();
    ASSERT_TRUE(RunUntilVirtual([&] { return form->FormDatTransfer->CfgClass == nullptr; })) << LogTail();
    // Pausing and resuming must leave no lock behind, or the next connection would be held up.
    EXPECT_EQ(form->Doc().ConnectLock, 0);
}

TEST_P(HelpdeskTerminalTest, ASilentTerminalLeavesTheDevicesTextToTheView) {
    sim::SimSettings s;
    s.helpdesk.histories[1] = {"Fault 0815"};
    TFrame_HlpDsk& v = Ready(s);
    v.ButtonTerminal->UserClick();
    TFormTerm& t = *form->FormTerm;
    // The device says nothing for the silence watch's time: its text goes to the view.
    form->HlpDskCommand(21, 1, 0);
    // The flag has to be set before the history is asked for, because the test is about text that
    // arrives once the terminal counts as silent.
    ASSERT_TRUE(RunUntilVirtual([&] { return t.TermNoData; }, std::chrono::seconds(10)));
    form->HlpDskCommand(3, 1, 0, "1");
    ASSERT_TRUE(
        RunUntilVirtual([&] { return Holds(*v.RichEditHlpDsk, "Fault 0815"); }, std::chrono::seconds(30)))
        << Requests();
    EXPECT_FALSE(Holds(*t.RichEditTerm, "Fault 0815"));
}

TEST_P(HelpdeskTerminalTest, TheDebugButtonOpensItsDialogOnceForTheDevice) {
    // The file is written before the view connects, so its entry is there when the dialog is made.
    // The %1 in the name is replaced by the text of the view's ISDN label.
    ASSERT_TRUE(rtl::WriteFileAtomic(form->Ctx().UserPath + "OrvellExtHlpDskDebug.ini",
                                     std::string("[Debug1]\nName=Modem %1\nModul=7\nMaske=300\n")));
    TFrame_HlpDsk& v = Ready();
    v.ButtonDebug->UserClick();
    ASSERT_NE(v.DebugDialog, nullptr);
    // Kept to compare the address later: the second click has to bring back this same dialog with
    // its choice, not a new one.
    TFormHlpdskDbg* first = v.DebugDialog;
    EXPECT_TRUE(first->Visible());
    ASSERT_GE(first->CoBoxDebug->Items().Count(), 2);
    EXPECT_EQ(first->CoBoxDebug->Items()[1], "Modem " + v.LabelISDN->Caption());
    first->CoBoxDebug->UserSelect(1);
    first->ButtonAktivieren->UserClick();
    ASSERT_TRUE(RunUntilVirtual([&] { return Log().find("--> HDREQ_DEBUG") != std::string::npos; },
                                std::chrono::seconds(10)));
    v.ButtonDebug->UserClick();
    EXPECT_EQ(v.DebugDialog, first) << "made once for the view";
    EXPECT_EQ(first->CoBoxDebug->ItemIndex(), 1) << "the stored choice";
}

TEST_P(HelpdeskTerminalTest, TheHistoryPanelAsksForAKindAndTheTerminalShowsTheDevicesAnswer) {
    sim::SimSettings s;
    // Three entries against a count of 2, so "Service 1" must be missing; with only two entries an
    // ignored count would go unnoticed.
    s.helpdesk.histories[2] = {"Service 1", "Service 2", "Service 3"};
    s.helpdesk.histories[12] = {"All 1", "All 2"};
    TFrame_HlpDsk& v = Ready(s);
    v.ButtonHistorie->UserClick();
    ASSERT_TRUE(v.PanelHistButton->Visible());
    EXPECT_EQ(v.LabelHistAktion->Caption(), v.ButtonHistorie->Caption());

    // The last two service entries: the count typed, the stream stopped first.
    v.EditHistAnz->UserType("2");
    v.ButtonHistServ->UserClick();
    ASSERT_NE(form->FormTerm, nullptr);
    TFormTerm& t = *form->FormTerm;
    ASSERT_TRUE(
        RunUntilVirtual([&] { return Holds(*t.RichEditTerm, "Service 3"); }, std::chrono::seconds(30)))
        << Requests();
    EXPECT_TRUE(Holds(*t.RichEditTerm, "Service 2"));
    EXPECT_FALSE(Holds(*t.RichEditTerm, "Service 1"));
    // Searching for both requests as one text also proves their order and that nothing was sent
    // between them.
    EXPECT_NE(Requests().find("status stream off\nhistory 2 count 2\n"), std::string::npos) << Requests();

    // Back in the view, an emptied count asks for every entry of the kind.
    t.ButtonAbb->UserClick();
    // The next request waits until the terminal has finished closing; the form is only hidden, so
    // the reference t stays good for the second showing.
    ASSERT_TRUE(RunUntilVirtual([&] { return v.Enabled() && !t.TimerCloseTerm->Enabled(); },
                                std::chrono::seconds(30)));
    v.EditHistAnz->SetText("");
    v.ButtonHistAll->UserClick();
    ASSERT_TRUE(RunUntilVirtual([&] { return Holds(*t.RichEditTerm, "All 2"); }, std::chrono::seconds(30)))
        << Requests();
    EXPECT_TRUE(Holds(*t.RichEditTerm, "All 1"));
    EXPECT_NE(Requests().find("history 12 count 0\n"), std::string::npos) << Requests();
    t.ButtonAbb->UserClick();
    ASSERT_TRUE(RunUntilVirtual([&] { return v.Enabled(); }, std::chrono::seconds(30)));
    v.ButtonClose->UserClick();
    EXPECT_FALSE(v.PanelHistButton->Visible());
}

TEST_P(HelpdeskTerminalTest, TextWhileTheTerminalIsHiddenGoesOnInTheViewsLastLine) {
    TFrame_HlpDsk& v = Ready();
    v.ButtonTerminal->UserClick();
    TFormTerm& t = *form->FormTerm;
    ASSERT_TRUE(RunUntilVirtual([&] { return t.Visible(); }, std::chrono::seconds(10)));
    t.ButtonAbb->UserClick();
    ASSERT_TRUE(RunUntilVirtual([&] { return v.Enabled() && !t.Visible(); }, std::chrono::seconds(30)));
    // Cleared only now, after the terminal has closed, so that the exact line count below covers
    // nothing but the text printed next.
    v.RichEditHlpDsk->Lines().Clear();

    // One line sent in two pieces, then a second line with a typing error the console takes
    // back: the view's timer shows them as the console wrote them.
    device->PrintText("Queue ");
    // The first piece must be on show before the second is sent. Sent together, the two could
    // arrive as one and the joining would not be tested.
    ASSERT_TRUE(RunUntilVirtual([&] { return Holds(*v.RichEditHlpDsk, "Queue"); }, std::chrono::seconds(10)))
        << LogTail();
    // The backspace takes back the x, so "Endx\b." has to appear as "End.".
    device->PrintText("empty\r\nEndx\b.\r\n");
    ASSERT_TRUE(RunUntilVirtual([&] { return Holds(*v.RichEditHlpDsk, "End."); }, std::chrono::seconds(10)))
        << LogTail();
    const TStrings& lines = v.RichEditHlpDsk->Lines();
    // Two lines of text and the empty one that the last line break opens, where the next text
    // would go on.
    ASSERT_EQ(lines.Count(), 3);
    EXPECT_EQ(lines[0], "Queue empty");
    EXPECT_EQ(lines[1], "End.");
    EXPECT_EQ(lines[2], "");
    EXPECT_FALSE(Holds(*t.RichEditTerm, "Queue")) << "the hidden terminal shows nothing";
    EXPECT_NE(Log().find("Show_Daten aus"), std::string::npos);
    EXPECT_TRUE(RunUntilVirtual([&] { return v.TimerHlpDskTerm->Interval() == 0; }, std::chrono::seconds(5)))
        << "armed by the text, spent by its showing";
}

TEST_P(HelpdeskTerminalTest, TheConsolePasswordsEchoShowsMaskedOnEveryWay) {
    const std::string stored = Global_Fkt::ScrambleText("konsole");
    // The rights of all entries are cleared first, so that entry 2 is the only password that can
    // open the console. The image must be ready before Ready connects.
    image = DeviceImage(2, [&](TCfgData& d) {
        for (TCfgPasswort& p : d.Passwort)
            p.Sp[0] = 0;
        std::memcpy(d.Passwort[2].Pwd, stored.data(), stored.size());
        d.Passwort[2].Sp[0] = 1; // the console's password
        d.Passwort[2].Sp[1] = 1; // the console's details
    });
    TFrame_HlpDsk& v = Ready();
    ASSERT_TRUE(v.ButtonDetailsSystem->Enabled());
    v.ButtonDetailsSystem->UserClick();
    ASSERT_NE(form->FormTerm, nullptr);
    const TRichEdit& term = *form->FormTerm->RichEditTerm;
    // "s0" appears after the login, so by then the password's echo has been through the terminal
    // and the checks below have something to judge.
    ASSERT_TRUE(RunUntilVirtual([&] { return Holds(term, "s0"); }, std::chrono::seconds(30))) << LogTail();
    EXPECT_NE(device->TerminalInput().find("Lkonsole\r"), std::string::npos) << "in clear on the wire";
    // Seven stars for the seven letters of the password; the L in front is the command and stays
    // readable.
    EXPECT_TRUE(Holds(term, "L*******"));
    EXPECT_FALSE(Holds(term, "konsole"));
    EXPECT_EQ(Log().find("konsole"), std::string::npos) << "the link's receive trace masks the echo too";
}

INSTANTIATE_TEST_SUITE_P(Ways, HelpdeskTerminalTest, ::testing::Values(Way::Tcp, Way::Serial), WayName);

} // namespace
} // namespace transfertest
