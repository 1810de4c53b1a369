// The IP network's dialogs on the real X server, driven with the mouse and the keys: a port
// forwarding rule typed, a second one added and both stored; a DHCP reservation stored and a
// half one refused; a VPN tunnel switched on without a server refused and taken back.
#include "Steps.h"

#include "record/CfgData.h"
#include "rtl/Cp1252.h"
#include "ui/ipnet/FrameDHCPServ.h"
#include "ui/ipnet/FrameDHCPServerRecord.h"
#include "ui/ipnet/FramePortForwarding.h"
#include "ui/ipnet/FramePortForwardingRecord.h"
#include "ui/ipnet/FrameWegIpIntVpn.h"
#include "ui/kit/FormNeutral.h"
#include "ui/kit/FrameIpAdr.h"
#include "ui/main/Main.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/MaskEdit.h"
#include "vcl/ScrollBox.h"
#include "vcl/qt/QtPlatform.h"

#include <QApplication>
#include <QMessageBox>

#include <atomic>
#include <memory>

namespace xreal {

namespace {
// Null when no modal form is up or the topmost one is of another type, so a comparison with a
// known dialog also fails once that dialog has closed.
TFormNeutral* HostDialog() {
    return dynamic_cast<TFormNeutral*>(Screen->ModalForm());
}
} // namespace

// OpenDialog and Close belong together and share the flag: the first starts the modal run that
// sets it, the second waits for it and deletes the dialog. The flag has to be false before each
// opening and must live until Close has returned.
class IpNetDialogs : public Steps {
protected:
    /// Shows the page host dialog of `kind` modally as a page's button does.
    TFormNeutral* OpenDialog(User& u, const std::string& kind, std::atomic<bool>& ended) {
        // The kind selects the page that the dialog hosts. The tests below use "0" for the DHCP
        // server, "1" for port forwarding and "2" for the VPN tunnels.
        TFormNeutral* dlg = u.Ask([this, kind] { return new TFormNeutral(form.get(), kind); });
        u.Later([dlg, &ended] {
            dlg->ShowModal();
            ended = true;
        });
        // EXPECT and not ASSERT, because the ASSERT macros need a function that returns void. The
        // pointer is returned even if the wait fails.
        EXPECT_TRUE(WaitForModal(
            u, [] { return HostDialog(); }, "the dialog of kind " + kind));
        return dlg;
    }
    // Does not press anything itself: the caller must already have clicked Store or Back,
    // otherwise the wait runs until its time is up. Deleting comes last because ShowModal still
    // uses the object until the flag is set.
    void Close(User& u, TFormNeutral* dlg, std::atomic<bool>& ended) {
        EXPECT_TRUE(u.WaitUntil([&] { return ended.load(); }, "the dialog closed"));
        u.Ask([dlg] {
            delete dlg;
            return true;
        });
    }
    /// Empties the edit with the keys and types `text` into it.
    void Retype(User& u, TEdit& edit, const std::string& text) {
        u.Click(edit);
        ASSERT_TRUE(u.WaitFor([&edit] { return HasFocus(edit); }, "the focus on " + edit.Name()));
        // Six rounds are enough for an octet of three digits or a port of five. End comes first
        // each time because the click may have put the caret anywhere in the text.
        for (int i = 0; i < 6; ++i) {
            u.Key("End");
            u.Key("BackSpace");
        }
        u.Type(text);
        // The comparison is with the whole text, so it also catches leftovers of the old one, such
        // as "080" where "80" was typed.
        ASSERT_TRUE(u.WaitFor([&edit, text] { return edit.Text() == text; }, text + " typed"));
    }
    // Clicks into every octet separately and so does not depend on the period key moving the
    // focus.
    void TypeAddress(User& u, TFrameIP_Adr& entry, const std::array<const char*, 4>& octets) {
        for (int i = 0; i < 4; ++i)
            Retype(u, *entry.EditAdr[i], octets[static_cast<std::size_t>(i)]);
    }
};

TEST_F(IpNetDialogs, PortForwardingRulesAreTypedAddedAndStored) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        NewConfiguration(u);
        std::atomic<bool> ended{false};
        TFormNeutral* dlg = OpenDialog(u, "1", ended);
        // static_cast does not check the type, so the member read here has to fit the kind passed
        // to OpenDialog. The null check that follows only catches a page that was not created.
        auto* page = u.Ask([dlg] { return static_cast<TFramePortForW*>(dlg->FramePortForW); });
        ASSERT_NE(page, nullptr);
        // The page already shows one row when it opens. That is why a single click on the button
        // for a new port is expected to give two.
        TFramePortFwdRec* row = u.Ask([page] { return page->Rows().front(); });
        Retype(u, *row->EditPort1, "80");
        TypeAddress(u, *row->AddrEntry, {"192", "168", "1", "10"});
        // Nothing has been typed into EditPort2 so far, so its "80" can only have come from the
        // external port. The next step overwrites it with 8080 to show that the two may differ.
        EXPECT_EQ(u.Ask([row] { return row->EditPort2->Text(); }), "80") << "the internal port follows";
        Retype(u, *row->EditPort2, "8080");
        Shot(u, "port-forwarding");
        u.Click(*page->ButtonNewPort);
        ASSERT_TRUE(u.WaitFor([page] { return page->Rows().size() == 2; }, "a second row"));
        Shot(u, "port-forwarding-two-rows");
        u.Click(*dlg->ButtonStore);
        Close(u, dlg, ended);
        // Copies the first two rules out in one go, so the checks below work on a local snapshot.
        // The dialog is already deleted here, and the values come from the document alone.
        const auto rules = u.Ask([this] {
            std::array<TCfgPortForward, 2> r{};
            std::memcpy(r.data(), form->Doc().CfgData.PortForward, sizeof r);
            return r;
        });
        EXPECT_EQ(std::uint32_t{rules[0].Active}, 1u);
        EXPECT_EQ(std::uint32_t{rules[0].ExtPort}, 80u);
        EXPECT_EQ(std::uint32_t{rules[0].IntPort}, 8080u);
        EXPECT_EQ(int{rules[0].IpAdr[3]}, 10);
        // The second row was added but never filled in. Store keeps it all the same, as an active
        // rule with external port 0.
        EXPECT_EQ(std::uint32_t{rules[1].Active}, 1u) << "the added untouched rule";
        EXPECT_EQ(std::uint32_t{rules[1].ExtPort}, 0u);
    });
}

TEST_F(IpNetDialogs, DhcpReservationIsStoredAndAHalfOneRefused) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        NewConfiguration(u);
        std::atomic<bool> ended{false};
        TFormNeutral* dlg = OpenDialog(u, "0", ended);
        auto* page = u.Ask([dlg] { return static_cast<TFrameDhcpS*>(dlg->FrameDhcpS); });
        ASSERT_NE(page, nullptr);
        TFrameDhcpServRec* row = u.Ask([page] { return page->Rows[0]; });
        TypeAddress(u, *row->AddrEntry, {"192", "168", "1", "50"});
        u.Click(*row->EditMacAdr);
        ASSERT_TRUE(u.WaitFor([row] { return HasFocus(*row->EditMacAdr); }, "the focus on the MAC"));
        // The click may land in the middle of the field, so Home brings the caret to the first
        // position. Only the twelve digits are typed; the edit supplies the dashes, turning
        // "001a2b3c4d5e" into "00-1a-2b-3c-4d-5e".
        u.Key("Home");
        u.Type("001a2b3c4d5e");
        ASSERT_TRUE(
            u.WaitFor([row] { return row->EditMacAdr->Text() == "00-1a-2b-3c-4d-5e"; }, "the MAC typed"));
        Shot(u, "dhcp-server");
        u.Click(*dlg->ButtonStore);
        Close(u, dlg, ended);
        EXPECT_EQ(u.Ask([this] {
            return rtl::FromRecordText(form->Doc().CfgData.DhcpServer.Reservierung[0].MacAdr);
        }),
                  "00-1a-2b-3c-4d-5e");
        EXPECT_EQ(u.Ask([this] { return int{form->Doc().CfgData.DhcpServer.Reservierung[0].IpAdr[3]}; }), 50);

        // An address without MAC: the message, the dialog stays, Back takes the typing back.
        ended = false;
        dlg = OpenDialog(u, "0", ended);
        // Page and row are fetched again because the old pointers went with the first dialog. The
        // second row is used, as the first now holds the stored reservation.
        page = u.Ask([dlg] { return static_cast<TFrameDhcpS*>(dlg->FrameDhcpS); });
        row = u.Ask([page] { return page->Rows[1]; });
        TypeAddress(u, *row->AddrEntry, {"192", "168", "1", "51"});
        u.Click(*dlg->ButtonStore);
        WaitForQtDialog(u, "the pairing message", "QMessageBox");
        Shot(u, "dhcp-server-refused");
        AnswerBox(u, QMessageBox::Ok);
        ASSERT_TRUE(u.WaitFor([dlg] { return HostDialog() == dlg && QtDialog() == nullptr; },
                              "the dialog still open"));
        EXPECT_FALSE(ended);
        u.Click(*dlg->ButtonBack);
        Close(u, dlg, ended);
        // The typed 51 never reached the document, where the second reservation still ends in 0,
        // while the first keeps its 50 from the earlier Store.
        EXPECT_EQ(u.Ask([this] { return int{form->Doc().CfgData.DhcpServer.Reservierung[1].IpAdr[3]}; }), 0);
        EXPECT_EQ(u.Ask([this] { return int{form->Doc().CfgData.DhcpServer.Reservierung[0].IpAdr[3]}; }), 50);
    });
}

TEST_F(IpNetDialogs, AVpnTunnelWithoutServerIsRefusedAndBackTakesItBack) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        NewConfiguration(u);
        std::atomic<bool> ended{false};
        TFormNeutral* dlg = OpenDialog(u, "2", ended);
        // VpnPages is a static member, reached through the class and not through the dialog, so it
        // is read only after OpenDialog has created the pages.
        auto* tunnel = u.Ask([] { return static_cast<TFrameWegIPInt_Vpn*>(TFormNeutral::VpnPages[0]); });
        ASSERT_NE(tunnel, nullptr);
        Retype(u, *tunnel->EditIdent, "branch");
        u.Click(*tunnel->CBoxVPNFKT);
        // The keys must not be sent before the list has dropped down, since Down and Return are
        // meant for the open popup. One step down leads from entry 0 to entry 1.
        ASSERT_TRUE(
            u.WaitFor([] { return QApplication::activePopupWidget() != nullptr; }, "the type list open"));
        u.Key("Down");
        u.Key("Return");
        ASSERT_TRUE(u.WaitFor([tunnel] { return tunnel->CBoxVPNFKT->ItemIndex() == 1; }, "a static tunnel"));
        Shot(u, "vpn-tunnels");
        u.Click(*dlg->ButtonStore);
        WaitForQtDialog(u, "the refusal", "QMessageBox");
        Shot(u, "vpn-tunnels-refused");
        // Each check that fails says so in a box of its own.
        for (int box = 0; box < 8 && u.Ask([] { return QtDialog() != nullptr; }); ++box) {
            AnswerBox(u, QMessageBox::Ok);
            u.WaitFor([] { return QtDialog() == nullptr || HostDialog() == nullptr; }, "the box answered",
                      std::chrono::seconds(2));
        }
        ASSERT_TRUE(u.WaitFor([dlg] { return HostDialog() == dlg && QtDialog() == nullptr; },
                              "the dialog still open"));
        // The list shows entry 1 but the document still has type 0: the refused Store wrote
        // nothing of the tunnel's type.
        EXPECT_EQ(u.Ask([this] { return std::uint32_t{form->Doc().CfgData.Vpn[0].Typ}; }), 0u);
        u.Click(*dlg->ButtonBack);
        Close(u, dlg, ended);
        EXPECT_EQ(u.Ask([this] { return rtl::FromRecordText(form->Doc().CfgData.Vpn[0].Ident); }), "");
    });
}

// The eight tunnels scroll under the wheel in the dialog's box, by its own step, also where the
// pointer rests on a tunnel's type list, which keeps its entry while it has not the focus.
TEST_F(IpNetDialogs, TheTunnelsScrollUnderTheWheel) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        NewConfiguration(u);
        std::atomic<bool> ended{false};
        TFormNeutral* dlg = OpenDialog(u, "2", ended);
        auto* tunnel = u.Ask([] { return static_cast<TFrameWegIPInt_Vpn*>(TFormNeutral::VpnPages[0]); });
        // A precondition of the test: if all tunnels fitted into the box there would be nothing to
        // scroll, and the positions below could not be reached.
        ASSERT_TRUE(u.Ask([dlg] { return dlg->ScrollBox->VertScrollBar().IsScrollBarVisible(); }));
        const int type = u.Ask([tunnel] { return tunnel->CBoxVPNFKT->ItemIndex(); });
        u.Click(*tunnel->EditIdent); // the keys elsewhere than on the list
        ASSERT_TRUE(
            u.WaitFor([tunnel] { return HasFocus(*tunnel->EditIdent); }, "the focus on the identity"));
        // Passed on as a function, so the widget is looked up through the platform layer when
        // ClickOn needs it.
        const auto combo = [tunnel] { return vclqt::WidgetOf(*tunnel->CBoxVPNFKT); };
        // X reports the wheel as buttons, 5 for down and 4 for up. Three clicks of ten pixels take
        // the box from 0 to 30, and the single one upwards later brings it back to 20.
        for (int i = 0; i < 3; ++i)
            u.ClickOn(combo, -1, -1, 5);
        ASSERT_TRUE(u.WaitFor([dlg] { return dlg->ScrollBox->VertScrollBar().Position() == 30; },
                              "three steps of ten pixels down"));
        // The position alone would not show this: the list could have taken the wheel as well and
        // moved to another entry while the box scrolled.
        EXPECT_EQ(u.Ask([tunnel] { return tunnel->CBoxVPNFKT->ItemIndex(); }), type)
            << "a list without the focus keeps its entry";
        Shot(u, "vpn-tunnels-scrolled");
        u.ClickOn(combo, -1, -1, 4);
        ASSERT_TRUE(
            u.WaitFor([dlg] { return dlg->ScrollBox->VertScrollBar().Position() == 20; }, "one step up"));
        // Back ends the modal run without storing, and Close relies on that click to see the flag
        // set.
        u.Click(*dlg->ButtonBack);
        Close(u, dlg, ended);
    });
}

} // namespace xreal
