// The report window through the Qt widgetset on Qt's offscreen platform, with scripted dialogs.
#include "vcl/qt/QtPlatform.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    vclqt::QtPlatform::KeepDialogService(true);
    vclqt::QtPlatform platform(argc, argv);
    return RUN_ALL_TESTS();
}
