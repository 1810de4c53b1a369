// The maintenance times on the passwords page of the program on a real X server: typed with the
// keys, a lead time the maximum does not exceed refused on leaving the page, mended, saved
// through the file dialog and found again after the file is opened through the open dialog.
#include "Steps.h"

#include "rtl/Cp1252.h"
#include "rtl/Files.h"
#include "ui/crypto/FramePasswort.h"
#include "ui/crypto/FrameWartungsParameter.h"
#include "ui/kit/PageRegistry.h"
#include "ui/kit/PageTable.h"
#include "ui/main/Main.h"
#include "vcl/Edit.h"
#include "vcl/StyledControls.h"

#include <QMessageBox>

#include <string>

namespace xreal {

class MaintenanceTimes : public Steps {
protected:
    TFrame_Passwort* Page() const {
        return dynamic_cast<TFrame_Passwort*>(form->PageFrame[static_cast<int>(TPageSlot::Passwort)]);
    }
    TFrameWartungsParameter* Times() const { return Page() != nullptr ? Page()->FrameWartung : nullptr; }
    void OpenPage(User& u) {
        ChooseNode(u, "Passwords");
        ASSERT_TRUE(u.WaitFor([this] { return Times() != nullptr && Times()->EditTimeMax->Visible(); },
                              "the maintenance times on the passwords page"));
    }
};

TEST_F(MaintenanceTimes, TypedSavedAndOpenedAgainWithTheMouseAndKeys) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        NewConfiguration(u);
        OpenPage(u);
        TFrameWartungsParameter* times = u.Ask([this] { return Times(); });
        EXPECT_FALSE(u.Ask([times] { return times->EditTimeLead->Enabled(); }))
            << "no maximum, no lead time";

        Retype(u, *times->EditTimeMax, "90");
        ASSERT_TRUE(u.WaitFor([times] { return times->EditTimeLead->Enabled(); }, "the lead time on"));
        Retype(u, *times->EditTimeLead, "95");
        Retype(u, *times->EditTimeEnlarge, "30");
        Shot(u, "maintenance-times");

        // Leaving the page refuses the lead time and brings the user back to it.
        ASSERT_TRUE(ClickNode(u, *u.Ask([this] { return form->TreeView; }), "Customer"));
        AnswerBox(u, QMessageBox::Ok);
        ExpectBackAtTheMainWindow(u, times->EditTimeLead);
        EXPECT_TRUE(u.Ask([this, times] { return Times() == times; })) << "the page was left";

        Retype(u, *times->EditTimeLead, "10");
        ChooseNode(u, "Customer");
        ASSERT_TRUE(u.WaitFor([this] { return Page() == nullptr; }, "the customer page"));

        // Save asks for the file's name and proposes one; a box may then say no path is active.
        u.Click(*form->AdvSmoothButtonSave);
        ASSERT_NE(WaitForQtDialog(u, "the save dialog", "QFileDialog"), 0u);
        ClickDialogButton(u, "Save");
        ASSERT_TRUE(u.WaitFor([this] { return form->Doc().CfgModified == 0; }, "the configuration saved"));
        if (u.Ask([] { return QtDialog() != nullptr; })) AnswerBox(u, QMessageBox::Ok);
        const std::string name =
            u.Ask([this] { return rtl::FromRecordText(form->Doc().CfgData.Kopf.CfgName); });

        // A new configuration has none; the file opened again has them.
        NewConfiguration(u);
        ASSERT_EQ(u.Ask([this] { return static_cast<int>(form->Doc().CfgData.Wartung.TimeMax); }), 0);
        u.Click(*form->AdvSmoothButtonOpen);
        AnswerBox(u, QMessageBox::No); // a new configuration counts as changed
        ASSERT_NE(WaitForQtDialog(u, "the open dialog", "QFileDialog"), 0u);
        u.Type(name + ".ISDN");
        u.Key("Return");
        ASSERT_TRUE(
            u.WaitFor([this] { return form->Doc().CfgData.Wartung.TimeMax == 90; }, "the file opened"));
        ExpectBackAtTheMainWindow(u, nullptr);
        OpenPage(u);
        times = u.Ask([this] { return Times(); });
        EXPECT_EQ(u.Ask([times] { return times->EditTimeMax->Text(); }), "90");
        EXPECT_EQ(u.Ask([times] { return times->EditTimeLead->Text(); }), "10");
        EXPECT_EQ(u.Ask([times] { return times->EditTimeEnlarge->Text(); }), "30");
    });
}

} // namespace xreal
