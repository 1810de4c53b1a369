// The program's start: it opens the helpdesk view on the USB way and waits for a device; the
// device that arrives fills the view, one pulled ends the session, and leaving the view goes
// to the configuration editor or, after a command line's run, ends the program.
#include "HelpdeskViewFixture.h"

#include "ui/helpdesk/FrameHlpDsk.h"
#include "vcl/Button.h"
#include "vcl/Label.h"
#include "vcl/RichEdit.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

#include <gtest/gtest.h>

#include <string>

namespace transfertest {
namespace {

class StartHelpdeskTest : public HelpdeskViewFixture {
protected:
    /// The program started again as a user starts it; the fixture's device image stays.
    TFrame_HlpDsk* StartAgain(const std::string& commandLine) {
        delete form->FormDatTransfer;
        form->FormDatTransfer = nullptr;
        form.reset();
        Start(commandLine, true);
        form->Ctx().TraceLevel = 9;
        if (!loop.AdvanceUntil([&] { return form->AutoHlpDskStep == 4 && form->HlpDskFrame != nullptr; }, 5000))
            return nullptr;
        return form->HlpDskFrame;
    }
    /// The simulated device on the cable.
    void Plug(const sim::SimSettings& settings = {}) {
        devices_.push_back(std::make_unique<sim::SimDevice>(settings));
        device = devices_.back().get();
        device->SetStoredImage(image);
        usb_ = std::make_unique<sim::UsbAttachment>(*device, hidNodes);
        ASSERT_TRUE(usb_->Plug());
    }
};

TEST_P(StartHelpdeskTest, TheViewWaitsForTheUsbDeviceAndShowsTheOneThatArrives) {
    // Without a command line the login carries an empty password; the command line's is the
    // device's.
    const struct {
        const char* commandLine;
        const char* password;
    } cases[] = {{"", ""}, {"0;1234;;;;;;;;", "1234"}};
    for (const auto& c : cases) {
        const char* commandLine = c.commandLine;
        SCOPED_TRACE(commandLine);
        TFrame_HlpDsk* v = StartAgain(commandLine);
        ASSERT_NE(v, nullptr) << "the start's helpdesk view";
        TFormDatTransfer& d = *form->FormDatTransfer;
        EXPECT_TRUE(d.Visible());
        EXPECT_TRUE(d.RadioButtonUSB->Checked());
        EXPECT_TRUE(d.RadioButtonHlpDsk->Checked());
        // Nothing on the cable yet: the connection watches for the device.
        ASSERT_NE(d.CfgClass, nullptr);
        EXPECT_TRUE(loop.AdvanceUntil([&] { return hidNodes.Watching(); }, 1000));
        EXPECT_FALSE(Connected(*v));

        sim::SimSettings s;
        s.password = c.password;
        s.identity.devType = 2;
        s.helpdesk.state.lines[2].rest = false;
        Plug(s);
        ASSERT_TRUE(RunUntilVirtual([&] { return Connected(*v); }, std::chrono::seconds(120))) << LogTail();
        EXPECT_EQ(v->HdDevTyp, 2u);
        EXPECT_FALSE(v->FwVersion.empty());
        EXPECT_EQ(Shown(v->LineLed[2]), 3);
        ASSERT_GE(form->TreeViewHlpdsk->Items().Count(), 2);
        EXPECT_EQ(form->TreeViewHlpdsk->Items()[0]->Text(), v->TxtTreeRoot);
        EXPECT_EQ(usb_->BadReports(), 0);
        EXPECT_GT(usb_->ReportsIn(), 0);

        // Pulled: the session ends and says so; the view can be left.
        usb_->Unplug();
        ASSERT_TRUE(RunUntilVirtual([&] { return v->ButtonTrennen->Caption() == v->TxtVerb; })) << LogTail();
        EXPECT_TRUE(RunToIdle(d));
        EXPECT_TRUE(InfoHas(d, Text("CfgDatenFkt", "MsgDisconnect")));
        EXPECT_FALSE(v->ButtonTerminal->Enabled());
        ASSERT_TRUE(loop.AdvanceUntil([&] { return v->ButtonAbbruch->Enabled(); }, 5000));
        // Only where leaving ends the program does it ask first.
        if (*commandLine != '\0') dialogs.ExpectBox(form->Ctx().Text("HlpDsk", "MsgLeaveEndsProgram"), rtl::IDOK);
        v->ButtonAbbruch->UserClick();
        EXPECT_TRUE(dialogs.AllUsed());
        if (*commandLine == '\0') {
            // Back at the configuration editor, no connection behind it.
            ASSERT_TRUE(loop.AdvanceUntil([&] { return form->HlpDskFrame == nullptr; }, 5000));
            EXPECT_FALSE(form->Exited);
            EXPECT_TRUE(form->AdvSmoothButtonNeu->Enabled() && form->AdvSmoothButtonOpen->Enabled());
            EXPECT_FALSE(form->AdvSmoothButtonDatTrans->Enabled()) << "no configuration is open";
            EXPECT_EQ(d.CfgClass, nullptr);
            EXPECT_FALSE(hidNodes.Watching());
        } else {
            // The command line's run ends the program with its view.
            EXPECT_TRUE(loop.AdvanceUntil([&] { return form->Exited; }, 10000));
        }
        usb_.reset();
    }
}

TEST_P(StartHelpdeskTest, WithNothingOnTheCableTheViewSaysSoAndStartWaitsAgain) {
    TFrame_HlpDsk* v = StartAgain("");
    ASSERT_NE(v, nullptr) << "the start's helpdesk view";
    TFormDatTransfer& d = *form->FormDatTransfer;
    const std::string silent = d.MsgTxt[1];
    auto says = [&] {
        const TStrings& lines = v->RichEditHlpDsk->Lines();
        for (int i = 0; i < lines.Count(); ++i)
            if (lines[i] == silent) return true;
        return false;
    };
    // The answer timer gives up: the view the user looks at says so, no box stops the user.
    ASSERT_TRUE(RunUntilVirtual(says, std::chrono::seconds(60))) << LogTail();
    EXPECT_TRUE(dialogs.Shown().empty()) << dialogs.Shown().front().text;
    EXPECT_EQ(d.CfgClass, nullptr);
    EXPECT_EQ(d.StartMode, 6) << "still the helpdesk's dialog";
    ASSERT_TRUE(d.ButtonDatTransOK->Enabled());

    // The device plugged in after all: Start waits for it again and the view fills.
    sim::SimSettings s;
    s.password = "";
    s.identity.devType = 2;
    Plug(s);
    d.ButtonDatTransOK->UserClick();
    EXPECT_TRUE(RunUntilVirtual([&] { return Connected(*v); }, std::chrono::seconds(120))) << LogTail();
}

INSTANTIATE_TEST_SUITE_P(Usb, StartHelpdeskTest, ::testing::Values(Way::Usb), WayName);

} // namespace
} // namespace transfertest
