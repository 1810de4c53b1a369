// The dial program found by its window on a real X server: a dial program this program did not
// start is closed through its window when a dial-up transfer starts; then the transfer starts
// its own, shown as the settings say, which the end of the connection closes through its window
// again. Without a window manager nothing lists the windows, and the program says so.
#include "Steps.h"

#include "link/EngineHarness.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "rtl/Process.h"
#include "ui/main/Main.h"
#include "ui/transfer/FormDatTransfer.h"
#include "vcl/Button.h"
#include "vcl/StyledControls.h"
#include "vcl/CheckBox.h"
#include "vcl/DesktopWindows.h"
#include "vcl/Edit.h"
#include "vcl/MaskEdit.h"
#include "vcl/qt/QtPlatform.h"

#include <QMessageBox>
#include <QWidget>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

namespace xreal {
namespace {

/// A loopback port nothing listens on just now.
std::uint16_t FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    std::uint16_t port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(fd);
    return port;
}

/// The listed window of that process whose title begins so, 0 when there is none.
std::uint64_t WindowOf(int pid, const std::string& title) {
    for (const TDesktopWindow& w : DesktopWindows().List())
        if (w.pid == pid && w.title.rfind(title, 0) == 0) return w.id;
    return 0;
}

} // namespace

class DialProgramWindow : public Steps {
protected:
    /// Clicks into the field and types `text` over what it held.
    template <class Field> static void Over(User& u, Field& field, const std::string& text) {
        u.Click(field);
        ASSERT_TRUE(u.WaitFor([&field] { return HasFocus(field); }, "the keys in " + field.Name()));
        u.Key("End");
        for (std::size_t n = u.Ask([&field] { return field.Text().size(); }); n > 0; --n)
            u.Key("BackSpace");
        u.Type(text);
    }
    /// The transfer dialog with a send over ISDN typed and started with mouse and keys.
    void StartDialTransfer(User& u, TFormDatTransfer* d) {
        auto choose = [&](TRadioButton* r, const char* what) { ASSERT_TRUE(ChooseRadio(u, *r)) << what; };
        choose(d->RadioButtonISDNISDN, "the ISDN way");
        choose(d->RadioButtonSenden, "the send action");
        Over(u, *d->EditRufNr, "0301234567");
        if (u.Ask([d] { return d->EditUser->Enabled() && d->EditUser->Visible(); })) Retype(u, *d->EditUser, "tech");
        Over(u, *d->EditPassw, "1234");
        u.Click(*d->ButtonDatTransOK);
    }
    /// Until the connection has ended; boxes on the way are answered with OK.
    void WaitForTheEnd(User& u, TFormDatTransfer* d) {
        ASSERT_TRUE(u.WaitUntil(
            [&] {
                if (u.Ask([] { return QtDialog() != nullptr; })) AnswerBox(u, QMessageBox::Ok);
                return u.Ask([d] { return d->ResetDone != 0 && d->ButtonDatTransOK->Enabled() && d->CfgClass == nullptr; });
            },
            "the end of the connection", std::chrono::seconds(120)));
    }
    std::string Log() const {
        std::string text;
        rtl::ReadFileBytes(rtl::ToFsPath(form->Ctx().UserPath + "OrvellExtHlpDsk.log"), text);
        return text;
    }
};

TEST_F(DialProgramWindow, AForeignOneIsClosedByItsWindowAndTheOwnOneShowsAndIsClosedAfterTheCall) {
    StartProgram();
    const std::uint16_t cmdPort = FreePort(), dataPort = FreePort();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        if (!u.HasWindowManager()) {
            // Nothing lists the windows: the reason is what the log gets.
            EXPECT_NE(u.Ask([] { return DesktopWindows().Unavailable(); }), "");
            return;
        }
        NewConfiguration(u);
        const std::vector<std::uint8_t> image = enginetest::ImageWithSum(2000, 3);
        TControl* button = u.Ask([&]() -> TControl* {
            form->Ctx().TraceLevel = 9;
            const std::string exe = form->Ctx().UserPath + "Rudo/WinRudo.exe";
            rtl::ForceDirectories(rtl::ToFsPath(form->Ctx().UserPath + "Rudo"));
            rtl::WriteFileAtomic(rtl::ToFsPath(exe), std::string("#!/bin/sh\nexec ") + ORVELL_SIMDIAL +
                                                         " --cmd-port " + std::to_string(cmdPort) +
                                                         " --data-port " + std::to_string(dataPort) + "\n");
            std::filesystem::permissions(rtl::ToFsPath(exe), std::filesystem::perms::owner_all);
            rtl::TIniFile ini(form->SettingsFileName());
            ini.WriteStrings("Rudo", {{"RudoHost", "127.0.0.1"},
                                      {"CmdPort", std::to_string(cmdPort)},
                                      {"DataPort", std::to_string(dataPort)},
                                      {"ServerPort", "0"},
                                      {"AutoStart", "1"},
                                      {"PausePSTN", "0"},
                                      {"Visi", "1"}});
            std::strcpy(form->Doc().CfgData.Kopf.CfgName, "Test");
            form->CfgImageWriter = [&](int, const std::string&) {
                return rtl::WriteFileAtomic(rtl::ToFsPath(form->Ctx().UserPath + "Konfig.bin"), image);
            };
            return form->AdvSmoothButtonDatTrans;
        });
        // The transfer dialog from the main window's button; the new configuration is not saved.
        u.Click(*button);
        AnswerBox(u, QMessageBox::No);
        ASSERT_TRUE(u.WaitFor([&] { return form->FormDatTransfer != nullptr && Shows(*form->FormDatTransfer); },
                              "the transfer dialog"));
        TFormDatTransfer* d = u.Ask([this] { return form->FormDatTransfer; });

        // A dial program that another hand started, with its window.
        const int foreign = static_cast<int>(rtl::StartProgram(
            ORVELL_SIMDIAL, {"--cmd-port", "0", "--data-port", "0", "--title", "QEV RUDO started elsewhere"}, "",
            {"ORVELL_DIAL_WINDOW=shown"}));
        ASSERT_GT(foreign, 0);
        ASSERT_TRUE(u.WaitFor([&] { return WindowOf(foreign, "QEV RUDO") != 0; }, "the other dial program's window"));
        Shot(u, "dial-program-elsewhere");
        StartDialTransfer(u, d);
        EXPECT_TRUE(u.WaitUntil([&] { return !rtl::IsProcessRunning(foreign); }, "the other dial program closed"));
        EXPECT_NE(Log().find("WM_CLOSE an Rudo senden"), std::string::npos);
        WaitForTheEnd(u, d);
        EXPECT_EQ(u.Ask([this] { return form->DialProgramPid; }), 0) << "none started in its place";

        // The next start finds none and starts the program's own, with its window shown.
        StartDialTransfer(u, d);
        const int own = [&] {
            int pid = 0;
            u.WaitFor(
                [&] {
                    pid = form->DialProgramPid;
                    return pid > 0 && WindowOf(pid, "QEV RUDO") != 0;
                },
                "the program's own dial program with its window");
            return pid;
        }();
        ASSERT_GT(own, 0);
        Shot(u, "dial-program-own");
        WaitForTheEnd(u, d);
        // The end of the connection closed it through its window.
        EXPECT_TRUE(u.WaitFor([&] { return !rtl::IsProcessRunning(own); }, "the own dial program closed"));
        EXPECT_EQ(u.Ask([this] { return form->DialProgramStarted; }), 0);
        u.Click(*d->ButtonDatTransAbb);
        EXPECT_TRUE(u.WaitFor([&] { return !Shows(*d); }, "the dialog closed"));
    });
}

} // namespace xreal
