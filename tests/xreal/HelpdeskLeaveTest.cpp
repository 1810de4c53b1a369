// Back from the helpdesk view on a real X server: the configuration editor shows one page, the
// one its tree has chosen, also when the line page was open before the view was entered, and
// the window's title names the user's configuration again, not the device's.
#include "HelpdeskSteps.h"
#include "LayoutCheck.h"

#include "SimDevice.h"
#include "rtl/Cp1252.h"

#include "ui/helpdesk/FrameHlpDsk.h"
#include "ui/kit/CfgPage.h"
#include "ui/main/Main.h"
#include "ui/transfer/FormDatTransfer.h"
#include "vcl/Button.h"
#include "vcl/StyledControls.h"
#include "vcl/TreeView.h"

#include <QMessageBox>

#include <string>
#include <vector>

namespace xreal {

class HelpdeskLeave : public HelpdeskSteps {
protected:
    /// The pages whose content shows in the main window.
    std::vector<std::string> ShownPages(User& u) {
        return u.Ask([this] {
            std::vector<std::string> shown;
            for (TCfgPage* page : form->PageFrame)
                if (page != nullptr && page->AdvGroupBox1 != nullptr && page->AdvGroupBox1->Showing())
                    shown.push_back(page->ClassName());
            return shown;
        });
    }
};

TEST_F(HelpdeskLeave, TheEditorShowsOnlyTheChosenPageAfterTheLinePageWasOpen) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        NewConfiguration(u);
        // The first module node is the line page's (the ports' heading comes after the lines').
        ChooseNode(u, "(0) JQW");
        ASSERT_TRUE(u.WaitFor([this] { return form->OpenPage() == nullptr; }, "the line page alone"));
        ASSERT_EQ(ShownPages(u).size(), 1u);
        const std::string linePage = ShownPages(u).front();

        u.Click(*form->AdvSmoothButtonHlpDsk);
        ASSERT_TRUE(u.WaitFor(
            [this] {
                return QtDialog() != nullptr || (form->FormDatTransfer != nullptr && Shows(*form->FormDatTransfer));
            },
            "the transfer dialog or the save question"));
        // New's configuration counts as changed: not saved.
        if (u.Ask([] { return QtDialog() != nullptr; })) AnswerBox(u, QMessageBox::No);
        ASSERT_TRUE(WaitForWindow(u, *u.Ask([this] { return form->FormDatTransfer; }), "the transfer dialog"));
        TFormDatTransfer* d = u.Ask([this] { return form->FormDatTransfer; });
        TFrame_HlpDsk* v = u.Ask([this] { return form->HlpDskFrame; });
        ASSERT_NE(v, nullptr);
        ASSERT_NO_FATAL_FAILURE(LeaveTheHelpdesk(u, d, v));
        Shot(u, "helpdesk-leave-editor");

        const std::vector<std::string> shown = ShownPages(u);
        ASSERT_EQ(shown.size(), 1u) << "pages drawn over each other:" << FindingLines(shown);
        EXPECT_NE(shown.front(), linePage) << "the tree chose the customer page";
        const std::string chosen =
            u.Ask([this] { return form->TreeView->Selected() != nullptr ? form->TreeView->Selected()->Text() : ""; });
        EXPECT_EQ(chosen, "Customer");
    });
}

TEST_F(HelpdeskLeave, TheTitleNamesTheUsersConfigurationAgainOnceTheDevicesIsLeft) {
    afterDeviceImage = [](TMainForm& m) {
        rtl::ToRecordText(m.Doc().CfgData.Kopf.CfgName, "Werkstatt");
        m.UpdateCaption();
    };
    WithHelpdeskOverTcp({}, {}, -1, [&](User& u, TFrame_HlpDsk* v, sim::SimDevice&) {
        ASSERT_TRUE(u.WaitFor([this] { return form->Caption().find("Geraet") != std::string::npos; },
                              "the device's configuration in the title"))
            << u.Ask([this] { return form->Caption(); });
        u.Click(*v->ButtonAbbruch);
        ASSERT_TRUE(u.WaitFor([this] { return form->HlpDskFrame == nullptr && form->AdvSmoothButtonNeu->Enabled(); },
                              "the configuration editor"));
        const std::string title = u.Ask([this] { return form->Caption(); });
        EXPECT_NE(title.find("Werkstatt"), std::string::npos) << title;
        EXPECT_EQ(title.find("Geraet"), std::string::npos) << title;
    });
}

} // namespace xreal
