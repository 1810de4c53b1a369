#pragma once
// The program on a real X server: the main window as main.cpp makes it, in temporary folders,
// with the real message boxes and file dialogs, and a synthetic user who works it through the
// X server while the UI thread runs Qt's loop.
#include "SimHidNodes.h"
#include "User.h"
#include "XSession.h"

#include "rtl/ScopedEnv.h"
#include "rtl/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

class TMainForm;
class TControl;
class TCustomForm;
class TTreeView;

namespace xreal {

/// The X session of this run (made by main()).
const XSession& Session();

class RealWindow : public ::testing::Test {
protected:
    RealWindow();
    ~RealWindow() override;

    /// Builds and shows the main window as the program's start does.
    TMainForm& StartProgram();
    /// Runs `script` as the user while the UI thread runs the loop; returns when the script has
    /// ended. Whatever modal window the script leaves open is closed afterwards, so that a
    /// failed step cannot hang the suite.
    void RunUser(const std::function<void(User&)>& script);

    /// Saves the screen as `name`.png into $ORVELL_XREAL_SHOTS, when that is set.
    void Shot(User& user, const std::string& name);

    // Questions the scripts ask on the UI thread.
    static bool Shows(const TCustomForm& form);
    /// The form's window takes input (no modal run blocks it).
    static bool Usable(const TCustomForm& form);
    /// The control that has Qt's keyboard focus is the widget of `control`.
    static bool HasFocus(const TControl& control);
    /// Where the user clicks to pick the tree node with this text (-1, -1 when none shows).
    static std::pair<int, int> NodePoint(const TTreeView& tree, const std::string& text);

    rtltest::TempFolder tmp;
    /// The USB devices the program finds: none unless a test plugs one.
    sim::SimHidNodes hidNodes;
    std::unique_ptr<TMainForm> form;

private:
    rtltest::ScopedEnv dataHome_;
    rtltest::ScopedEnv configHome_;
};

} // namespace xreal
