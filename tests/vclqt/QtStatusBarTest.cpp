// Status bars: a label per panel at its width, and the simple text in place of the panels.
#include "vcl/Form.h"
#include "vcl/StatusBar.h"
#include "vcl/qt/QtPlatform.h"

#include <QApplication>
#include <QLabel>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(QtStatusBarTest, PanelsShowAsLabelsAndSimpleTextReplacesThem) {
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBounds(0, 0, 400, 200);
    auto* bar = new TStatusBar(form.get());
    bar->SetParent(form.get());
    TStatusPanel* port = bar->Panels().Add();
    port->SetText("COM3");
    port->SetWidth(90);
    bar->Panels().Add()->SetText("Ready");
    form->Show();
    QApplication::processEvents();

    auto* qbar = dynamic_cast<QStatusBar*>(vclqt::WidgetOf(*bar));
    ASSERT_NE(qbar, nullptr);
    EXPECT_EQ(qbar->geometry(), QRect(0, 200 - bar->Height(), 400, bar->Height()));
    const QList<QLabel*> labels = qbar->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(labels[0]->text().toStdString(), "COM3");
    EXPECT_EQ(labels[0]->width(), 90);
    EXPECT_EQ(labels[1]->text().toStdString(), "Ready");
    EXPECT_GT(labels[1]->width(), 90) << "the last panel takes the rest";

    port->SetText("COM4");
    EXPECT_EQ(qbar->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)[0]->text().toStdString(),
              "COM4");
    // A panel's new width and a panel added later reach the labels, which stay in order.
    port->SetWidth(120);
    bar->Panels().Add()->SetText("Online");
    QApplication::processEvents();
    const QList<QLabel*> three = qbar->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(three.size(), 3);
    EXPECT_EQ(three[0]->text().toStdString(), "COM4");
    EXPECT_EQ(three[0]->width(), 120);
    EXPECT_EQ(three[1]->text().toStdString(), "Ready");
    EXPECT_EQ(three[2]->text().toStdString(), "Online");

    bar->SetSimpleText("Reading the device...");
    bar->SetSimplePanel(true);
    QApplication::processEvents();
    EXPECT_EQ(qbar->currentMessage().toStdString(), "Reading the device...");
    bar->SetSimplePanel(false);
    EXPECT_TRUE(qbar->currentMessage().isEmpty());
}

} // namespace
