// The DSL modem dialog: the record after Store, nothing after No on closing, the type and mode
// rules, the clamped numbers and values a damaged file held.
#include "IfaceDialogsFixture.h"

#include "ui/iface/FormDSLModem.h"

namespace {

// The constructor sets the starting record, and a test changes M() further before it calls Open(),
// so the dialog loads those values. The dialog is a member of this class and is therefore
// destroyed before the base fixture it was built on.
class DslModemTest : public ifacetest::IfaceDialogTest {
protected:
    // No modem, encapsulation 1, mode 0 and annex 1 are also the values that a store falls back to
    // when a field holds a number outside its list.
    DslModemTest() {
        TCfgDslModem& m = M();
        m.Typ = 0;
        m.Vci = 0;
        m.Vpi = 0;
        m.AtmEncap = 1;
        m.ModeProtEncap = 0;
        m.Annex = 1;
    }
    // Mark() and ClearCfgModified() run before the dialog is built, so Unchanged() and CfgModified
    // show only what the dialog itself did. The returned reference is good until the next Open()
    // or dlg.reset(), as either destroys the dialog.
    TFormDSLModem& Open() {
        Mark();
        h.Doc().ClearCfgModified();
        dlg = std::make_unique<TFormDSLModem>(&h.Form(), h.Doc(), h.Ctx(), h.Gf());
        dlg->Show();
        return *dlg;
    }
    TCfgDslModem& M() { return h.Doc().CfgData.DslModem; }
    std::unique_ptr<TFormDSLModem> dlg;
};

TEST_F(DslModemTest, StoreWritesTheRecordBytes) {
    TFormDSLModem& d = Open();
    EXPECT_FALSE(d.ButtonStore->Enabled());
    d.CBoxDslTyp->UserSelect(1);
    Type(d.EditVci, "35");
    Type(d.EditVpi, "8");
    d.CBoxAtmEncap->UserSelect(0);
    d.CBoxDslAnnex->UserSelect(2);
    EXPECT_TRUE(d.ButtonStore->Enabled());
    EXPECT_EQ(h.Doc().CfgModified, 1) << "a change marks the configuration at once";
    d.ButtonStore->UserClick();
    EXPECT_FALSE(d.ButtonStore->Enabled());
    // The numbers are 32-bit with the low byte first: the type is at byte 0, Vci 35 at 20, Vpi 8
    // at 24 and the annex 2 at 36. Encapsulation started as 1, so its 0 here proves that the
    // choice was written.
    const unsigned char expected[40] = {1,  0, 0, 0, /* IpAdr and the unused bytes */ 0,
                                        0,  0, 0, 0, 0,
                                        0,  0, 0, 0, 0,
                                        0,  0, 0, 0, 0,
                                        35, 0, 0, 0, 8,
                                        0,  0, 0, 0, 0,
                                        0,  0, 0, 0, 0,
                                        0,  2, 0, 0, 0};
    EXPECT_EQ(std::memcmp(&M(), expected, 40), 0);
    d.ButtonOK->UserClick(); // nothing left to ask
    EXPECT_FALSE(d.Visible());
}

TEST_F(DslModemTest, OnlyTheExternalModemEnablesItsSettings) {
    TFormDSLModem& d = Open();
    EXPECT_FALSE(d.EditVci->Enabled()) << "as opened with no modem";
    EXPECT_FALSE(d.EditVpi->Enabled());
    // Type 2 follows type 1 so that the settings must also go off again, not just start disabled.
    for (int type : {0, 1, 2}) {
        d.CBoxDslTyp->UserSelect(type);
        // The list type is spelled out because edits and combo boxes are different classes, and a
        // plain braced list of them has no common type to deduce.
        for (TWinControl* c : std::initializer_list<TWinControl*>{d.EditVci, d.EditVpi, d.CBoxAtmEncap,
                                                                  d.CBoxDslAnnex, d.CBoxDslModeProtEncap})
            EXPECT_EQ(c->Enabled(), type == 1) << c->Name() << " type " << type;
        EXPECT_EQ(d.CBoxDslAnnex->Items().Count(), 3) << "annex J is always offered";
    }
}

TEST_F(DslModemTest, PppoaLocksTheEncapsulationToVc) {
    TFormDSLModem& d = Open();
    d.CBoxDslTyp->UserSelect(1);
    // Item 0 is chosen first because the record starts with 1, and the forced change to 1 would
    // not show otherwise. Going back to mode 0 unlocks the box but does not bring the earlier 0
    // back.
    d.CBoxAtmEncap->UserSelect(0);
    d.CBoxDslModeProtEncap->UserSelect(1);
    EXPECT_EQ(d.CBoxAtmEncap->ItemIndex(), 1);
    EXPECT_FALSE(d.CBoxAtmEncap->Enabled());
    d.CBoxDslModeProtEncap->UserSelect(0);
    EXPECT_EQ(d.CBoxAtmEncap->ItemIndex(), 1);
    EXPECT_TRUE(d.CBoxAtmEncap->Enabled());
}

TEST_F(DslModemTest, NumbersAreClampedAsTheyAreTyped) {
    struct Case {
        TEdit* TFormDSLModem::*edit;
        const char* typed;
        const char* shown;
    };
    // An emptied field shows 0 and leading zeros go. The eleven-digit entry is too large for 32
    // bits, so it must end at the upper limit and not wrap to some smaller number.
    const Case cases[] = {
        {&TFormDSLModem::EditVpi, "300", "255"}, {&TFormDSLModem::EditVci, "70000", "65535"},
        {&TFormDSLModem::EditVpi, "", "0"},      {&TFormDSLModem::EditVci, "", "0"},
        {&TFormDSLModem::EditVpi, "007", "7"},   {&TFormDSLModem::EditVci, "99999999999", "65535"},
    };
    for (const Case& c : cases) {
        TFormDSLModem& d = Open();
        // The number fields are enabled only for type 1, so it is chosen before anything is typed.
        d.CBoxDslTyp->UserSelect(1);
        Type(d.*c.edit, c.typed);
        EXPECT_EQ((d.*c.edit)->Text(), c.shown) << c.typed;
    }
}

TEST_F(DslModemTest, ClosingAsksAndNoKeepsTheRecordButTheModifiedMark) {
    // Each pair is the answer and whether the dialog then closes; Cancel alone keeps it open.
    const std::pair<int, bool> answers[] = {{rtl::IDNO, true}, {rtl::IDCANCEL, false}, {rtl::IDYES, true}};
    for (const auto& [answer, closes] : answers) {
        TFormDSLModem& d = Open();
        d.CBoxDslTyp->UserSelect(1);
        Type(d.EditVpi, "9");
        dialogs.ExpectBox("Store them?", answer);
        d.ButtonOK->UserClick();
        EXPECT_EQ(!d.Visible(), closes) << answer;
        EXPECT_EQ(Unchanged(), answer != rtl::IDYES) << answer;
        // The mark was set by the first change and No does not take it back, although the record
        // is as before.
        EXPECT_EQ(h.Doc().CfgModified, 1);
        EXPECT_EQ(d.SelectedType(), 1) << "the IP page reads the type, stored or not";
        if (answer == rtl::IDYES) {
            EXPECT_EQ(systest::Word(M().Vpi), 9u);
        }
        // The dialog goes before the record is put back, and Vpi and Typ are the two fields a Yes
        // has written.
        dlg.reset();
        M().Vpi = 0;
        M().Typ = 0;
    }
}

TEST_F(DslModemTest, ValuesOutOfRangeAreShownAsNoItemAndStoredInRange) {
    M().Typ = 7;
    M().AtmEncap = 5;
    M().Annex = 9;
    M().ModeProtEncap = 3;
    M().Vpi = 4000;
    M().Vci = 100000;
    TFormDSLModem& d = Open();
    EXPECT_EQ(d.CBoxDslTyp->ItemIndex(), -1);
    EXPECT_EQ(d.CBoxDslAnnex->ItemIndex(), -1);
    EXPECT_EQ(d.EditVpi->Text(), "255");
    EXPECT_EQ(d.EditVci->Text(), "65535");
    // Nothing was changed by the user, so Store is still off and is enabled by hand. The lists
    // without a selection store their defaults (type 7 becomes 0, annex 9 becomes 1), while the
    // numbers store their limits (4000 becomes 255).
    d.ButtonStore->SetEnabled(true);
    d.ButtonStore->UserClick();
    EXPECT_EQ(systest::Word(M().Typ), 0u);
    EXPECT_EQ(systest::Word(M().AtmEncap), 1u);
    EXPECT_EQ(systest::Word(M().Annex), 1u);
    EXPECT_EQ(systest::Word(M().ModeProtEncap), 0u);
    EXPECT_EQ(systest::Word(M().Vpi), 255u);
    EXPECT_EQ(systest::Word(M().Vci), 65535u);
}

TEST_F(DslModemTest, ReadOnlyShowsOnly) {
    h.Doc().CfgKunde.ViewOnly = 1;
    // With type 1 the settings would normally be enabled, so finding them disabled can only come
    // from ViewOnly.
    M().Typ = 1;
    TFormDSLModem& d = Open();
    for (TWinControl* c :
         std::initializer_list<TWinControl*>{d.CBoxDslTyp, d.EditVci, d.EditVpi, d.CBoxAtmEncap,
                                             d.CBoxDslAnnex, d.CBoxDslModeProtEncap, d.ButtonStore})
        EXPECT_FALSE(c->Enabled()) << c->Name();
    EXPECT_TRUE(d.ButtonOK->Enabled());
    d.ButtonOK->UserClick(); // asks nothing
    EXPECT_TRUE(Unchanged());
}

TEST_F(DslModemTest, ControlTree) {
    M().Typ = 1;
    Open();
    systest::ExpectGolden("FormDSLModem", kit::DumpControlTree(*dlg));
}

} // namespace
