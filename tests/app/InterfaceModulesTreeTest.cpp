// Extension modules end to end on the main window: a module fitted on the interface page puts
// its line and port nodes into the page tree, and a change that moves a range in use asks
// first; the answer decides what the lines and ports of the range hold afterwards.
#include "AppFixture.h"
#include "NewConfiguration.h"

#include "app/ProgramPages.h"
#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageResult.h"
#include "core/Globalfkt.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "ui/iface/FrameSystemSchnittst.h"
#include "ui/iface/FrameSystemSchnittstErw.h"
#include "ui/kit/PageTable.h"
#include "ui/main/FormKundeNeu.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"
#include "vcl/TreeView.h"

#include <cstring>
#include <memory>
#include <string>

namespace apptest {
namespace {

using Erw = TFrame_System_Schnittst_Erw;

class InterfaceModulesTree : public AppTest {
protected:
    void SetUp() override {
        UseRegistryFolder();
        Start({}, true);
        RegisterProgramPages();
        TCfgKunde& k = form->Doc().CfgKunde;
        k.DevKind = 4;
        k.Numbering = 0;
        k.UseNsl = 1;
        TCfgData& d = form->Doc().CfgData;
        d.Geraet.DevTyp = 2;
        d.Modul[0].Typ = 4;
        d.SchnittstPort[5].Funktion = 1; // X1: extension bus
        form->GlobalFkt->ResetLinienFrom(0, 0);
        form->GlobalFkt->BuildTreeView();
        form->EnableCfgMenus(true);
    }
    void TearDown() override { form.reset(); }

    bool HasNode(const std::string& text) const {
        TTreeNodes& nodes = form->TreeView->Items();
        for (int i = 0; i < nodes.Count(); ++i)
            if (nodes.Item(i)->Text() == text) return true;
        return false;
    }
    TFrame_System_Schnittst* OpenInterfacePage() {
        TTreeNodes& nodes = form->TreeView->Items();
        form->TreeView->UserSelect(nodes.Item(1)); // from another node, as a user comes
        for (int i = 0; i < nodes.Count(); ++i)
            if (nodes.Item(i)->Text() == form->Ctx().TreeNodeText[42])
                form->TreeView->UserSelect(nodes.Item(i));
        return dynamic_cast<TFrame_System_Schnittst*>(
            form->PageFrame[static_cast<int>(TPageSlot::System_Schnittst)]);
    }
};

TEST_F(InterfaceModulesTree, AFittedModuleAppearsInThePageTreeAndAMovedRangeIsAskedFor) {
    TFrame_System_Schnittst* page = OpenInterfacePage();
    ASSERT_NE(page, nullptr);
    Erw& x1 = *page->FrameErw(Erw::kBusX1);
    ASSERT_TRUE(x1.Shown());
    const std::string jiq3 = "(1) " + form->Ctx().TreeNodeText[28];
    EXPECT_FALSE(HasNode(jiq3));

    x1.CBoxType[0]->UserSelect(Erw::ItemOfType(4));
    EXPECT_TRUE(HasNode(jiq3)) << "the line and port nodes of the new module";
    EXPECT_EQ(+form->Doc().CfgData.Modul[1].Typ, 4u);
    EXPECT_EQ(form->Doc().ModulRange[1].FirstLine, 9u);
    EXPECT_EQ(form->Doc().ModulRange[1].FirstPort, 2u);

    // A line and a port of the module in use, and the module changed: asked, both ways.
    TCfgData& d = form->Doc().CfgData;
    d.Linie[12].LiFkt = 3;
    d.Port[4].Fkt = 2;
    const TCfgLinie lineBefore = d.Linie[12];
    const TCfgPort portBefore = d.Port[4];
    dialogs.ExpectBox(" Linien: 9 --> 12 / Ports: 2 --> 4", rtl::IDNO);
    x1.CBoxType[0]->UserSelect(Erw::ItemOfType(15));
    EXPECT_EQ(x1.RowType(0), 4);
    EXPECT_EQ(+d.Modul[1].Typ, 4u);
    EXPECT_EQ(std::memcmp(&lineBefore, &d.Linie[12], sizeof lineBefore), 0);
    EXPECT_EQ(std::memcmp(&portBefore, &d.Port[4], sizeof portBefore), 0);
    EXPECT_TRUE(HasNode(jiq3));

    dialogs.ExpectBox(" Linien: 9 --> 12 / Ports: 2 --> 4", rtl::IDYES);
    x1.CBoxType[0]->UserSelect(Erw::ItemOfType(15));
    EXPECT_EQ(+d.Modul[1].Typ, 15u);
    EXPECT_EQ(+d.Linie[12].LiFkt, 0u);
    EXPECT_EQ(+d.Port[4].Fkt, 0u);
    EXPECT_FALSE(HasNode(jiq3));
    EXPECT_TRUE(HasNode("(1) " + form->Ctx().TreeNodeText[24 + form->Ctx().ModulTreeNode[15]]));

    // Removed again: no node of slot 1 stays.
    x1.CBoxType[0]->UserSelect(0);
    EXPECT_EQ(+d.Modul[1].Typ, 0u);
    EXPECT_FALSE(HasNode("(1) " + form->Ctx().TreeNodeText[24 + form->Ctx().ModulTreeNode[15]]));
}

TEST_F(InterfaceModulesTree, ModulesSurviveSavingAndOpeningTheImage) {
    // A configuration made as a user makes one, its X1 turned into an extension bus.
    GiveAnnouncementIndex(*form);
    TFormKundeNeu(form.get()).ButtonKndOK->UserClick();
    form->Doc().CfgKunde.DevKind = 4;
    form->Doc().CfgData.SchnittstPort[5].Funktion = 1;
    form->GlobalFkt->BuildTreeView();
    TFrame_System_Schnittst* page = OpenInterfacePage();
    ASSERT_NE(page, nullptr);
    Erw& x1 = *page->FrameErw(Erw::kBusX1);
    ASSERT_TRUE(x1.Shown());
    x1.CBoxType[0]->UserSelect(Erw::ItemOfType(15));
    x1.CBoxType[2]->UserSelect(Erw::ItemOfType(6));
    page->LoadStore(1);
    const std::string file = tmp / "Modules.ISDN";
    ASSERT_NE(
        ShowImageResult(form->Ctx(), Dyna_Speicher_Fkt::WriteCfgImage(form->Doc(), form->Ctx(), 0, file)), 0);

    ASSERT_EQ(form->OpenCfg(file), 0);
    EXPECT_EQ(+form->Doc().CfgData.Modul[1].Typ, 15u);
    EXPECT_EQ(+form->Doc().CfgData.Modul[1].SchnittstNr, 5u);
    EXPECT_EQ(+form->Doc().CfgData.Modul[2].Typ, 0u);
    EXPECT_EQ(+form->Doc().CfgData.Modul[3].Typ, 6u);
    EXPECT_TRUE(HasNode("(1) " + form->Ctx().TreeNodeText[24 + form->Ctx().ModulTreeNode[15]]));
    TFrame_System_Schnittst* again = OpenInterfacePage();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->FrameErw(Erw::kBusX1)->RowType(0), 15);
    EXPECT_EQ(again->FrameErw(Erw::kBusX1)->RowType(2), 6);
}

} // namespace
} // namespace apptest
