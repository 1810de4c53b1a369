// The form styler's style reaches the window as a style sheet; style 0 is the platform's look.
#include "vcl/Form.h"
#include "vcl/StyledControls.h"
#include "vcl/qt/QtPeer.h"
#include "vcl/qt/QtPlatform.h"

#include <QApplication>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Follows one form through a change of style: no sheet at first, the sheet of style 1 after
// SetStyle(1), and none again for an unknown number. The checks read the sheet from the form's own
// widget right after each call, with no events processed between, so the styler has to apply it at
// once.
TEST(QtStylesTest, FormStylerStyleSetsTheWindowsStyleSheet) {
    auto form = std::make_unique<TForm>(nullptr);
    auto* styler = new TAdvFormStyler(form.get());
    auto* button = new TAdvGlowButton(form.get());
    button->SetParent(form.get());
    form->Show();
    QApplication::processEvents();
    QWidget* window = vclqt::WidgetOf(*form);
    EXPECT_TRUE(window->styleSheet().isEmpty());
    styler->SetStyle(1);
    EXPECT_EQ(window->styleSheet(), vclqt::StyleSheetFor(1));
    EXPECT_FALSE(window->styleSheet().isEmpty());
    styler->SetStyle(99);
    EXPECT_TRUE(window->styleSheet().isEmpty()) << "an unknown style falls back to the platform's look";
    EXPECT_EQ(vclqt::WidgetClassOf(*button), "QPushButton") << "a styled button is a picture button";
}

} // namespace
