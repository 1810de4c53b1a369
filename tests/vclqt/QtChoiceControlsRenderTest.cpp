// A form with the choice controls, rendered to a PNG to be looked at: two combo boxes, a list
// box with several entries selected, a tree with node pictures, a radio group in two columns
// and a string grid with headings.
#include "vcl/ComboBox.h"
#include "vcl/Form.h"
#include "vcl/ImageList.h"
#include "vcl/ListBox.h"
#include "vcl/RadioGroup.h"
#include "vcl/StringGrid.h"
#include "vcl/TreeView.h"
#include "vcl/qt/QtPlatform.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Fills one form with choice controls in telling states and writes it to a PNG. Only the success
// of the rendering and the picture's size are checked; the look is left to a person. Squares
// paints a strip of two 16-pixel cells, dark yellow and dark green, and passes it as PNG bytes to
// a TPicture for the tree's image list. Place creates, parents and positions each control, and the
// test then sets entries before selections.
TPicture Squares() {
    QImage image(32, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.fillRect(2, 2, 12, 12, Qt::darkYellow);
    p.fillRect(18, 2, 12, 12, Qt::darkGreen);
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    TPicture picture;
    picture.LoadFromData({bytes.begin(), bytes.end()});
    return picture;
}

// The form is both owner and parent, so the returned pointer is only for setting the control up
// and must not be deleted by the caller.
template <class T> T* Place(TForm& form, int left, int top, int width, int height) {
    auto* c = new T(&form);
    c->SetParent(&form);
    c->SetBounds(left, top, width, height);
    return c;
}

TEST(QtChoiceControlsRender, FormWithTheChoiceControlsRendersToPng) {
    auto form = std::make_unique<TForm>(nullptr);
    form->SetCaption("Choice controls");
    form->SetBounds(0, 0, 620, 400);

    auto* list = Place<TComboBox>(*form, 10, 10, 180, 22);
    list->SetStyle(TComboBoxStyle::csDropDownList);
    list->Items().Assign(std::vector<std::string>{"ISDN", "GSM", "Analog"});
    list->SetItemIndex(1);
    auto* edit = Place<TComboBox>(*form, 200, 10, 180, 22);
    edit->Items().Assign(std::vector<std::string>{"COM1", "COM2"});
    edit->SetText("Freier Text");

    auto* box = Place<TListBox>(*form, 10, 44, 180, 120);
    box->Items().Assign(std::vector<std::string>{"Bewegung", "Rauch", "Glasbruch", "Sabotage", "Überfall"});
    // Comes before the two selections below, since a single-selection list could not hold both
    // "Rauch" (1) and "Sabotage" (3).
    box->SetMultiSelect(true);
    box->SetSelected(1, true);
    box->SetSelected(3, true);

    auto* images = new TImageList(form.get());
    images->Add(Squares());
    auto* tree = Place<TTreeView>(*form, 200, 44, 180, 160);
    tree->SetImages(images);
    // One line is one node and the leading tabs give its depth, so "Leitung 1" lies two levels
    // below "Anlage".
    tree->LoadFromText("Anlage\n\tZentrale\n\t\tLeitung 1\n\tMelder\nSystem\n\tInfo");
    for (int i = 0; i < tree->Items().Count(); ++i)
        tree->Items().Item(i)->SetSelectedIndex(1);
    tree->FullExpand();
    // Counted from zero through the text, node 2 is "Leitung 1", which is visible only because the
    // tree was expanded.
    tree->SetSelected(tree->Items().Item(2));

    auto* group = Place<TRadioGroup>(*form, 390, 10, 220, 110);
    group->SetCaption("Wählverfahren");
    group->SetColumns(2);
    group->Items().Assign(std::vector<std::string>{"ISDN", "GSM", "Analog", "IP", "Funk"});
    group->SetItemIndex(3);

    auto* grid = Place<TStringGrid>(*form, 10, 214, 600, 170);
    grid->SetColCount(4);
    grid->SetColWidth(0, 40);
    grid->SetColWidth(1, 200);
    const char* heads[] = {"Nr", "Name", "Typ", "Zustand"};
    for (int c = 0; c < 4; ++c)
        grid->SetCell(c, 0, heads[c]);
    for (int r = 1; r < 5; ++r) {
        grid->SetCell(0, r, std::to_string(r));
        grid->SetCell(1, r, "Melder " + std::to_string(r));
        grid->SetCell(2, r, r % 2 ? "Rauch" : "Bewegung");
        grid->SetCell(3, r, "ok");
    }
    grid->SetRow(2);

    const char* dir = std::getenv("ORVELL_RENDER_DIR");
    // The string copies the directory within this statement, while the temporary that TempDir
    // returns is still alive.
    const std::string path = std::string(dir ? dir : ::testing::TempDir().c_str()) + "/choice-controls.png";
    ASSERT_TRUE(vclqt::RenderToPng(*form, path));
    const QImage rendered(QString::fromStdString(path));
    // The form's size is the window's outer size: a sizeable window's caption (19) and
    // borders (4) come off it.
    EXPECT_EQ(rendered.width(), 620 - 8);
    // Top and bottom borders take 4 each, so 400 - 19 - 8 leaves 373; the width loses only the two
    // side borders and comes to 612.
    EXPECT_EQ(rendered.height(), 400 - 19 - 8);
}

} // namespace
