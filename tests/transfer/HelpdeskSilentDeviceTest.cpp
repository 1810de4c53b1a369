// A device that falls silent in the middle of a helpdesk session, over TCP, the serial line and USB:
// the view the user looks at tells it in its text box (no box stops the user), shows the session
// ended and takes the next connection; when the user had switched to the device's configuration,
// the transfer dialog offers its actions again.
#include "HelpdeskViewFixture.h"

#include "ui/helpdesk/FrameHlpDsk.h"
#include "ui/transfer/FormDatTransfer.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/RichEdit.h"

#include <gtest/gtest.h>

#include <string>

namespace transfertest {
namespace {

class HelpdeskSilentDevice : public HelpdeskViewFixture {
protected:
    static bool Says(const TFrame_HlpDsk& v, const std::string& text) {
        const TStrings& lines = v.RichEditHlpDsk->Lines();
        for (int i = 0; i < lines.Count(); ++i)
            if (lines[i] == text) return true;
        return false;
    }
    void FallSilent() {
        device->Configure([](sim::SimSettings& s) { s.silent = true; });
    }
};

TEST_P(HelpdeskSilentDevice, TheViewTellsItAndShowsTheSessionEnded) {
    TFrame_HlpDsk& v = Connect();
    ASSERT_TRUE(RunUntilVirtual([&] { return Connected(v); }, std::chrono::seconds(120))) << LogTail();
    TFormDatTransfer& d = *form->FormDatTransfer;
    const std::string silent = d.MsgTxt[1];
    ASSERT_FALSE(silent.empty());
    EXPECT_FALSE(Says(v, silent));

    FallSilent();
    ASSERT_TRUE(RunUntilVirtual([&] { return Says(v, silent); }, std::chrono::seconds(400))) << LogTail();
    EXPECT_EQ(d.CfgClass, nullptr) << "the engine of the dead session is gone";
    EXPECT_EQ(d.StartMode, 6) << "the dialog stays the helpdesk's";
    EXPECT_EQ(v.ButtonTrennen->Caption(), v.TxtVerb);
    EXPECT_FALSE(v.ButtonTerminal->Enabled());
    EXPECT_TRUE(v.Enabled());
    EXPECT_FALSE(v.TimerHlpDskTraffic->Enabled());

    EXPECT_TRUE(RunToIdle(d)) << "the dialog takes the next start";
}

TEST_P(HelpdeskSilentDevice, WithTheViewHiddenTheDialogOffersItsActionsAgain) {
    TFrame_HlpDsk& v = Connect();
    ASSERT_TRUE(RunUntilVirtual([&] { return Connected(v); }, std::chrono::seconds(120))) << LogTail();
    TFormDatTransfer& d = *form->FormDatTransfer;
    ASSERT_NE(form->ButtonChKndHlpDsk, nullptr);
    ASSERT_TRUE(form->ButtonChKndHlpDsk->Visible()) << "the switch to the device's configuration";
    form->ButtonChKndHlpDsk->UserClick();
    ASSERT_FALSE(v.Visible());

    FallSilent();
    ASSERT_TRUE(RunUntilVirtual([&] { return d.CfgClass == nullptr; }, std::chrono::seconds(400))) << LogTail();
    EXPECT_EQ(d.StartMode, 1);
    EXPECT_TRUE(d.GroupBoxAktion->Visible());
    EXPECT_TRUE(d.CheckBox1->Visible());
    EXPECT_TRUE(d.RadioButtonSeriell->Enabled());
    EXPECT_FALSE(d.LAllgAktionTxt->Visible());
    EXPECT_FALSE(Says(v, d.MsgTxt[1])) << "the hidden view says nothing";
}

TEST_P(HelpdeskSilentDevice, AMinuteWithoutAcknowledgementEndsTheSessionThroughTheView) {
    TFrame_HlpDsk& v = Connect();
    ASSERT_TRUE(RunUntilVirtual([&] { return Connected(v); }, std::chrono::seconds(120))) << LogTail();
    TFormDatTransfer& d = *form->FormDatTransfer;
    FallSilent();
    // The keep-alive goes out unanswered; before its retries run out, the minute since the
    // last acknowledgement ends (the engine restarts that timer on every acknowledgement, so
    // the test lets it elapse here).
    const std::size_t before = Log().size();
    ASSERT_TRUE(RunUntilVirtual([&] { return Log().find("--> BKMD_REM_KEEPALIVE", before) != std::string::npos; },
                                std::chrono::seconds(30)));
    ASSERT_NE(d.CfgClass, nullptr);
    dialogs.ExpectBox(d.MsgTxt[1]);
    d.TimerCtrl->OnTimer(d.TimerCtrl);
    EXPECT_TRUE(dialogs.AllUsed());
    EXPECT_EQ(v.ButtonTrennen->Caption(), v.TxtVerb) << "the view's disconnect ran";
    EXPECT_FALSE(v.ButtonTerminal->Enabled());
    EXPECT_TRUE(form->AdvSmoothButtonHlpDsk->Enabled()) << "the main window's controls are on";
    EXPECT_TRUE(RunUntilVirtual([&] { return d.CfgClass == nullptr; }, std::chrono::seconds(400))) << LogTail();
}

INSTANTIATE_TEST_SUITE_P(Ways, HelpdeskSilentDevice, ::testing::Values(Way::Tcp, Way::Serial, Way::Usb), WayName);

} // namespace
} // namespace transfertest
