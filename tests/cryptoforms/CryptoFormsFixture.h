#pragma once
// The main window started as the program starts it, and the script for the modal dialogs that
// the page and the menus open.
#include "app/AppFixture.h"
#include "support/ModalScript.h"
#include "vcl/Application.h"

#include <cstring>
#include <functional>
#include <string>

namespace cryptotest {

using ModalScript = testing_support::ModalScript;

class CryptoFormsTest : public apptest::AppTest {
protected:
    CryptoFormsTest() {
        Start("", true);
        // As a new configuration leaves it: a customer block of its own, change tracking on.
        std::memset(&form->Doc().CfgKunde, 0, sizeof form->Doc().CfgKunde);
        form->Doc().FramesReady = 1;
    }
    ModalScript modal;
};

} // namespace cryptotest
