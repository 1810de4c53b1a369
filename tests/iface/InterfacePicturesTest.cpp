// The pictures of the interface page: shown for device kind 4 from the program folder's Image
// folder, each looked for once per name, hidden where the file is missing.
#include "kit/KitFixture.h"

#include "app/ProgramPages.h"
#include "core/CfgDocument.h"
#include "core/ProgramContext.h"
#include "rtl/TempFolder.h"
#include "ui/iface/FrameSystemSchnittst.h"
#include "ui/kit/PageTable.h"
#include "vcl/ComboBox.h"
#include "vcl/GroupBox.h"
#include "vcl/Image.h"
#include "vcl/StyledControls.h"

#include <string>

namespace {

// Sends mouse events to the interface page and checks which picture file its image controls hold
// and whether they are visible. The fixture points the program path at a temporary folder, and a
// test writes its picture files there with Picture(), so a name it does not write is a missing
// file. Document fields such as the device kind are set before Open(). The pictures all share
// these bytes, so the tests can tell them apart only by file name.
constexpr unsigned char kPng[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d,
                                  0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01,
                                  0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00,
                                  0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0x64, 0x60, 0xf8, 0x5f,
                                  0x0f, 0x00, 0x02, 0x87, 0x01, 0x80, 0xeb, 0x47, 0xba, 0x92, 0x00, 0x00,
                                  0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

class InterfacePictures : public kittest::KitTest {
protected:
    // The pages are registered here, before a test can open one, and the destructor clears the
    // registry so that the registrations do not carry over into the next test.
    InterfacePictures() {
        RegisterProgramPages();
        harness.Ctx().ProgramPath = folder.Path() + "/";
        Doc().CfgKunde.DevKind = 4;
    }
    ~InterfacePictures() override { pages::ClearRegistry(); }
    TCfgDocument& Doc() { return harness.Doc(); }
    void Picture(const std::string& name) {
        // The length is passed because the data holds zero bytes: built from the pointer alone,
        // the string would end after the first eight.
        folder.Write("Image/" + name + ".png", std::string(reinterpret_cast<const char*>(kPng), sizeof kPng));
    }
    TFrame_System_Schnittst& Open() {
        // The cast is unchecked, so it holds only while this slot creates a
        // TFrame_System_Schnittst.
        return static_cast<TFrame_System_Schnittst&>(harness.Open(TPageSlot::System_Schnittst, 42));
    }
    rtltest::TempFolder folder;
};

TEST_F(InterfacePictures, ThePointedSlotShowsItsPictureOnce) {
    Picture("Bild_X2");
    Picture("jqw_default");
    TFrame_System_Schnittst& page = Open();
    page.CoBoxX2->OnMouseEnter(page.CoBoxX2);
    EXPECT_TRUE(page.ImageXSt->Visible());
    EXPECT_NE(page.ImageXSt->Picture().FileName().find("Bild_X2"), std::string::npos);
    // Emptying the picture by hand makes a reload visible: had the second enter loaded the file
    // again, the picture would not stay empty.
    page.ImageXSt->Picture().Clear();
    page.CoBoxX2->OnMouseEnter(page.CoBoxX2); // the same name: nothing is loaded again
    EXPECT_TRUE(page.ImageXSt->Picture().Empty());
    // The pointer comes back from the combo over the box's empty part: it moves there, it does
    // not enter the box again.
    page.GroupBoxCom->UserMouseMove({}, 4, 40);
    EXPECT_NE(page.ImageXSt->Picture().FileName().find("jqw_default"), std::string::npos);
}

TEST_F(InterfacePictures, MovesOverTheBoxesShowTheirPictures) {
    Picture("Bild_sv_default");
    Picture("Bild_svno");
    Picture("Bild_ip_ext");
    Doc().CfgData.SchnittstAllg.NetzTyp = 3; // the second connection can be chosen
    Doc().CfgData.Geraet.DevTyp = 3;
    TFrame_System_Schnittst& page = Open();
    page.CoBoxAnschluss->SetItemIndex(1);
    page.AdvGroupBox1->UserMouseMove({}, 4, 4);
    EXPECT_NE(page.ImageNetz->Picture().FileName().find("Bild_sv_default"), std::string::npos);
    page.GroupBoxAllg->UserMouseMove({}, 4, 40);
    EXPECT_NE(page.ImageNetz->Picture().FileName().find("Bild_svno"), std::string::npos);
    page.GroupBoxWeg->UserMouseMove({}, 4, 40);
    EXPECT_TRUE(page.ImageIp->Visible());
    // Only Bild_ip_ext.png is written here, and the shorter text matches as its prefix. The last
    // test looks for "Bild_ip.png" with the extension, which the longer name would not match.
    EXPECT_NE(page.ImageIp->Picture().FileName().find("Bild_ip"), std::string::npos);
}

TEST_F(InterfacePictures, AMissingPictureHidesItsImageAndIsNotLookedForAgain) {
    Doc().CfgData.SchnittstAllg.NetzTyp = 3; // the second connection can be chosen
    TFrame_System_Schnittst& page = Open();
    page.CoBoxAnschluss->SetItemIndex(1);
    page.CoBoxAnschluss->OnMouseEnter(page.CoBoxAnschluss);
    EXPECT_FALSE(page.ImageNetz->Visible());
    // The file exists from here on, but the next enter asks for the same name as the last one, so
    // the folder is not searched and the image stays hidden.
    Picture("Bild_svno");
    page.CoBoxAnschluss->OnMouseEnter(page.CoBoxAnschluss);
    EXPECT_FALSE(page.ImageNetz->Visible());
    // A different name replaces the remembered one, so the enter after it counts as a new request
    // and finds the file written above.
    page.AdvGroupBox1->UserMouseMove({}, 4, 4); // another name in between
    page.CoBoxAnschluss->OnMouseEnter(page.CoBoxAnschluss);
    EXPECT_TRUE(page.ImageNetz->Visible());
}

TEST_F(InterfacePictures, OtherDeviceKindsShowNone) {
    Doc().CfgKunde.DevKind = 2;
    // The file is there, so a missing picture cannot be why the image stays hidden; the device
    // kind decides.
    Picture("Bild_X2");
    TFrame_System_Schnittst& page = Open();
    page.CoBoxX2->OnMouseEnter(page.CoBoxX2);
    EXPECT_FALSE(page.ImageXSt->Visible());
    EXPECT_TRUE(page.ImageXSt->Picture().Empty());
}

TEST_F(InterfacePictures, ADisabledGroupWayShowsTheIpPicture) {
    Picture("Bild_ip");
    Doc().CfgData.Geraet.DevTyp = 3;
    Doc().CfgData.SchnittstPort[4].Funktion = 2; // remote access on X2 disables the group
    // No mouse event follows: opening the page must by itself disable the combo and show the
    // picture.
    TFrame_System_Schnittst& page = Open();
    EXPECT_FALSE(page.CoBoxGrpWay->Enabled());
    EXPECT_TRUE(page.ImageIp->Visible());
    EXPECT_NE(page.ImageIp->Picture().FileName().find("Bild_ip.png"), std::string::npos);
}

} // namespace
