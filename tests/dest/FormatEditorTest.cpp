// The message format editor as the user works it: the standard shown where the configuration
// has none, fields added by button, key and drag, the list stored into the configuration's
// table, the question before pending changes would be dropped (Yes, Cancel), and a list stored
// as the standard of the settings file.
#include "kit/KitFixture.h"

#include "cfgimage/Dynaspeicherfkt.h"
#include "cfgimage/ImageResult.h"
#include "core/CfgDocument.h"
#include "core/MsgFormatRules.h"
#include "core/ProgramContext.h"
#include "rtl/Cp1252.h"
#include "rtl/Dialogs.h"
#include "support/ProcessTemp.h"
#include "ui/dest/FormFormatTxt.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Keys.h"
#include "vcl/ListBox.h"
#include "vcl/RadioGroup.h"
#include "vcl/RichEdit.h"
#include "vcl/TreeView.h"

#include <memory>

namespace {

namespace MF = msgformat;

class FormatEditor : public kittest::KitTest {
public:
    FormatEditor() { harness.Ctx().LoadTxtFormate(); }
    std::unique_ptr<TForm_FormatTxt> Open() {
        return std::make_unique<TForm_FormatTxt>(nullptr, harness.Doc(), harness.Ctx(), harness.Gf());
    }
    std::string Field(int k) { return harness.Ctx().Text("FormatTxt", "Fmt" + std::to_string(k)); }
    TCfgMsgFormat& Fmt() { return harness.Doc().CfgData.MsgFormat; }
    static TTreeNode* Node(TForm_FormatTxt& f, const std::string& text) {
        for (int i = 0; i < f.TreeViewSrc->Items().Count(); ++i)
            if (f.TreeViewSrc->Items()[i]->Text() == text) return f.TreeViewSrc->Items()[i];
        return nullptr;
    }
    std::vector<std::string> Names(std::initializer_list<int> fields) {
        std::vector<std::string> n;
        for (int k : fields)
            n.push_back(Field(k));
        return n;
    }
};

TEST_F(FormatEditor, AnEmptyConfigurationShowsTheStandardAndStoresNothingOnClose) {
    auto f = Open();
    EXPECT_EQ(f->CBoxAuswahl->Items().Count(), 15);
    EXPECT_EQ(static_cast<int>(f->FieldName.size()), 42);
    EXPECT_EQ(f->Entries(), Names({10, 3, 23, 3, 30}));
    EXPECT_FALSE(f->Pending());
    EXPECT_EQ(f->RichEditBsp->Text(),
              harness.Ctx().Text("FormatTxt", "FmtTxtFehlt") + ", 01.01.12*, 11:15:03*");
    f->Close();
    EXPECT_TRUE(MF::ListOf(Fmt(), MF::kSms, 0).empty());
    // The e-mail tree offers neither the device text nor the e-mail address.
    f->RadioGroupText->UserSelect(1);
    EXPECT_EQ(Node(*f, Field(10)), nullptr);
    EXPECT_EQ(Node(*f, Field(36)), nullptr);
    EXPECT_NE(Node(*f, Field(23)), nullptr);
}

TEST_F(FormatEditor, EditedListsAreStoredIntoTheTable) {
    rtl::ToRecordText(harness.Doc().CfgData.SysAllg.SmsDeviceText, "Plant 7");
    auto f = Open();
    f->TreeViewSrc->UserSelect(Node(*f, Field(12)));
    f->ButtonAdd->UserClick();
    EXPECT_TRUE(f->Pending());
    // Dragged from the tree: appended at the end, wherever it is dropped.
    f->TreeViewSrc->UserSelect(Node(*f, Field(41)));
    f->TreeViewSrc->UserDragTo(*f->ListBox, 5, 5);
    EXPECT_EQ(f->Entries(), Names({10, 3, 23, 3, 30, 12, 41}));
    // Up moves the selected entry; Delete removes it.
    f->ButtonUp->UserClick();
    EXPECT_EQ(f->Entries(), Names({10, 3, 23, 3, 30, 41, 12}));
    f->ListBox->SetItemIndex(1);
    f->ListBox->UserKeyDown(VK_DELETE);
    EXPECT_EQ(f->Entries(), Names({10, 23, 3, 30, 41, 12}));
    f->EditFTxt1->UserSetText("Alarm at");
    f->UpdatePreview();
    EXPECT_EQ(f->RichEditBsp->Text(), "Plant 701.01.12*, 11:15:03*Alarm at01*");
    f->ButtonStore->UserClick();
    EXPECT_FALSE(f->Pending());
    EXPECT_EQ(MF::ListOf(Fmt(), MF::kSms, 0), (std::vector<int>{10, 23, 3, 30, 41, 12}));
    EXPECT_EQ(MF::FreeText(Fmt(), MF::kSms, 0, 0), "Alarm at");
    EXPECT_EQ(harness.Doc().CfgModified, 1);
    // Shown again as stored.
    auto again = Open();
    EXPECT_EQ(again->Entries(), Names({10, 23, 3, 30, 41, 12}));
    EXPECT_EQ(again->EditFTxt1->Text(), "Alarm at");
}

TEST_F(FormatEditor, PendingChangesAreAskedForBeforeTheyWouldBeLost) {
    auto f = Open();
    f->TreeViewSrc->UserSelect(Node(*f, Field(12)));
    f->ButtonAdd->UserClick();
    // Another event type, answered Cancel: the event type and the unsaved list stay.
    dialogs.ExpectBox(harness.Ctx().Text("FormatTxt", "MsgStoreError"), rtl::IDCANCEL);
    f->CBoxAuswahl->UserSelect(3);
    EXPECT_EQ(f->EventType(), 0);
    EXPECT_TRUE(f->Pending());
    EXPECT_EQ(f->Entries().size(), 6u);
    // The e-mail channel, answered Yes: the list is stored under SMS, then e-mail shows.
    dialogs.ExpectBox(harness.Ctx().Text("FormatTxt", "MsgStoreError"), rtl::IDYES);
    f->RadioGroupText->UserSelect(1);
    EXPECT_EQ(MF::ListOf(Fmt(), MF::kSms, 0), (std::vector<int>{10, 3, 23, 3, 30, 12}));
    EXPECT_TRUE(MF::ListOf(Fmt(), MF::kEMail, 0).empty());
    EXPECT_EQ(f->Entries(), Names({23, 3, 30}));
    EXPECT_TRUE(f->EditBetreffausZiele->Visible());
    EXPECT_FALSE(f->Pending());
}

TEST_F(FormatEditor, TheStandardIsStoredInTheSettingsFile) {
    auto f = Open();
    f->CBoxAuswahl->UserSelect(2);
    f->ListBox->SetItemIndex(0);
    f->ButtonDelClick(nullptr);
    f->ButtonStoreStandard->UserClick();
    EXPECT_EQ(harness.Ctx().StdMsgFormat.EvtTypSMS[2][0], 3u);
    EXPECT_EQ(harness.Ctx().StdMsgFormat.EvtTypSMS[2][4], 0u);
    EXPECT_EQ(harness.Ctx().StdMsgFormat.EvtTypSMS[0][0], 10u); // the other event types keep theirs
    // An empty list stored as the standard reads as the built-in default.
    while (f->ListBox->Items().Count() > 0) {
        f->ListBox->SetItemIndex(0);
        f->ButtonDelClick(nullptr);
    }
    f->ButtonStoreStandard->UserClick();
    EXPECT_EQ(harness.Ctx().StdMsgFormat.EvtTypSMS[2][0], 10u);
}

// The two free texts keep every letter code page 1252 has, up to the edit's limit of 20
// characters, through the configuration's table and an image file, and show so again.
TEST_F(FormatEditor, FreeTextsKeepTheirLettersThroughAnImageFile) {
    const std::string first = "Tür ä ö ü ß é €";
    const std::string second = "äöüßé€ÄÖÜ«»äöüßé€ÄÖÜ"; // 20 characters, 40 bytes as UTF-8
    harness.Doc().CfgKunde.UseSms = 1; // the image carries the formats of a configuration with SMS
    auto f = Open();
    // The message carries the free texts where its list places them.
    for (int field : {41, 42}) {
        f->TreeViewSrc->UserSelect(Node(*f, Field(field)));
        f->ButtonAdd->UserClick();
    }
    f->EditFTxt1->UserFocus();
    f->EditFTxt1->SelectAll();
    f->EditFTxt1->UserType(first);
    f->EditFTxt2->UserFocus();
    f->EditFTxt2->SelectAll();
    f->EditFTxt2->UserType(second + "x"); // one past the limit
    EXPECT_EQ(f->EditFTxt2->Text(), second);
    f->ButtonStore->UserClick();
    f->Close();
    EXPECT_EQ(MF::FreeText(Fmt(), MF::kSms, 0, 0), first);
    EXPECT_EQ(MF::FreeText(Fmt(), MF::kSms, 0, 1), second);

    const std::string file = testing_support::ProcessTempFile("freetext.img");
    ASSERT_EQ(Dyna_Speicher_Fkt::WriteCfgImage(harness.Doc(), harness.Ctx(), 0, file).Value, 1);
    TCfgDocument back;
    back.CfgData.Geraet.DevTyp = harness.Doc().CfgData.Geraet.DevTyp;
    back.CfgKunde = harness.Doc().CfgKunde;
    ASSERT_EQ(Dyna_Speicher_Fkt(back, harness.Ctx()).ReadCfgFile(file, 0).Value, 1);
    EXPECT_EQ(MF::FreeText(back.CfgData.MsgFormat, MF::kSms, 0, 0), first);
    EXPECT_EQ(MF::FreeText(back.CfgData.MsgFormat, MF::kSms, 0, 1), second);

    harness.Doc().CfgData.MsgFormat = back.CfgData.MsgFormat;
    auto again = Open();
    EXPECT_EQ(again->EditFTxt1->Text(), first);
    EXPECT_EQ(again->EditFTxt2->Text(), second);
}

} // namespace
