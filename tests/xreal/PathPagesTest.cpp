// The transmission path pages on the real X server: the PPP destination picker of a
// remote-access row chosen with the mouse and the keys, the line parameters opened from the
// PSTN page, the provider query started from the GSM page, the UMTS page's warning and the
// external unit's dialog.
#include "Steps.h"

#include "core/Globalfkt.h"
#include "record/CfgData.h"
#include "rtl/Cp1252.h"
#include "rtl/Timer.h"
#include "ui/core/FormErrorMsgTxt.h"
#include "ui/iface/FormLtgPara.h"
#include "ui/kit/CfgPage.h"
#include "ui/kit/FormNeutral.h"
#include "ui/main/Main.h"
#include "ui/paths/FrameFernzugaAllg.h"
#include "ui/paths/FrameFernzugaRec.h"
#include "ui/paths/FramePPPRemote.h"
#include "ui/paths/FrameWegMobile.h"
#include "ui/paths/FrameWegPSTN.h"
#include "ui/transfer/FormDatTransfer.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/qt/QtPlatform.h"

#include <QApplication>
#include <QWidget>

#include <atomic>

namespace xreal {

// Each test opens one page on a freshly built configuration, works it with real clicks and keys,
// and then compares the record in form->Doc().CfgData, or the dialog that came up, with what was
// entered. OpenPage writes the device type and the test's own values into the record before the
// tree is built and hands back the open page. ClickBox and ChooseWithKeys then act on its
// controls, waiting for the program to show a change before more input follows. Values are read
// and forms looked up through u.Ask, while a dialog that blocks until it closes is started through
// u.Later.
class PathPages : public Steps {
protected:
    /// A new configuration of the device type, its tree built again, the page of the node open.
    template <class Page>
    Page* OpenPage(User& u, std::uint32_t devTyp, int node, std::uint32_t variant = 0,
                   const std::function<void(TCfgData&)>& set = {}) {
        // The order matters: the new configuration comes first, then the device type and variant,
        // then the test's own values through set, and only then BuildTreeView, so that the tree is
        // built from all of them.
        NewConfiguration(u);
        u.Ask([&] {
            form->Doc().CfgData.Geraet.DevTyp = devTyp;
            form->Doc().CfgData.Geraet.DevSubTyp = variant;
            if (set) set(form->Doc().CfgData);
            form->GlobalFkt->BuildTreeView();
            return 0;
        });
        // The node is given as an index but chosen by its text, which is looked up after the tree
        // has been built.
        ChooseNode(u, u.Ask([this, node] { return form->Ctx().TreeNodeText[node]; }));
        // The cast gives null when a page of another class is open. The check is an EXPECT because
        // gtest's ASSERT macros cannot be used in a function that returns a value; callers
        // therefore test the returned pointer themselves.
        Page* page = u.Ask([this] { return dynamic_cast<Page*>(form->OpenPage()); });
        EXPECT_NE(page, nullptr) << u.Ask([this] {
            return form->OpenPage() != nullptr ? std::string(form->OpenPage()->ClassName())
                                               : std::string("none");
        });
        return page;
    }
    /// Clicks a check box on its box; true when it then shows the other state.
    static bool ClickBox(User& u, const TCheckBox& box) {
        // The state before the click is the reference, so a ticked box must become clear and a
        // clear one ticked; callers need not know where it started.
        const bool before = u.Ask([&box] { return box.Checked(); });
        ClickIndicator(u, box);
        return u.WaitFor([&box, before] { return box.Checked() != before; }, "the click on " + box.Name());
    }
    /// Chooses entry `steps` below the current one of a drop-down list with the keys.
    static void ChooseWithKeys(User& u, TComboBox& combo, int steps) {
        // If the list does not show, ASSERT_TRUE returns from this function only and the caller
        // goes on, so callers follow up with a wait of their own for what the choice should bring
        // about.
        u.Click(combo);
        // The keys go to the list only once it shows; before, they would move the tree.
        ASSERT_TRUE(u.WaitFor(
            [] {
                return QApplication::activePopupWidget() != nullptr &&
                       QApplication::activePopupWidget()->isVisible();
            },
            "the list of " + combo.Name()));
        u.SettleWindowManager();
        // The steps count from the current entry: with entry 0 current and steps 1, one Down and
        // Return choose entry 1.
        for (int i = 0; i < steps; ++i)
            u.Key("Down");
        u.Key("Return");
    }
};

TEST_F(PathPages, TheIsdnRowsPickAnIncomingPppDestination) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        // Destination 2 is the one filled in here. The list position and the record index differ:
        // the picker shows it as entry 1, and the row must store it as PppZiel 2.
        auto* page = OpenPage<TFrame_FernzugaAllg>(u, 2, 22, 4, [](TCfgData& d) {
            rtl::ToRecordText(d.PppZiel[2].Name, "Dial-in");
            d.PppZiel[2].VbDir = 1;
            d.SchnittstPort[3].Aktiv = 1;
            d.SchnittstPort[3].Funktion = 8;
        });
        ASSERT_NE(page, nullptr);
        // Column 1 of the first row is checked against WegISDN.Fernzugang[1] at the end.
        TFrame_FernzugaRec* row = u.Ask([page] { return page->Rows[0][1]; });
        ASSERT_NE(row->Picker, nullptr);
        ChooseWithKeys(u, *row->Picker->CoBoxZiel, 1);
        ASSERT_TRUE(
            u.WaitFor([row] { return row->Picker->CoBoxZiel->ItemIndex() == 1; }, "the destination chosen"));
        EXPECT_FALSE(u.Ask([row] { return row->ChBoxGma->Enabled(); })) << "no panel over PPP";
        Shot(u, "remote-access-picker");
        ASSERT_TRUE(TypeInto(u, *row->EditNr, "0301"));
        // Another node is chosen before the record is read, as the row's entries are expected
        // there once the page has been left.
        ChooseNode(u, u.Ask([this] { return form->Ctx().TreeNodeText[1]; }));
        EXPECT_EQ(u.Ask([this] { return std::uint32_t{form->Doc().CfgData.WegISDN.Fernzugang[1].PppZiel}; }),
                  2u);
        EXPECT_EQ(u.Ask([this] { return std::uint32_t{form->Doc().CfgData.WegISDN.Fernzugang[1].Ppp}; }), 1u);
    });
}

TEST_F(PathPages, ThePstnPageOpensTheLineParameters) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        // The defaults are set before Aktiv, so they cannot overwrite the 1 written here.
        auto* page = OpenPage<TFrame_WegPSTN>(u, 6, 8, 0, [this](TCfgData& d) {
            form->GlobalFkt->SetWegPSTNDefaults();
            d.WegPSTN.Aktiv = 1;
        });
        ASSERT_NE(page, nullptr);
        Shot(u, "pstn-page");
        // ClickBox accepts a change in either direction, so the 0 expected for HTon below also
        // depends on the box starting out ticked with the defaults.
        ASSERT_TRUE(ClickBox(u, *page->ChBoxHTon));
        u.Click(*page->ButtonLtgPara);
        ASSERT_TRUE(WaitForModal(
            u, [] { return dynamic_cast<TFormLtgPara*>(Screen->ModalForm()); }, "the line parameters"));
        // Read while the dialog is still open, so the value cannot come from anything done when it
        // closes.
        EXPECT_EQ(u.Ask([this] { return std::uint32_t{form->Doc().CfgData.WegPSTN.HTon}; }), 0u)
            << "the page stored before the dialog opened";
        Shot(u, "pstn-line-parameters");
        u.Click(*u.Ask([] { return dynamic_cast<TFormLtgPara*>(Screen->ModalForm())->ButtonAbb; }));
        ExpectBackAtTheMainWindow(u, nullptr);
    });
}

TEST_F(PathPages, TheGsmPageStartsTheProviderQuery) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        // The GSM node of the ISDN and GSM device (a GSM device's tree begins with "GSM").
        auto* page = OpenPage<TFrame_WegGSM>(u, 1, 2, 0, [](TCfgData& d) {
            d.WegGSM.Aktiv = 1;
            d.WegGSM.OpMode = 1;
        });
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(TypeInto(u, *page->EditPin, "1234"));
        Shot(u, "gsm-page");
        u.Click(*page->ButtonFixProv);
        // The null test comes first because Shows needs an existing form. Once the dialog has been
        // seen, the later steps use the pointer without that test and so rely on the form
        // outliving its closing.
        ASSERT_TRUE(
            u.WaitFor([this] { return form->FormDatTransfer != nullptr && Shows(*form->FormDatTransfer); },
                      "the transfer dialog"));
        // That the dialog shows does not tell what it was started for; StartMode does, and this
        // button has to give 19.
        EXPECT_EQ(u.Ask([this] { return form->FormDatTransfer->StartMode; }), 19);
        Shot(u, "gsm-provider-query");
        u.Click(*u.Ask([this] { return form->FormDatTransfer->ButtonDatTransAbb; }));
        ASSERT_TRUE(u.WaitFor([this] { return !Shows(*form->FormDatTransfer); }, "the dialog closed"));
        ASSERT_TRUE(u.WaitFor([this] { return Usable(*form); }, "the main window usable again"));
    });
}

TEST_F(PathPages, TheUmtsPagesWarningAndTheExternalUnitsDialog) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        auto* page = OpenPage<TFrame_WegUMTS>(u, 12, 12, 0, [](TCfgData& d) { d.WegUMTS.Aktiv = 1; });
        ASSERT_NE(page, nullptr);
        ChooseWithKeys(u, *page->CBoxWayAct, 1);
        // The modal form is looked up again on each call, and the result is null while none or one
        // of another class is open.
        const auto info = [] { return dynamic_cast<TFormErrorMsgTxt*>(Screen->ModalForm()); };
        ASSERT_TRUE(WaitForModal(
            u, [&] { return info(); }, "the radio access warning"));
        Shot(u, "umts-warning");
        EXPECT_FALSE(u.Ask([&] { return info()->Button1->Enabled(); })) << "locked for a while";
        // The interval is shortened only after the button was seen locked; done earlier, the lock
        // could end before that check. The comma expression gives u.Ask a value to return.
        u.Ask([&] { return info()->TimerSperre->SetInterval(20), 0; });
        ASSERT_TRUE(u.WaitFor([&] { return info()->Button1->Enabled(); }, "the close button unlocked"));
        u.Click(*u.Ask([&] { return info()->Button1; }));
        ExpectBackAtTheMainWindow(u, nullptr);

        // The external unit of an IP device, in its dialog.
        u.Ask([this] {
            form->Doc().CfgData.Geraet.DevTyp = 9;
            return 0;
        });
        // Set only while the dialog below exists: ShowModal returns when it closes, and the
        // pointer is cleared before the form is destroyed. Null therefore means not yet open or
        // already closed, and the form must not be touched then.
        std::atomic<TFormNeutral*> dlg{nullptr};
        u.Later([this, &dlg] {
            TFormNeutral d(form.get(), "ZOQ");
            dlg = &d;
            d.ShowModal();
            dlg = nullptr;
        });
        ASSERT_TRUE(WaitForModal(
            u, [&]() -> TCustomForm* { return dlg.load(); }, "the external unit"));
        // The dialog holds the same frame class as the UMTS page, so its fields are reached the
        // same way.
        auto* unit = u.Ask([&] { return dynamic_cast<TFrame_WegUMTS*>(dlg.load()->FrameZoq); });
        ASSERT_NE(unit, nullptr);
        ASSERT_TRUE(TypeInto(u, *unit->EditPin, "4321"));
        ASSERT_TRUE(TypeInto(u, *unit->EditOpCode, "26201"));
        ASSERT_TRUE(TypeInto(u, *unit->EditTxtApn, "unit.example"));
        Shot(u, "external-unit");
        u.Click(*u.Ask([&] { return dlg.load()->ButtonStore; }));
        // The record is read only after ShowModal has returned. The typed text "26201" must arrive
        // as the number 26201, in ExtUnit and not in the page's own WegUMTS record.
        ASSERT_TRUE(u.WaitFor([&] { return dlg.load() == nullptr; }, "the dialog closed by Store"));
        EXPECT_EQ(u.Ask([this] { return std::uint32_t{form->Doc().CfgData.ExtUnit.OpCode}; }), 26201u);
        EXPECT_EQ(u.Ask([this] { return std::string(form->Doc().CfgData.ExtUnit.Apn); }), "unit.example");
    });
}

} // namespace xreal
