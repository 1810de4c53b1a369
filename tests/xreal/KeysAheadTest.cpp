// Keys a quick user types while a dialog of Qt's comes up: a file name typed straight after the
// click on Open reaches the open dialog whole, though the dialog had the keys only later.
#include "Steps.h"

#include "ui/main/Main.h"
#include "vcl/StyledControls.h"

#include <QFileDialog>
#include <QLineEdit>

#include <string>

namespace xreal {

namespace {
QLineEdit* NameField() {
    auto* d = qobject_cast<QFileDialog*>(QtDialog());
    return d ? d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
}
std::string NameTyped() {
    QLineEdit* e = NameField();
    return e ? e->text().toStdString() : std::string("(no field)");
}
} // namespace

class KeysAhead : public Steps {};

TEST_F(KeysAhead, ANameTypedStraightAfterTheClickOnOpenReachesTheOpenDialogWhole) {
    StartProgram();
    RunUser([&](User& u) {
        WaitForMainWindow(u);
        u.Click(*form->AdvSmoothButtonOpen);
        u.Type("harbour");
        ASSERT_NE(WaitForQtDialog(u, "the open dialog", "QFileDialog"), 0u);
        ASSERT_TRUE(WaitUntilTheProgramSeesActive(
            u, [] { return static_cast<QWidget*>(QtDialog()); }, "the program sees the dialog active"));
        // A key typed once the dialog has the keys comes after the early ones.
        u.Type("7");
        ASSERT_TRUE(u.WaitFor([] { return NameTyped().ends_with("7"); }, "the last key in the name"));
        EXPECT_EQ(u.Ask([] { return NameTyped(); }), "harbour7");
        u.Key("Escape");
        ExpectBackAtTheMainWindow(u, nullptr);
    });
}

} // namespace xreal
