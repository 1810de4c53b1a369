// The IPv4 address entry on the real X server: an address typed with the period key of the
// main keyboard moves from octet to octet, and what is typed there replaces the octet's old
// number; the keypad's period does not move.
#include "Steps.h"

#include "ui/kit/FrameIpAdr.h"
#include "ui/main/Main.h"
#include "vcl/Application.h"
#include "vcl/Edit.h"
#include "vcl/Form.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>

namespace xreal {

namespace {
struct EntryForm {
    EntryForm(TMainForm& main, std::array<std::uint8_t, 4>& addr) : form(new TForm(&main)) {
        form->SetName("FormIpEntry");
        form->SetCaption("Address");
        form->BorderStyle = TFormBorderStyle::bsDialog;
        form->Position = TPosition::poMainFormCenter;
        form->SetBounds(0, 0, 320, 80);
        TFrameIP_Adr::TSpec spec;
        spec.Addr = kit::TFieldAt{addr.data()};
        spec.ErrorText = "no address";
        entry = new TFrameIP_Adr(form, spec, main.PageArgs());
        entry->SetParent(form);
        entry->SetBounds(8, 8, 300, 30);
    }
    std::string Shown() const {
        std::string s;
        for (TEdit* e : entry->EditAdr)
            s += "[" + e->Text() + "]";
        return s;
    }
    TForm* form;
    TFrameIP_Adr* entry;
    std::atomic<bool> ended{false};
};
} // namespace

class IpAdrEntry : public Steps {
protected:
    /// The entry runs modally and the user has clicked into its first octet; the keys go where
    /// the window manager has the focus: the dialog's window as well as the octet within it.
    /// That octet, or nullptr (the failure noted) when the keys do not get there.
    TEdit* OpenOnTheFirstOctet(User& u, EntryForm& f) {
        u.Later([&f] {
            f.form->ShowModal();
            f.ended = true;
        });
        if (!WaitForModal(
                u, [&f] { return Screen->ModalForm() == f.form ? f.form : nullptr; }, "the address entry"))
            return nullptr;
        TEdit* first = u.Ask([&f] { return f.entry->EditAdr[0]; });
        const XWindow window = u.WindowOf(*f.form);
        u.Click(*first);
        if (!u.WaitFor([first] { return HasFocus(*first); }, "the keys on the first octet")) return nullptr;
        if (!u.WaitUntil([&] { return u.FocusWindow() == window; }, "the keys on the dialog")) return nullptr;
        return first;
    }
    /// The entry closed; its modal run ends and the main window is back.
    void CloseTheEntry(User& u, EntryForm& f) {
        u.Ask([&f] {
            f.form->Close();
            return true;
        });
        EXPECT_TRUE(u.WaitUntil([&] { return f.ended.load(); }, "the end of the modal run"));
        ExpectBackAtTheMainWindow(u, nullptr);
    }
    /// The program started, an address entry over 0.0.0.0 running modally with the keys on its
    /// first octet; `body` works it, then the entry is closed.
    void WithTheEntry(const std::function<void(User&, EntryForm&, TEdit& first)>& body) {
        StartProgram();
        std::array<std::uint8_t, 4> addr{0, 0, 0, 0};
        EntryForm f(*form, addr);
        RunUser([&](User& u) {
            WaitForMainWindow(u);
            TEdit* first = OpenOnTheFirstOctet(u, f);
            ASSERT_NE(first, nullptr);
            body(u, f, *first);
            if (HasFatalFailure()) return;
            CloseTheEntry(u, f);
        });
    }
};

TEST_F(IpAdrEntry, ThePeriodKeyMovesToTheNextOctet) {
    WithTheEntry([&](User& u, EntryForm& f, TEdit&) {
        u.Key("End");
        u.Key("BackSpace");
        u.Type("10");
        u.Key("period");
        TEdit* second = u.Ask([&f] { return f.entry->EditAdr[1]; });
        ASSERT_TRUE(u.WaitFor([second] { return HasFocus(*second); }, "the period to the second octet"));
        u.Key("End");
        u.Key("BackSpace");
        u.Type("1");
        u.Key("KP_Decimal");
        u.Type("2");
        EXPECT_TRUE(u.WaitFor([&f] { return f.Shown() == "[10][12][0][0]"; }, "the keypad's period stays"))
            << u.Ask([&f] { return f.Shown(); });
        EXPECT_TRUE(u.Ask([second] { return HasFocus(*second); }));
        u.Key("period");
        TEdit* third = u.Ask([&f] { return f.entry->EditAdr[2]; });
        EXPECT_TRUE(u.WaitFor([third] { return HasFocus(*third); }, "the period to the third octet"));
    });
}

// An address typed in one go over the numbers the entry showed: each period takes the next
// octet whole, so the typed address is the one shown, not digits put before the old ones.
TEST_F(IpAdrEntry, AnAddressTypedOverTheShownOneReplacesEveryOctet) {
    WithTheEntry([&](User& u, EntryForm& f, TEdit& first) {
        u.Key("a", {"Control_L"});
        ASSERT_TRUE(u.WaitFor([&first] { return first.SelLength() == 1; }, "the first octet selected"));
        const char* parts[4] = {"192", "168", "1", "50"};
        for (int i = 0; i < 4; ++i) {
            TEdit* octet = u.Ask([&f, i] { return f.entry->EditAdr[i]; });
            ASSERT_TRUE(u.WaitFor([octet] { return HasFocus(*octet); }, "the keys on the next octet"));
            u.Type(parts[i]);
            ASSERT_TRUE(u.WaitFor([octet, p = std::string(parts[i])] { return octet->Text() == p; },
                                  "the octet typed"))
                << u.Ask([&f] { return f.Shown(); });
            if (i < 3) u.Key("period");
        }
        EXPECT_EQ(u.Ask([&f] { return f.Shown(); }), "[192][168][1][50]");
    });
}

} // namespace xreal
