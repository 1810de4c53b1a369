// A form with the container controls, rendered to a PNG to be looked at: a menu bar, a page
// control with three tabs, a group box, a panel, a status bar with panels and an image.
#include "vcl/BitBtn.h"
#include "vcl/CheckBox.h"
#include "vcl/Edit.h"
#include "vcl/Form.h"
#include "vcl/GroupBox.h"
#include "vcl/Image.h"
#include "vcl/ImageList.h"
#include "vcl/Label.h"
#include "vcl/Menus.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/StatusBar.h"
#include "vcl/qt/QtPlatform.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Nests container controls on one form, renders it to a PNG, then changes the style index and
// renders it again to a second file. The checks cover the first picture's size and that the two
// pictures differ; the rest is for the eye. LedStrip paints four 16-pixel cells with a gray,
// green, red and yellow circle, and the image list hands them out by index to the image controls.
// A control's parent decides where it appears and what its coordinates are relative to, whatever
// its owner is.
TPicture LedStrip() {
    QImage image(64, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colours[] = {Qt::gray, Qt::green, Qt::red, Qt::yellow};
    for (int i = 0; i < 4; ++i) {
        p.setBrush(colours[i]);
        p.setPen(Qt::black);
        // Each circle is 12 wide with 2 pixels free on both sides of its cell: the last one starts
        // at 16 * 3 + 2 = 50 and ends at 62 of 64.
        p.drawEllipse(16 * i + 2, 2, 12, 12);
    }
    // The painter must be finished with the image before it is encoded below.
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    TPicture picture;
    picture.LoadFromData({bytes.begin(), bytes.end()});
    return picture;
}

TEST(QtContainersRender, FormWithContainerControlsRendersToPng) {
    auto form = std::make_unique<TForm>(nullptr);
    form->SetCaption("Containers");
    form->SetBounds(0, 0, 560, 400);

    auto* menu = new TMainMenu(form.get());
    // Each top entry gets one sub-item, so that it is a real menu and not a plain command in the
    // bar.
    for (const char* caption : {"&File", "&Device", "&View", "&Help"}) {
        auto* item = new TMenuItem(form.get());
        item->SetCaption(caption);
        menu->Items()->Add(item);
        auto* sub = new TMenuItem(form.get());
        sub->SetCaption("&Open...");
        item->Add(sub);
    }
    form->Menu = menu;

    auto* top = new TPanel(form.get());
    top->SetParent(form.get());
    // Alignment takes position and width from the form, so only the height is set.
    top->SetAlign(TAlign::alTop);
    top->SetHeight(36);
    top->SetCaption("Device: AX-400 (firmware 2.3)");
    top->SetAlignment(TAlignment::taLeftJustify);
    top->SetBevelInner(TBevelCut::bvLowered);

    auto* bar = new TStatusBar(form.get());
    bar->SetParent(form.get());
    // std::pair deduces const char* for the texts, whatever their length, so the three pairs have
    // one type and can stand in one braced list.
    for (auto [text, width] : {std::pair{"COM1", 80}, std::pair{"Connected", 120}, std::pair{"Ready", 100}}) {
        TStatusPanel* panel = bar->Panels().Add();
        panel->SetText(text);
        panel->SetWidth(width);
    }

    auto* pc = new TPageControl(form.get());
    pc->SetParent(form.get());
    // Top 44 is the panel's height of 36 plus a gap of 8.
    pc->SetBounds(8, 44, 360, 320);
    TTabSheet* sheets[3];
    for (int i = 0; i < 3; ++i) {
        sheets[i] = new TTabSheet(form.get());
        sheets[i]->SetCaption(i == 0 ? "&General" : i == 1 ? "&Inputs" : "&Outputs");
        // A sheet joins the tabs through its page control, not through SetParent as the other
        // controls do.
        sheets[i]->SetPageControl(pc);
    }
    auto* box = new TGroupBox(form.get());
    box->SetParent(sheets[0]);
    box->SetBounds(8, 8, 330, 120);
    box->SetCaption("&Connection");
    auto* label = new TLabel(form.get());
    label->SetParent(box);
    label->SetBounds(10, 26, 60, 16);
    label->SetCaption("Port:");
    auto* edit = new TEdit(form.get());
    edit->SetParent(box);
    edit->SetBounds(80, 22, 120, 22);
    edit->SetText("COM1");
    auto* check = new TCheckBox(form.get());
    check->SetParent(box);
    check->SetBounds(10, 56, 200, 20);
    check->SetCaption("Dial automatically");
    check->SetChecked(true);
    auto* ok = new TBitBtn(sheets[0]);
    ok->SetParent(sheets[0]);
    ok->SetBounds(8, 140, 90, 28);
    ok->SetKind(TBitBtnKind::bkOK);

    auto* leds = new TImageList(form.get());
    leds->Add(LedStrip());
    auto* side = new TPanel(form.get());
    side->SetParent(form.get());
    // Left 376 is 8 + 360 plus a gap of 8, and the right edge at 376 + 176 = 552 leaves the same 8
    // within the form's 560.
    side->SetBounds(376, 44, 176, 320);
    side->SetBevelOuter(TBevelCut::bvLowered);
    side->SetColor(clWhite);
    auto* image = new TImage(form.get());
    image->SetParent(side);
    image->SetBounds(8, 8, 160, 120);
    // Stretch, proportional and center act together: the square 16 by 16 picture can grow to 120
    // by 120 at most, limited by the height, which leaves 20 pixels on either side.
    image->SetStretch(true);
    image->SetProportional(true);
    image->SetCenter(true);
    leds->GetBitmap(1, image);
    for (int i = 0; i < 4; ++i) {
        auto* led = new TImage(form.get());
        led->SetParent(side);
        // The small images keep the cell size of 16, so they show the circles unscaled; they start
        // at 16, 52, 88 and 124.
        led->SetBounds(16 + 36 * i, 150, 16, 16);
        leds->GetBitmap(i, led);
    }

    const char* dir = std::getenv("ORVELL_RENDER_DIR");
    const std::string path = std::string(dir ? dir : ::testing::TempDir().c_str()) + "/containers.png";
    ASSERT_TRUE(vclqt::RenderToPng(*form, path));
    QImage rendered(QString::fromStdString(path));
    ASSERT_FALSE(rendered.isNull());
    EXPECT_EQ(rendered.width(), form->ClientWidth());
    EXPECT_GT(rendered.height(), form->ClientHeight()) << "the menu bar comes on top of the client area";
    EXPECT_LT(rendered.height(), form->Height()) << "the caption and borders are the window manager's";

    // The same form in the first styler look.
    form->SetStyleIndex(1);
    // A name of its own keeps the first picture on disk, so both looks can be compared by eye.
    const std::string styled =
        std::string(dir ? dir : ::testing::TempDir().c_str()) + "/containers-style1.png";
    ASSERT_TRUE(vclqt::RenderToPng(*form, styled));
    EXPECT_NE(QImage(QString::fromStdString(styled)), rendered);
}

} // namespace
