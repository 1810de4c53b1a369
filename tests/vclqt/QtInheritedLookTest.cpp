// Fonts and colours: a widget shows its own control's font and colours whether Qt hands them
// down from the parent widget or the widget holds them itself, also after the parent's change.
// A container made together with its children shows them once they are in it.
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/Panel.h"
#include "vcl/qt/QtPlatform.h"

#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Compares the fonts and palettes of real Qt widgets with what their controls say, while the panel
// and the form above them change. LooksAsItsControl judges one control, with this function turning
// a TColor, red in its lowest byte, into Qt's colour; the fixture runs it over a panel and the
// three controls in it after each step. Two further tests fill a container before it gets its
// parent, then check which widgets exist, how often they paint and what the window's backing store
// holds. The last one looks at the palette of disabled controls.
QColor Rgb(TColor color) {
    const std::uint32_t rgb = ColorToRGB(color);
    return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>((rgb >> 16) & 0xFF));
}

/// Whether the widget shows the control's font, text colour and colour where the control is
/// enabled (the disabled group keeps the platform's greyed look). The colour of an edit or a
/// combo box is its field's.
::testing::AssertionResult LooksAsItsControl(const TControl& control) {
    // A control that has no widget yet fails here with its name, before anything is read from the
    // widget.
    const QWidget* w = vclqt::WidgetOf(control);
    if (!w) return ::testing::AssertionFailure() << control.Name() << " has no widget";
    const TFont& f = control.Font();
    const QFont font = w->font();
    // The sizes are compared in points. Qt reports -1 for a font whose size was set in pixels, so
    // such a font fails here too.
    if (font.family().toStdString() != f.Name || font.pointSize() != f.Size || font.bold() != f.Bold ||
        font.italic() != f.Italic || font.underline() != f.Underline)
        return ::testing::AssertionFailure() << control.Name() << " shows " << font.toString().toStdString();
    // Qt fills the field of an edit or a combo box with the Base role and the ground of other
    // widgets with Window, so the role to compare depends on the kind of control.
    const bool field = dynamic_cast<const TEdit*>(&control) || dynamic_cast<const TComboBox*>(&control);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        const QPalette& pal = w->palette();
        if (pal.color(g, QPalette::Text) != Rgb(f.Color) ||
            pal.color(g, QPalette::WindowText) != Rgb(f.Color))
            return ::testing::AssertionFailure() << control.Name() << " text colour in group " << g;
        if (pal.color(g, field ? QPalette::Base : QPalette::Window) != Rgb(control.Color()))
            return ::testing::AssertionFailure() << control.Name() << " colour in group " << g;
    }
    return ::testing::AssertionSuccess();
}

// The panel sits on the form and the other three controls on the panel, so a change to the panel
// reaches them as their parent's change. All four exist before the form is shown.
class QtInheritedLookTest : public ::testing::Test {
protected:
    QtInheritedLookTest() {
        form->SetBounds(0, 0, 400, 300);
        panel = Add<TPanel>(form.get(), "Panel");
        edit = Add<TEdit>(panel, "Edit");
        combo = Add<TComboBox>(panel, "Combo");
        check = Add<TCheckBox>(panel, "Check");
        form->Show();
        QApplication::processEvents();
    }
    // The form owns the control whatever its parent is, and the name is there for the failure
    // messages. The top grows by 25 with each control in the parent, so rows of 21 pixels do not
    // overlap.
    template <class T> T* Add(TWinControl* parent, const char* name) {
        auto* c = new T(form.get());
        c->SetName(name);
        c->SetParent(parent);
        c->SetBounds(10, 10 + 25 * parent->ControlCount(), 120, 21);
        return c;
    }
    // The same four checks run after many changes, so the step tells in the message which change
    // broke the look. The casts give the list one common element type, which the loop needs.
    void ExpectAllLookAsTheirControls(const std::string& step) {
        for (const TControl* c : {static_cast<const TControl*>(panel), static_cast<const TControl*>(edit),
                                  static_cast<const TControl*>(combo), static_cast<const TControl*>(check)})
            EXPECT_TRUE(LooksAsItsControl(*c)) << step;
    }
    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TPanel* panel = nullptr;
    TEdit* edit = nullptr;
    TComboBox* combo = nullptr;
    TCheckBox* check = nullptr;
};

TEST_F(QtInheritedLookTest, EveryWidgetKeepsItsControlsFontAndColoursThroughTheParentsChanges) {
    ExpectAllLookAsTheirControls("as made");
    // Controls of the default colours hold no palette of their own: the style then draws
    // their frames once for all of them.
    for (const TControl* c : {static_cast<const TControl*>(edit), static_cast<const TControl*>(combo),
                              static_cast<const TControl*>(check)})
        EXPECT_TRUE(vclqt::WidgetOf(*c)->palette().isCopyOf(QApplication::palette())) << c->Name();

    // A copy, so the edits to it reach the panel only with SetFont.
    TFont bold = panel->Font();
    bold.Bold = true;
    bold.Color = clRed;
    panel->SetFont(bold);
    panel->SetColor(clYellow);
    ExpectAllLookAsTheirControls("the panel bold, red and yellow");

    // From here the edit holds this font itself, although nothing looks different yet. The
    // difference comes out when the panel goes back to plain and the edit has to stay bold and
    // red.
    edit->SetFont(bold); // now the same as the panel's
    ExpectAllLookAsTheirControls("the edit as the panel");

    TFont plain = bold;
    plain.Bold = false;
    plain.Color = clWindowText;
    panel->SetFont(plain);
    panel->SetColor(clBtnFace);
    ExpectAllLookAsTheirControls("the panel plain again");
    EXPECT_TRUE(vclqt::WidgetOf(*edit)->font().bold()) << "the edit's own font stays bold";

    TFont large = plain;
    large.Size = 12;
    // The combo box and the form get the same font, with the panel between them that was given one
    // of its own. The combo box must not take over the look of its direct parent.
    combo->SetFont(large);
    form->SetFont(large);
    ExpectAllLookAsTheirControls("the combo box and the form larger");

    // Made while the form is on the screen, so its widget has to come up with the right look
    // without any later change of font or colour.
    auto* late = Add<TEdit>(panel, "Late");
    EXPECT_TRUE(LooksAsItsControl(*late)) << "a control added later";
}

TEST_F(QtInheritedLookTest, AContainerMadeWithItsChildrenShowsThem) {
    auto* box = new TPanel(form.get());
    box->SetBounds(150, 10, 200, 200);
    auto* shown = new TEdit(form.get());
    shown->SetParent(box);
    auto* hidden = new TEdit(form.get());
    hidden->SetParent(box);
    hidden->SetVisible(false);
    auto* hiddenBox = new TPanel(form.get());
    hiddenBox->SetParent(box);
    hiddenBox->SetVisible(false);
    auto* inHiddenBox = new TCheckBox(form.get());
    inHiddenBox->SetParent(hiddenBox);

    box->SetParent(form.get()); // every shown control's widget is made here
    EXPECT_TRUE(vclqt::WidgetOf(*box)->isVisible());
    EXPECT_TRUE(vclqt::WidgetOf(*shown)->isVisible());
    EXPECT_EQ(vclqt::WidgetOf(*hidden), nullptr) << "a hidden control waits to be shown";
    EXPECT_EQ(vclqt::WidgetOf(*hiddenBox), nullptr);
    EXPECT_EQ(vclqt::WidgetOf(*inHiddenBox), nullptr) << "a hidden panel's children wait for it";

    // Showing the panel also brings up the check box in it, which was never hidden itself and only
    // waited for its parent.
    hiddenBox->SetVisible(true);
    ASSERT_NE(vclqt::WidgetOf(*inHiddenBox), nullptr);
    EXPECT_TRUE(vclqt::WidgetOf(*hiddenBox)->isVisible());
    EXPECT_TRUE(vclqt::WidgetOf(*inHiddenBox)->isVisible());
    hidden->SetVisible(true);
    ASSERT_NE(vclqt::WidgetOf(*hidden), nullptr);
    EXPECT_TRUE(vclqt::WidgetOf(*hidden)->isVisible());
}

/// Counts the paints of a widget.
class PaintCount : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        // False passes the event on to the widget, so counting does not keep it from painting.
        return false;
    }
};

TEST_F(QtInheritedLookTest, TheWidgetsOfAContainerMadeWithThemReachTheScreen) {
    // Three panels one inside the other, the innermost yellow, plus a check box and a combo box.
    // None of them is on the form until box gets its parent further down.
    auto* box = new TPanel(form.get());
    box->SetBounds(150, 10, 200, 200);
    auto* inner = new TPanel(form.get());
    inner->SetParent(box);
    inner->SetBounds(20, 20, 100, 100);
    auto* innermost = new TPanel(form.get());
    innermost->SetParent(inner);
    innermost->SetBounds(10, 10, 50, 50);
    innermost->SetColor(clYellow);
    // Widgets that are not opaque, inside an opaque panel and inside the container.
    auto* inInner = new TCheckBox(form.get());
    inInner->SetParent(inner);
    inInner->SetBounds(10, 70, 80, 17);
    auto* inBox = new TComboBox(form.get());
    inBox->SetParent(box);
    inBox->SetBounds(20, 150, 100, 21);
    box->SetParent(form.get());

    // The filters go in before the event loop runs again, so that the first paint of each widget
    // is counted.
    PaintCount count, checkPaints, comboPaints;
    QWidget* w = vclqt::WidgetOf(*innermost);
    w->installEventFilter(&count);
    vclqt::WidgetOf(*inInner)->installEventFilter(&checkPaints);
    vclqt::WidgetOf(*inBox)->installEventFilter(&comboPaints);
    // Waits until all three widgets have painted, in whatever order. qWaitFor keeps the event loop
    // running meanwhile and returns false when its time is up.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return count.paints > 0 && checkPaints.paints > 0 && comboPaints.paints > 0; }));
    // One more round, so that a second paint still in the queue would show in the counts below.
    QApplication::processEvents();
    // What the window holds to show, not a fresh rendering of it.
    auto* shown = dynamic_cast<QImage*>(w->window()->backingStore()->paintDevice());
    // The cast holds only where the platform's backing store paints into a QImage; any other paint
    // device ends the test here.
    ASSERT_NE(shown, nullptr);
    // (25, 25) is the middle of the 50 by 50 innermost panel. mapTo gives logical pixels and the
    // image holds device pixels, hence the ratio: at a ratio of 2 the point's coordinates double.
    const QPoint at = w->mapTo(w->window(), QPoint(25, 25)) * shown->devicePixelRatio();
    EXPECT_EQ(shown->pixelColor(at), QColor(Qt::yellow));
    EXPECT_EQ(count.paints, 1) << "painted once";
    EXPECT_EQ(checkPaints.paints, 1);
    EXPECT_EQ(comboPaints.paints, 1);
}

TEST_F(QtInheritedLookTest, ADisabledControlShowsGreyedWhateverItsColours) {
    TFont red = edit->Font();
    red.Color = clRed;
    edit->SetFont(red);
    edit->SetEnabled(false);
    check->SetEnabled(false);
    const QPalette& pal = vclqt::WidgetOf(*edit)->palette();
    // The red of the font stays in the Active group even now. Only the Disabled group, which Qt
    // draws a disabled widget with, has the application's colour.
    EXPECT_EQ(pal.color(QPalette::Active, QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(pal.color(QPalette::Disabled, QPalette::Text),
              QApplication::palette().color(QPalette::Disabled, QPalette::Text));
    EXPECT_EQ(vclqt::WidgetOf(*check)->palette().color(QPalette::Disabled, QPalette::WindowText),
              QApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
    // Gives the comparisons above their meaning: if the platform's disabled text were plain black,
    // they could hold with nothing greyed.
    EXPECT_NE(QApplication::palette().color(QPalette::Disabled, QPalette::WindowText), QColor(Qt::black));
}

} // namespace
