// Layout rows that name catalogue rows, as the destination pages are built on them: four
// receiving-centre columns in a row table over a record window, labelled, limited and bound
// from the catalogue alone; choices offering part of their list; the kinds with texts of their
// own (addresses, times of day, hexadecimal codes); and rows the kit cannot bind.
#include "KitFixture.h"

#include "core/CfgDocument.h"
#include "core/ProgramContext.h"
#include "core/fields/AnsageName.h"
#include "core/fields/CentralServerZiel.h"
#include "core/fields/IpReceiver.h"
#include "core/fields/Kunde.h"
#include "core/fields/Passwort.h"
#include "core/fields/SchnittstAllg.h"
#include "core/fields/ZielNsl.h"
#include "core/fields/ZielSms.h"
#include "rtl/Cp1252.h"
#include "ui/kit/Bindings.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/FieldBinding.h"
#include "ui/kit/Layout.h"
#include "ui/kit/PageTexts.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"
#include "vcl/MaskEdit.h"
#include "vcl/StyledControls.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

namespace N = fields::ZielNsl;
using kit::Entry;
using kit::Into;
using kit::kCaption;
using kit::kDropDownList;

/// The NSL columns of the destination page in small: four columns over the records the window
/// says, with a heading row of labels.
class TColumnsPage : public TCfgPage {
public:
    static constexpr int kColumns = 4;
    explicit TColumnsPage(TComponent* owner, const TPageArgs& args) : TCfgPage(owner, args) {
        SetName("Columns");
        Texts().SetSection("Ziele");
        kit::Build(*this, AdvGroupBox1, kHead, &Texts());
        kit::BuildRows(*this, AdvGroupBox1, kColumn, kColumns, 150, 0, &Texts(), &Window);
        ApplyTexts();
        LoadStore(0);
    }

    int Window = 0;
    TLabel* LabelBez = nullptr;
    TLabel* LabelPollfre = nullptr;
    TEdit* EditName[kColumns] = {};
    TEdit* EditRufNr2[kColumns] = {};
    TComboBox* CBoxTyp[kColumns] = {};
    TCheckBox* ChBoxKozd[kColumns] = {};
    TEdit* EditRouteTime[kColumns] = {};
    TEdit* EditPoll[kColumns] = {};

private:
    using P = TColumnsPage;
    static constexpr kit::TCtl<P> kHead[] = {
        {Into<&P::LabelBez>, "LabelBez", {8, 8, 100, 13}, N::Name, -1, kCaption},
        {Into<&P::LabelPollfre>, "LabelPollfre", {8, 150, 100, 13}, N::Pollfre, -1, kCaption},
    };
    static constexpr kit::TCtl<P> kColumn[] = {
        {Into<&P::EditName>, "EditNslBez%", {120, 8, 140, 21}, N::Name},
        {Into<&P::EditRufNr2>, "EditNslZ%RNr2", {120, 40, 140, 21}, Entry(N::RufNr).Elem(1)},
        {Into<&P::CBoxTyp>, "CBoxTyp%", {120, 70, 140, 21}, N::Typ, -1, kDropDownList},
        {Into<&P::ChBoxKozd>, "ChBoxKozd%", {120, 100, 140, 17}, N::Kozd, -1, kCaption},
        {Into<&P::EditRouteTime>, "EditRouteTime%", {120, 120, 40, 21}, N::RouteTime},
        {Into<&P::EditPoll>, "EditPollfre%", {120, 150, 40, 21}, N::Pollfre},
    };
};

class FieldRows : public kittest::KitTest {
protected:
    TCfgData& D() { return harness.Doc().CfgData; }
    std::string Zt(const char* key) { return harness.Ctx().Text("Ziele", key); }
    std::unique_ptr<TColumnsPage> Open() {
        return std::make_unique<TColumnsPage>(&harness.Form(), harness.Args());
    }
    bool Store(TCfgPage& page) {
        page.LoadStore(1);
        return harness.Doc().StoreError == 0;
    }
    /// The kit's range message with its limits.
    std::string Range(const std::string& low, const std::string& high) {
        std::string text = harness.Ctx().Text("PageKit", "MsgRange");
        text.replace(text.find("%1"), 2, low);
        text.replace(text.find("%2"), 2, high);
        return text;
    }
};

TEST_F(FieldRows, ColumnsAreLabelledLimitedAndBoundFromTheCatalogueAlone) {
    rtl::ToRecordText(D().ZielNsl[1].Name, "Zentrale");
    rtl::ToRecordText(D().ZielNsl[1].RufNr[1], "0301234");
    D().ZielNsl[1].Typ = 4;
    D().ZielNsl[1].Kozd = 7; // any "on" value shows checked and is kept
    D().ZielNsl[1].RouteTime = 150;
    D().ZielNsl[1].Pollfre = 8;
    auto page = Open();
    EXPECT_EQ(page->LabelBez->Caption(), Zt("LabelBez"));
    EXPECT_EQ(page->LabelPollfre->Caption(), Zt("LabelPollfre"));
    EXPECT_EQ(page->ChBoxKozd[2]->Caption(), Zt("LabelKozd"));
    EXPECT_EQ(page->EditName[0]->MaxLength, 20);
    EXPECT_EQ(page->EditRufNr2[0]->MaxLength, 255);
    EXPECT_EQ(page->EditRouteTime[0]->MaxLength, 2); // 99 minutes of 5940 seconds
    EXPECT_EQ(page->EditPoll[0]->MaxLength, 2);
    ASSERT_EQ(page->CBoxTyp[0]->Items().Count(), 7);
    EXPECT_EQ(page->CBoxTyp[0]->Items()[6], Zt("Typ_VDS_IP"));

    EXPECT_EQ(page->EditName[1]->Text(), "Zentrale");
    EXPECT_EQ(page->EditRufNr2[1]->Text(), "0301234");
    EXPECT_EQ(page->CBoxTyp[1]->ItemIndex(), 4);
    EXPECT_TRUE(page->ChBoxKozd[1]->Checked());
    EXPECT_EQ(page->EditRouteTime[1]->Text(), "2");
    EXPECT_EQ(harness.Doc().CfgModified, 0);

    // The characters of the field: no semicolon in a name.
    page->EditName[2]->UserType("Neu;er");
    EXPECT_EQ(page->EditName[2]->Text(), "Neuer");
    EXPECT_EQ(harness.Doc().CfgModified, 1);
    page->EditRouteTime[1]->UserSetText("3");
    page->CBoxTyp[2]->UserSelect(5);
    ASSERT_TRUE(Store(*page));
    EXPECT_EQ(rtl::FromRecordText(D().ZielNsl[2].Name), "Neuer");
    EXPECT_EQ(std::uint32_t(D().ZielNsl[1].RouteTime), 180u);
    EXPECT_EQ(std::uint32_t(D().ZielNsl[1].Kozd), 7u);
    EXPECT_EQ(std::uint32_t(D().ZielNsl[2].Typ), 5u);

    // The field's range refuses, with the range message of the kit.
    page->EditPoll[3]->UserSetText("100");
    dialogs.ExpectBox(Range("0", "99"));
    EXPECT_FALSE(Store(*page));
}

TEST_F(FieldRows, TheRecordWindowMovesTheColumnsOverTheRecords) {
    for (int r = 0; r < 8; ++r)
        rtl::ToRecordText(D().ZielNsl[r].Name, "Ziel " + std::to_string(r + 1));
    auto page = Open();
    EXPECT_EQ(page->EditName[0]->Text(), "Ziel 1");
    page->Window = 4;
    page->LoadStore(0);
    EXPECT_EQ(page->EditName[0]->Text(), "Ziel 5");
    EXPECT_EQ(page->EditName[3]->Text(), "Ziel 8");
    page->EditName[0]->UserSetText("Fünf");
    ASSERT_TRUE(Store(*page));
    EXPECT_EQ(rtl::FromRecordText(D().ZielNsl[4].Name), "Fünf");
    EXPECT_EQ(rtl::FromRecordText(D().ZielNsl[0].Name), "Ziel 1");
    // A window beyond the area is the page's fault, never a write past the records.
    page->Window = 5;
    EXPECT_THROW(page->LoadStore(0), std::out_of_range);
}

TEST_F(FieldRows, AChoiceOffersPartOfItsList) {
    D().ZielNsl[0].Typ = 0;
    auto page = Open();
    kit::TBinding& typ = page->Binding(page->CBoxTyp[0]);
    // An IP path: VdS over IP, AES and KIJ; VdS over IP stores what VdS standard stores.
    const int ip[] = {6, 4, 3};
    kit::OfferEntries(typ, ip);
    ASSERT_EQ(page->CBoxTyp[0]->Items().Count(), 3);
    EXPECT_EQ(page->CBoxTyp[0]->Items()[0], Zt("Typ_VDS_IP"));
    page->LoadStore(0);
    EXPECT_EQ(page->CBoxTyp[0]->ItemIndex(), 0);
    page->CBoxTyp[0]->UserSelect(2);
    ASSERT_TRUE(Store(*page));
    EXPECT_EQ(std::uint32_t(D().ZielNsl[0].Typ), 3u);
    // By value: a dial path's VdS and TELIM.
    const long long dial[] = {0, 1};
    kit::Offer(typ, dial);
    EXPECT_EQ(page->CBoxTyp[0]->Items()[1], Zt("Typ_TELIM"));
    page->LoadStore(0);
    EXPECT_EQ(page->CBoxTyp[0]->ItemIndex(), -1); // KIJ is not offered: kept as it is
    ASSERT_TRUE(Store(*page));
    EXPECT_EQ(std::uint32_t(D().ZielNsl[0].Typ), 3u);
    const long long none[] = {9};
    EXPECT_THROW(kit::Offer(typ, none), std::logic_error);
    EXPECT_THROW(kit::Offer(page->Binding(page->EditName[0]), dial), std::logic_error);
}

/// Controls of the kinds that show a text of their own, and of flags and bits.
class TKindsPage : public TCfgPage {
public:
    explicit TKindsPage(TComponent* owner, const TPageArgs& args) : TCfgPage(owner, args) {
        SetName("Kinds");
        kit::Build(*this, AdvGroupBox1, kTable, &Texts());
        ApplyTexts();
        LoadStore(0);
    }
    TEdit* EditAdr = nullptr;
    TMaskEdit* MaskEditVon = nullptr;
    TEdit* EditCode = nullptr;
    TCheckBox* ChBoxAbiStoe = nullptr;
    TCheckBox* ChBoxSia = nullptr;
    TComboBox* CbAnsage = nullptr;
    TLabel* LabelAnsage = nullptr;
    TLabel* LabelRight = nullptr;
    TEdit* EditPass = nullptr;

private:
    using P = TKindsPage;
    static constexpr kit::TCtl<P> kTable[] = {
        {Into<&P::EditAdr>, "EditAdr", {8, 8, 120, 21}, Entry(fields::CentralServerZiel::OwnAdr).At(2)},
        {Into<&P::MaskEditVon>, "MaskEditVon", {8, 40, 60, 21}, fields::ZielSms::SperrVon},
        {Into<&P::EditCode>, "EditCode", {8, 70, 30, 21}, fields::SchnittstAllg::VdsCode},
        {Into<&P::ChBoxAbiStoe>,
         "ChBoxAbiStoe",
         {8, 100, 120, 17},
         Entry(fields::SchnittstAllg::AbiStoeAus).Inverted()},
        {Into<&P::ChBoxSia>, "ChBoxSia", {8, 120, 120, 17}, fields::Kunde::OptSia},
        {Into<&P::LabelAnsage>,
         "LabelAnsage",
         {8, 150, 90, 13},
         Entry(fields::AnsageName::Name).At(5),
         -1,
         kCaption},
        {Into<&P::CbAnsage>,
         "CbAnsage",
         {100, 150, 120, 21},
         Entry(fields::AnsageName::Name).At(5),
         -1,
         kDropDownList},
        {Into<&P::LabelRight>,
         "LabelRight",
         {8, 180, 90, 13},
         Entry(fields::Passwort::Sp).Elem(11),
         -1,
         kCaption},
        {Into<&P::EditPass>, "EditPass", {8, 200, 120, 21}, fields::IpReceiver::Pwd},
    };
};

TEST_F(FieldRows, KindsWithTextsOfTheirOwnShowAndStoreThem) {
    const std::uint8_t adr[4] = {10, 1, 2, 3};
    std::memcpy(D().CentralServerZiel[2].OwnAdr[0], adr, 4);
    D().ZielSms[0].SperrVon = 425;
    D().SchnittstAllg.VdsCode = 10;
    D().SchnittstAllg.AbiStoeAus = 0;
    harness.Doc().CfgKunde.OptFlags = kCfgOptBlockSts;
    rtl::ToRecordText(D().AnsageName[5].Name, "Code");
    auto page = std::make_unique<TKindsPage>(&harness.Form(), harness.Args());
    page->CbAnsage->Items().Add("code");
    page->CbAnsage->Items().Add("Code");
    page->LoadStore(0);

    EXPECT_EQ(page->EditAdr->Text(), "10.1.2.3");
    EXPECT_EQ(page->MaskEditVon->Text(), "07:05");
    EXPECT_EQ(page->EditCode->Text(), "0A");
    EXPECT_TRUE(page->ChBoxAbiStoe->Checked()); // fault reports not switched off
    EXPECT_FALSE(page->ChBoxSia->Checked());
    EXPECT_EQ(page->CbAnsage->ItemIndex(), 1); // the exact name
    EXPECT_EQ(page->LabelAnsage->Caption(), harness.Ctx().Text("FrameSystem", "LabelAnsIDX_Code"));
    EXPECT_EQ(page->LabelRight->Caption(), harness.Ctx().Text("Passwort", "LSp12"));
    // A secret is limited but never bound: its page keeps it.
    EXPECT_EQ(page->EditPass->MaxLength, 18);
    EXPECT_THROW(page->Binding(page->EditPass), std::logic_error);

    page->EditAdr->UserSetText("");
    page->MaskEditVon->UserSetText("23:59");
    page->EditCode->UserSetText("ff");
    page->ChBoxAbiStoe->UserClick();
    page->ChBoxSia->UserClick();
    ASSERT_TRUE(Store(*page));
    EXPECT_EQ(D().CentralServerZiel[2].OwnAdr[0][0], 255);
    EXPECT_EQ(D().CentralServerZiel[2].OwnAdr[0][3], 255);
    EXPECT_EQ(std::uint32_t(D().ZielSms[0].SperrVon), 1439u);
    EXPECT_EQ(std::uint32_t(D().SchnittstAllg.VdsCode), 255u);
    EXPECT_EQ(std::uint32_t(D().SchnittstAllg.AbiStoeAus), 1u);
    EXPECT_EQ(std::uint32_t(harness.Doc().CfgKunde.OptFlags), kCfgOptBlockSts | kCfgOptSia);

    // What is no address or no time is refused; the record keeps the value before.
    for (TCustomEdit* edit :
         {static_cast<TCustomEdit*>(page->EditAdr), static_cast<TCustomEdit*>(page->MaskEditVon)}) {
        SCOPED_TRACE(edit->Name());
        page->EditAdr->UserSetText(edit == page->EditAdr ? "10.1.2.256" : "10.1.2.3");
        page->MaskEditVon->UserSetText(edit == page->MaskEditVon ? "24:00" : "23:59");
        dialogs.ExpectBox("");
        EXPECT_FALSE(Store(*page));
    }
    EXPECT_EQ(std::uint32_t(D().ZielSms[0].SperrVon), 1439u);
}

/// A flag on an edit: nothing the kit could bind.
struct TWrongPage : TCfgPage {
    TWrongPage(TComponent* owner, const TPageArgs& args) : TCfgPage(owner, args) {
        kit::Build(*this, AdvGroupBox1, kTable);
    }
    TEdit* EditFlag = nullptr;
    static constexpr kit::TCtl<TWrongPage> kTable[] = {
        {Into<&TWrongPage::EditFlag>, "EditFlag", {8, 8, 40, 21}, fields::Kunde::UseNsl},
    };
};

TEST_F(FieldRows, ARowWhoseControlTheKindCannotBindIsRefusedWhenBuilt) {
    EXPECT_THROW(TWrongPage(&harness.Form(), harness.Args()), std::logic_error);
}

} // namespace
