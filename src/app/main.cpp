// The program's entry: attaches Qt under the control objects and shows the main window.
#include "app/PlaceholderMainForm.h"
#include "vcl/Application.h"
#include "vcl/qt/QtPlatform.h"

int main(int argc, char** argv) {
    vclqt::QtPlatform platform(argc, argv);
    auto* form = new PlaceholderMainForm(nullptr);
    Application->MainForm = form;
    Application->Run();
    delete form;
    return 0;
}
