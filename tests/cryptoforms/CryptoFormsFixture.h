#pragma once
// The main window started as the program starts it, and a script for the modal dialogs that
// the page and the menus open: each modal run takes the next step, which acts on the dialog
// as a user would (inside the running modal loop).
#include "app/AppFixture.h"
#include "support/ModalScript.h"

#include <cstring>
#include <deque>
#include <functional>
#include <string>

namespace cryptotest {

using ModalScript = testing_support::ModalScript;

class CryptoFormsTest : public apptest::AppTest {
protected:
    CryptoFormsTest() {
        Start("", true);
        // As a new configuration leaves it: a customer block of its own, change tracking on.
        std::memset(&form->CfgKunde, 0, sizeof form->CfgKunde);
        form->FramesReady = 1;
    }
    ModalScript modal;
};

} // namespace cryptotest
