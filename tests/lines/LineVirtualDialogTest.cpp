// The virtual-line dialog, opened from a row's "+" on the line page of a module whose lines
// report through virtual lines: the one-row page it hosts stores the virtual line's name,
// area and routing; Cancel keeps the record; an arming virtual line whose area another
// arming or blocking line holds is refused with the area put back; and the stored virtual
// line survives an image save and open.
#include "LinePageFixture.h"

#include "cfgimage/Dynaspeicherfkt.h"
#include "core/ProgramContext.h"
#include "rtl/Cp1252.h"
#include "support/ProcessTemp.h"
#include "ui/lines/FormVirtLi.h"
#include "ui/lines/FrameLiSecFkt.h"
#include "ui/lines/LinieSecFktRows.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Label.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {

using kittest::LinePage;
using kittest::LinieP;

class LineVirtualDialog : public LinePage {
protected:
    LineVirtualDialog() {
        D().SchnittstAllg.LiBuendel = 1;
        K().OptLiFkt = 1;
        K().OptBereich = 1;
    }
    ~LineVirtualDialog() override { Application->OnModalBegin = nullptr; }
    /// Row `row`'s "+" for virtual line `v`: `act` works the dialog while it is open.
    void Edit(LinieP& page, int row, int v, std::function<void(TFormVirtuelleLi&)> act) {
        opened = 0;
        Application->OnModalBegin = [this, act](TCustomForm& f) {
            auto* dlg = dynamic_cast<TFormVirtuelleLi*>(&f);
            ASSERT_NE(dlg, nullptr);
            ++opened;
            caption = dlg->Caption();
            ASSERT_NE(dlg->Page(), nullptr) << "the page is made when the dialog shows";
            act(*dlg);
            if (f.ModalResult() == mrNone) f.SetModalResult(mrCancel);
        };
        page.CBoxVritLi[row]->UserSelect(v);
        page.ButtonVirtCfg[row]->UserClick();
    }
    std::string Text(const char* key) { return harness.Ctx().Text("Linie", key); }
    int opened = 0;
    std::string caption;
};

TEST_F(LineVirtualDialog, SaveStoresTheVirtualLineAndEveryRowListsItsName) {
    LinieP& page = Open();
    Edit(page, 1, 3, [&](TFormVirtuelleLi& dlg) {
        LinieP& one = *dlg.Page();
        EXPECT_EQ(dlg.VirtLine, 3);
        EXPECT_EQ(one.NodeKind(), 34);
        EXPECT_EQ(one.FirstLine(), 2) << "virtual line 3 is record 2";
        EXPECT_EQ(one.EditLiTxt[0]->Text(), "Virt. line3");
        EXPECT_EQ(dlg.ButtonSpeichern->Caption(), Text("LiVirtButSp"));
        EXPECT_EQ(dlg.ButtonAbbrechen->Caption(), Text("LiVirtButAbb"));
        one.EditLiTxt[0]->UserSetText("Gate");
        one.CBoxBereich[0]->UserSelect(6);
        EXPECT_FALSE(one.CBoxLiFkt[0]->Visible()) << "a virtual line has no function of its own";
        // Its first message: a type and a centre.
        one.CBoxTyp[0]->UserSelect(1);
        one.CBoxNSLL[0][0]->UserSelect(1);
        dlg.ButtonSpeichern->UserClick();
        EXPECT_EQ(dlg.ModalResult(), mrOk);
    });
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(caption, Text("FormNameLiVirt"));
    EXPECT_EQ(rtl::FromRecordText(D().VirtLinie[2].Txt), "Gate");
    EXPECT_EQ(std::uint32_t{D().VirtLinie[2].Bereich}, 6u);
    EXPECT_FALSE(harness.Gf().IsLinieNslEmpty(2));
    EXPECT_EQ(page.CBoxVritLi[1]->Text(), "3:Gate") << "the row keeps its choice, now with the name";
    EXPECT_EQ(page.CBoxVritLi[0]->Items()[3], "3:Gate");
    EXPECT_EQ(harness.Doc().StoreError, 0);

    // The stored virtual line comes back from an image save and open (on a device kind that
    // takes virtual lines).
    K().DevKind = 4;
    const std::string file = testing_support::ProcessTempFile("virtline.img");
    ASSERT_EQ(Dyna_Speicher_Fkt::WriteCfgImage(harness.Doc(), harness.Ctx(), 0, file).Value, 1);
    TCfgDocument back;
    back.CfgData.Geraet.DevTyp = D().Geraet.DevTyp;
    const TImageResult read = Dyna_Speicher_Fkt(back, harness.Ctx()).ReadCfgFile(file, 0);
    ASSERT_EQ(read.Value, 1) << read.MsgKey;
    EXPECT_EQ(kittest::Bytes(&back.CfgData.VirtLinie[2], 0, sizeof(TCfgVirtLinie)),
              kittest::Bytes(&D().VirtLinie[2], 0, sizeof(TCfgVirtLinie)));
    EXPECT_EQ(std::uint32_t{back.CfgData.LinieNsl[2].Ziel[0]}, std::uint32_t{D().LinieNsl[2].Ziel[0]});
    EXPECT_NE(std::uint32_t{D().LinieNsl[2].Ziel[0]}, 0u);
}

TEST_F(LineVirtualDialog, CancelAndAnEmptyChoiceChangeNothing) {
    LinieP& page = Open();
    auto before = std::make_unique<TCfgData>();
    std::memcpy(static_cast<void*>(before.get()), &D(), sizeof(TCfgData));
    Edit(page, 0, 0, [](TFormVirtuelleLi&) {});
    EXPECT_EQ(opened, 0) << "a row without a virtual line opens nothing";
    Edit(page, 0, 4, [](TFormVirtuelleLi& dlg) {
        dlg.Page()->EditLiTxt[0]->UserSetText("Not kept");
        dlg.ButtonAbbrechen->UserClick();
        EXPECT_EQ(dlg.Page(), nullptr) << "Cancel deletes the page";
    });
    EXPECT_EQ(opened, 1);
    // Choosing the virtual line in the row is the page's own change; the dialog stored nothing.
    EXPECT_EQ(rtl::FromRecordText(D().VirtLinie[3].Txt), rtl::FromRecordText(before->VirtLinie[3].Txt));
    EXPECT_EQ(std::memcmp(&D().VirtLinie, &before->VirtLinie, sizeof D().VirtLinie), 0);
    EXPECT_EQ(std::memcmp(&D().Linie[3], &before->Linie[3], sizeof(TCfgLinie)), 0);
}

// Virtual line 2 arms (as stored); another line arms through virtual line 5 in area 7.
TEST_F(LineVirtualDialog, AnArmingVirtualLineMayNotShareAnAreaWithAnother) {
    D().Linie[1].LiFkt = 2;
    D().VirtLinie[1].Bereich = 3;
    const int other = First(2) + 4;
    D().Linie[other].LiFkt = 4;
    D().Linie[other].VirtLiNr = 5;
    D().VirtLinie[4].Bereich = 7;
    struct Case {
        const char* what;
        int area;
        bool refused;
    };
    const Case cases[] = {{"the other line's area", 7, true}, {"a free area", 8, false}};
    LinieP& page = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.refused) dialogs.ExpectBox(Text("MsgNurEineBlSuJeBereich"));
        Edit(page, 2, 2, [&](TFormVirtuelleLi& dlg) {
            EXPECT_EQ(dlg.AreaPos, 3);
            dlg.Page()->CBoxBereich[0]->UserSelect(c.area);
            dlg.ButtonSpeichern->UserClick();
            EXPECT_EQ(dlg.ModalResult(), c.refused ? mrNone : mrOk) << "a refusal keeps the dialog open";
            EXPECT_EQ(dlg.Page()->CBoxBereich[0]->ItemIndex(), c.refused ? 3 : c.area);
        });
        EXPECT_TRUE(dialogs.AllUsed());
        EXPECT_EQ(std::uint32_t{D().VirtLinie[1].Bereich},
                  c.refused ? 3u : static_cast<std::uint32_t>(c.area));
    }
}

} // namespace

namespace {

// The dialog's one-row page keeps sub-pages of its own: the main page's security sub-pages
// live on through the dialog's page being made and deleted, and are used afterwards (the
// sanitizer sees any use of a deleted one).
TEST_F(LineVirtualDialog, TheMainPagesSubPagesOutliveTheDialogsPage) {
    D().Linie[First(1)].LiFkt = 1;
    LinieP& page = Open();
    auto& rows = *static_cast<TLinieSecFktRows*>(page.SubPages());
    TFrame_SecFkt* before = rows.Frame(0);
    ASSERT_NE(before, nullptr);
    for (int i = 0; i < 2; ++i)
        Edit(page, 1, 2, [&](TFormVirtuelleLi& dlg) {
            EXPECT_NE(dlg.Page()->SubPages(), page.SubPages());
            dlg.ButtonAbbrechen->UserClick();
        });
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(rows.Frame(0), before);
    page.CBoxVritLi[1]->UserSelect(0); // virtual line 2 reports nothing yet
    // The module page of a bundling configuration shows no tabs: the sub-page is set directly.
    before->EditFreigabe->SetText("33");
    page.LoadStore(1);
    EXPECT_EQ(+D().Linie[First(1)].Freigabe, 33u);
    page.LoadStore(0);
    EXPECT_EQ(rows.Frame(0)->EditFreigabe->Text(), "33");
}

} // namespace
