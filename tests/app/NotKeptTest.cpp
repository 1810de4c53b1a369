// Values the file cannot keep are told where they are typed and listed by Save before anything
// is written: the name of an output that is saved only while in use, and the lines that report
// nowhere.
#include "AppFixture.h"
#include "NewConfiguration.h"

#include "app/ProgramPages.h"
#include "core/CfgDocument.h"
#include "rtl/Cp1252.h"
#include "rtl/Files.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/PageTable.h"
#include "ui/lines/FrameLinie.h"
#include "ui/main/MainMenuTable.h"
#include "ui/ports/FramePort.h"
#include "ui/ports/FramePortRec.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/Menus.h"
#include "vcl/TreeView.h"

#include <gtest/gtest.h>

#include <string>

namespace apptest {
namespace {

class NotKept : public AppTest {
protected:
    NotKept() {
        UseRegistryFolder();
        Start({}, true);
        form->BindFileCommands();
        RegisterProgramPages();
        rtl::ForceDirectories(rtl::ToFsPath(form->Ctx().UserPath + "Daten"));
        GiveAnnouncementIndex(*form);
        NewConfiguration(*form, 1);
    }

    /// Clicks the first module node under the tree's heading `heading`; the page it opens, but
    /// for the line page, which the window keeps in its slot.
    TCfgPage* FirstModulePage(const std::string& heading) {
        TTreeNodes& nodes = form->TreeView->Items();
        bool under = false;
        for (int i = 0; i < nodes.Count(); ++i) {
            if (nodes.Item(i)->Text() == heading) under = true;
            if (under && nodes.Item(i)->Text().rfind("(0)", 0) == 0) {
                form->TreeView->UserSelect(nodes.Item(i));
                break;
            }
        }
        return form->OpenPage();
    }
    TFrame_Port& Outputs() {
        return dynamic_cast<TFrame_Port&>(*FirstModulePage(form->Ctx().TreeNodeText[24]));
    }
    TFrame_Linie& Lines() {
        FirstModulePage(form->Ctx().TreeNodeText[23]);
        return dynamic_cast<TFrame_Linie&>(*form->PageFrame[static_cast<int>(TPageSlot::Linie)]);
    }

    std::string File() const { return rtl::ToFsPath(form->Ctx().UserPath + "Daten/Ausgang"); }
};

TEST_F(NotKept, AnOutputNameIsToldAtOnceAndListedBeforeSaveWritesAnything) {
    TFrame_Port& page = Outputs();
    TFrame_PortRec& row = *page.Rows().at(0);
    EXPECT_FALSE(page.LabelNotKept->Visible());
    row.EditPortBez1->UserFocus();
    row.EditPortBez1->UserType("Tür");
    // The output has the default function and no channel: the page says so while the name is typed.
    EXPECT_TRUE(page.LabelNotKept->Visible());
    EXPECT_NE(page.LabelNotKept->Caption().find("the name of output 1."), std::string::npos)
        << page.LabelNotKept->Caption();

    // Save lists the name before its dialog; No writes nothing.
    dialogs.ExpectBox("Output 1: Name \"Tür\"", rtl::IDNO);
    form->MenuItem(TMenuId::MenuDateiSave)->Click();
    ASSERT_TRUE(dialogs.AllUsed());
    EXPECT_EQ(form->Doc().CfgModified, 1);
    EXPECT_FALSE(rtl::FileExists(File() + ".ISDNGSM"));

    // A ticked channel puts the output in use: the name is kept, and neither says more.
    row.CBoxNSL1->UserClick();
    EXPECT_FALSE(page.LabelNotKept->Visible());
    dialogs.ExpectSave(File());
    form->MenuItem(TMenuId::MenuDateiSave)->Click();
    ASSERT_TRUE(dialogs.AllUsed());
    ASSERT_EQ(form->Doc().CfgModified, 0);
    // Opening tells of the announcements the test's settings lack; that is the open's.
    dialogs.AnswerAllBoxes(rtl::IDOK);
    dialogs.ExpectOpen({File() + ".ISDNGSM"});
    form->MenuItem(TMenuId::MenuDateiOeffnen)->Click();
    EXPECT_EQ(Outputs().Rows().at(0)->EditPortBez1->Text(), "Tür");
}

// A new configuration's lines report nowhere: the page names them, a text typed on one is listed
// by Save, and a line given a function drops out of the notice as it is chosen.
TEST_F(NotKept, ALineWithoutRoutingIsNamedOnItsPageAndItsTextListedBySave) {
    TFrame_Linie& page = Lines();
    ASSERT_TRUE(page.LabelNotKept->Visible());
    EXPECT_NE(page.LabelNotKept->Caption().find("line 1, 2, 3, 4."), std::string::npos)
        << page.LabelNotKept->Caption();
    page.EditLiTxt[1]->UserFocus();
    page.EditLiTxt[1]->SelectAll();
    page.EditLiTxt[1]->UserType("Tür");

    dialogs.ExpectBox("\"Tür\"", rtl::IDNO);
    form->MenuItem(TMenuId::MenuDateiSave)->Click();
    ASSERT_TRUE(dialogs.AllUsed());
    EXPECT_FALSE(rtl::FileExists(File() + ".ISDNGSM"));

    page.CBoxLiFkt[0]->UserFocus();
    page.CBoxLiFkt[0]->UserSelect(1);
    EXPECT_NE(page.LabelNotKept->Caption().find("line 2, 3, 4."), std::string::npos)
        << page.LabelNotKept->Caption();
}

} // namespace
} // namespace apptest
