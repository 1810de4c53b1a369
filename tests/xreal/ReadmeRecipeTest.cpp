// The README's recipe for a transfer without a device, done as it is written: its commands run
// as it gives them (the simulated device from this build, on a free port in place of the fixed
// one), its steps clicked and typed with the names and values it gives.
#include "Steps.h"

#include "ui/customer/FrameKunde.h"
#include "ui/kit/PageTable.h"
#include "ui/main/Main.h"
#include "ui/transfer/FormDatTransfer.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/Edit.h"
#include "vcl/MaskEdit.h"
#include "vcl/RichEdit.h"
#include "vcl/StyledControls.h"
#include "vcl/qt/QtPlatform.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QWidget>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace xreal {

namespace {

/// The README's section under this heading, up to the next heading or the end of its text.
std::string Section(const std::string& heading) {
    std::ifstream in(std::string(ORVELL_DATA_DIR) + "/../README.md");
    std::stringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    const std::size_t at = text.find("### " + heading + "\n");
    if (at == std::string::npos) return {};
    // The recipe's text ends where the next subject starts: a heading or the test builds.
    std::size_t end = text.find("\n#", at + 4);
    const std::size_t next = text.find("\nThe tests are built", at);
    if (next < end) end = next;
    return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

/// Its command lines: the indented ones.
std::vector<std::string> Commands(const std::string& section) {
    std::vector<std::string> out;
    std::istringstream lines(section);
    for (std::string l; std::getline(lines, l);)
        if (l.rfind("    ", 0) == 0) out.push_back(l.substr(4));
    return out;
}

/// The value the text names in backquotes right after `before` ("" when it does not).
std::string Named(const std::string& section, const std::string& before) {
    std::smatch m;
    const std::string flat = std::regex_replace(section, std::regex("\\s+"), " ");
    if (!std::regex_search(flat, m, std::regex(before + " `([^`]+)`"))) return {};
    return m[1];
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

/// A command started with its stdout read through a pipe; ended with Ctrl+C's signal.
class Child {
public:
    explicit Child(const std::vector<std::string>& argv) {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        out_ = fds[0];
    }
    ~Child() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) close(out_);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Started() const { return pid_ > 0; }
    /// Its first line of output ("" when it ends or prints nothing within a minute).
    std::string FirstLine() {
        std::string line;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < until) {
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, 200) <= 0) continue;
            char c = 0;
            if (read(out_, &c, 1) != 1) break;
            if (c == '\n') return line;
            line += c;
        }
        return {};
    }
    /// Ctrl+C: true when it ends by itself on the signal.
    bool Interrupt() {
        if (pid_ <= 0) return false;
        kill(pid_, SIGINT);
        int status = 0;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < until) {
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) || (WIFSIGNALED(status) && WTERMSIG(status) == SIGINT);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
};

/// The shown control of the form whose caption (accelerator marks aside) is `caption`.
TControl* ByCaption(const TWinControl& parent, const std::string& caption) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
        TControl* c = parent.Controls(i);
        if (!c->Visible()) continue;
        std::string shown = c->Caption();
        std::erase(shown, '&');
        if (shown == caption) return c;
        if (c->IsWinControl())
            if (TControl* inner = ByCaption(static_cast<const TWinControl&>(*c), caption)) return inner;
    }
    return nullptr;
}

} // namespace

class ReadmeRecipe : public Steps {
protected:
    /// Clicks the control with the caption the README names; fails when there is none.
    void ClickNamed(User& u, const TWinControl& where, const std::string& caption) {
        TControl* c = u.Ask([&] { return ByCaption(where, caption); });
        ASSERT_NE(c, nullptr) << "nothing shows \"" << caption << "\"";
        u.Click(*c);
    }
    /// Clicks a radio button of the README's name on its circle until it is checked (the
    /// first click may only bring a new window forward).
    void ChooseNamed(User& u, const TWinControl& where, const std::string& caption) {
        auto* r = dynamic_cast<TRadioButton*>(u.Ask([&] { return ByCaption(where, caption); }));
        ASSERT_NE(r, nullptr) << "no choice \"" << caption << "\"";
        for (int i = 0; i < 3 && !u.Ask([r] { return r->Checked(); }); ++i) {
            const QPoint at = u.Ask([r] {
                QWidget* w = vclqt::WidgetOf(*r);
                return w->mapToGlobal(QPoint(7, w->height() / 2));
            });
            u.ClickAt(at.x(), at.y());
            u.WaitFor([r] { return r->Checked(); }, caption + " chosen", std::chrono::seconds(2));
        }
        ASSERT_TRUE(u.Ask([r] { return r->Checked(); })) << caption;
    }
    /// Clicks into the field and types `text` there.
    void TypeIn(User& u, TControl* field, const std::string& text, const char* what) {
        u.Click(*field);
        ASSERT_TRUE(u.WaitFor([field] { return HasFocus(*field); }, what));
        u.Type(text);
    }
    /// Waits until the dialog's info box shows `part`, answering no box on the way.
    bool InfoShows(User& u, TFormDatTransfer* d, const std::string& part, const std::string& what) {
        return u.WaitFor([d, part] { return d->RichEditVerbInfos->Lines().Text().find(part) != std::string::npos; },
                         what, std::chrono::seconds(90));
    }
};

TEST_F(ReadmeRecipe, ATransferWithoutADeviceWorksAsWritten) {
    const std::string recipe = Section("Trying a transfer without a device");
    ASSERT_FALSE(recipe.empty()) << "the README has no such section";
    const std::vector<std::string> commands = Commands(recipe);
    ASSERT_EQ(commands.size(), 2u);
    // The build command makes the simulated device this build has made.
    const std::vector<std::string> build = Words(commands[0]);
    ASSERT_FALSE(build.empty());
    EXPECT_EQ(build.back(), "orvell_simdevice");
    const std::vector<std::string> device = Words(commands[1]);
    ASSERT_GE(device.size(), 3u);
    const std::filesystem::path simPath = ORVELL_SIMDEVICE;
    const std::filesystem::path readmePath = device[0];
    EXPECT_EQ(*readmePath.begin(), "build-test");
    EXPECT_EQ(readmePath.lexically_relative(*readmePath.begin()).string(),
              simPath.lexically_relative(ORVELL_BINARY_DIR).string());

    const std::string customer = Named(recipe, "type");
    const std::string address = Named(recipe, "address");
    const std::string port = Named(recipe, "port");
    const std::string user = Named(recipe, "user");
    const std::string password = Named(recipe, "password");
    for (const std::string* v : {&customer, &address, &port, &user, &password})
        ASSERT_FALSE(v->empty()) << "a value the recipe does not name";
    // The names of what is clicked, as the recipe gives them.
    const std::string flat = std::regex_replace(recipe, std::regex("\\s+"), " ");
    // The start's helpdesk run is left as WaitForMainWindow leaves it: the dialog's Close, the
    // view's Leave helpdesk.
    for (const char* step : {"Close in the start's transfer dialog and Leave helpdesk in its view",
                             "make a configuration and save it: New, OK,", "In the program: Data transfer,",
                             "the way TCP/IP", "the action Send configuration", "the action Receive configuration"})
        EXPECT_NE(flat.find(step), std::string::npos) << step;

    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        // New, OK, the customer name, Save and Save in the file dialog.
        ClickNamed(u, *form, "New");
        ASSERT_TRUE(WaitForModal(
            u, [] { return Screen->ModalForm(); }, "the new-customer dialog"));
        ClickNamed(u, *u.Ask([] { return Screen->ModalForm(); }), "OK");
        ASSERT_TRUE(u.WaitFor([] { return Screen->ModalForm() == nullptr; }, "the new-customer dialog closed"));
        auto customerPage = [this] {
            auto* page = dynamic_cast<TFrame_Kunde*>(form->PageFrame[static_cast<int>(TPageSlot::Kunde)]);
            return page != nullptr && page->EditKndName->Showing() ? page->EditKndName : nullptr;
        };
        Shot(u, "readme-new");
        ASSERT_TRUE(u.WaitFor([&] { return customerPage() != nullptr; }, "the customer page of the new configuration"));
        TEdit* name = u.Ask(customerPage);
        TypeIn(u, name, customer, "the customer name");
        // The title shows the name as typed, before the save.
        EXPECT_TRUE(u.WaitFor([&] { return form->Caption().find(customer) != std::string::npos; },
                              "the typed name in the title"));
        ClickNamed(u, *form, "Save");
        ASSERT_NE(WaitForQtDialog(u, "the file dialog", "QFileDialog"), 0u);
        ClickDialogButton(u, "Save");
        ASSERT_TRUE(u.WaitFor([] { return QtDialog() == nullptr; }, "the file dialog closed"));
        // Where the README says the file is.
        const std::string dataHome = std::getenv("XDG_DATA_HOME");
        std::string configFile = device.back();
        ASSERT_EQ(configFile.rfind("~/.local/share/", 0), 0u);
        configFile = dataHome + configFile.substr(std::string("~/.local/share").size());
        ASSERT_TRUE(u.WaitFor([&] { return std::filesystem::exists(configFile); }, "the saved file " + configFile));

        // The simulated device as written, on a free port.
        std::vector<std::string> argv = device;
        argv[0] = simPath.string();
        argv.back() = configFile;
        bool portGiven = false;
        for (std::size_t i = 0; i + 1 < argv.size(); ++i)
            if (argv[i] == "--tcp" && argv[i + 1] == port) {
                argv[i + 1] = "0";
                portGiven = true;
            }
        EXPECT_TRUE(portGiven) << "the device's port is the one the program is given";
        Child sim(argv);
        ASSERT_TRUE(sim.Started());
        const std::string listens = sim.FirstLine();
        ASSERT_EQ(listens.rfind(address + ":", 0), 0u) << "the device prints \"" << listens << "\"";
        const std::string freePort = listens.substr(address.size() + 1);

        // Data transfer, TCP/IP, the address and port, Send configuration, user, password, Start.
        ClickNamed(u, *form, "Data transfer");
        ASSERT_TRUE(
            u.WaitFor([this] { return form->FormDatTransfer != nullptr && Shows(*form->FormDatTransfer); },
                      "the transfer dialog"));
        TFormDatTransfer* d = u.Ask([this] { return form->FormDatTransfer; });
        ChooseNamed(u, *d, "TCP/IP");
        TypeIn(u, d->EditRufNr, address, "the address field");
        TypeIn(u, d->EditIp5, freePort, "the port field");
        ChooseNamed(u, *d, "Send configuration");
        ASSERT_TRUE(u.Ask([d] { return d->EditUser->Enabled(); })) << "the send asks for a user";
        TypeIn(u, d->EditUser, user, "the user field");
        TypeIn(u, d->EditPassw, password, "the password field");
        Shot(u, "readme-send");
        ClickNamed(u, *d, "Start");
        const std::string accepted = u.Ask([this] { return form->Ctx().Text("CfgDatenFkt", "MsgKonfigOK"); });
        EXPECT_NE(flat.find("\"" + accepted + "\""), std::string::npos) << "the README quotes " << accepted;
        ASSERT_TRUE(InfoShows(u, d, accepted, "the device accepted the configuration"));
        Shot(u, "readme-accepted");
        ASSERT_TRUE(u.WaitFor([d] { return d->ResetDone != 0 && d->ButtonDatTransOK->Enabled(); },
                              "the send's end"));
        Shot(u, "readme-sent");

        // Receive configuration, the password again, Start: the program offers to save it.
        ChooseNamed(u, *d, "Receive configuration");
        TypeIn(u, d->EditPassw, password, "the password field");
        ClickNamed(u, *d, "Start");
        ASSERT_NE(WaitForQtDialog(u, "the received configuration's file dialog", "QFileDialog"), 0u);
        Shot(u, "readme-received");
        ClickDialogButton(u, "Cancel");
        ASSERT_TRUE(u.WaitFor([] { return QtDialog() == nullptr; }, "the file dialog closed"));
        EXPECT_TRUE(u.Ask([this] { return form->Caption().find("Trial") != std::string::npos; }));

        // Ctrl+C ends the device.
        EXPECT_TRUE(sim.Interrupt());
    });
}

} // namespace xreal
