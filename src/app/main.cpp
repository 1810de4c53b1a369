// The program's entry: attaches Qt under the control objects, hands the command line to the
// main form and runs the message loop until the exit routine ends it.
#include "ui/main/Main.h"
#include "app/ProgramPages.h"
#include "app/QtAnsagePlayer.h"
#include "rtl/Dialogs.h"
#include "rtl/EventLoop.h"
#include "rtl/Timer.h"
#include "vcl/Application.h"
#include "vcl/qt/QtPlatform.h"

#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    vclqt::QtPlatform platform(argc, argv);
    TMainFormStart start;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) start.CommandLine += ' ';
        start.CommandLine += argv[i];
    }
    RegisterProgramPages();
    // The announcement player; a failure after playing started is told once the signal is done.
    QtAnsagePlayer player;
    player.SetOnError([](const std::string& why) {
        rtl::EventLoop::Get().Post([why] {
            const std::string text = MainForm != nullptr ? MainForm->Ctx().Text("MainFile", "MsgNoPlayer")
                                                         : std::string("The announcement cannot be played");
            Application->MessageBox(text + " (" + why + ")", Application->Title,
                                    rtl::MB_OK | rtl::MB_ICONINFORMATION);
        });
    });
    ansage::SetPlayer(&player);
    Application->Title = "Orvell JQIII";
    auto* form = new TMainForm(nullptr, start);
    int code = 0;
    if (!form->Exited) {
        Application->MainForm = form;
        // The start-up benchmark times the way to the shown and painted main window.
        const char* quit = std::getenv("ORVELL_QUIT_WHEN_SHOWN");
        if (quit && *quit == '1') {
            // Only the way to the window counts. The helpdesk view the start opens half a second
            // later never comes first at full speed, but does under a profiler that slows the
            // start fifty times; its timer waits, and the counts are those of the start alone.
            if (form->TimerAutoHlpDsk != nullptr) form->TimerAutoHlpDsk->SetEnabled(false);
            vclqt::TerminateWhenShown(*form);
        }
        Application->Run();
    }
    code = form->ExitCode;
    delete form;
    ansage::SetPlayer(nullptr);
    return code;
}
