#pragma once
// What the soak's user does with the windows, one piece at a time, through the X server only:
// menus, combo boxes, fields, the file dialog, the program's boxes; and what it asks the UI
// thread to know where to click and what a window shows.
#include "xreal/Steps.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QAbstractButton;
class QMessageBox;
class TComboBox;
class TControl;
class TMenuItem;
class TRadioButton;

namespace soak {

struct SoakOptions {
    std::uint64_t seed = 1;
    int steps = 0;   ///< 0: no bound on steps
    int minutes = 0; ///< 0: no bound on time
};
const SoakOptions& Options();

/// A field of a page as the soak knows it again after the page was made anew: the names of its
/// controls from the page down, and what it showed.
struct FieldValue {
    std::string path;
    std::string shown;
    bool operator==(const FieldValue&) const = default;
};

class SoakSteps : public xreal::Steps {
protected:
    /// Opens the menu bar's menu of `item` and clicks the item, with the mouse.
    void ChooseMenu(xreal::User& u, TMenuItem* item);
    /// Clicks the radio button on its circle and waits until it is checked.
    void ChooseRadio(xreal::User& u, TRadioButton* button, const std::string& what);
    /// Waits until `condition` (asked on the UI thread) holds, without a failure when it does
    /// not within `bound`: for a click a window may take only once it is in front.
    static bool Quietly(xreal::User& u, const std::function<bool()>& condition,
                        std::chrono::milliseconds bound);
    /// The same with a condition the user's own thread asks.
    static bool QuietlyHere(const std::function<bool()>& condition, std::chrono::milliseconds bound);
    /// The text of the field that has the keys taken away from its end with BackSpace, as
    /// `shows` tells it (asked on the user's thread); until it is empty, for a while.
    static void EraseByKeys(xreal::User& u, const std::function<std::string()>& shows);
    /// A click into the field, and once it has the keys, its text replaced by `text` as typed.
    void TypeInto(xreal::User& u, TControl* field, const std::string& text);
    /// The file dialog runs: `name` typed into its name field, then its accept button.
    bool AnswerFileDialog(xreal::User& u, const std::string& name);

    /// The text of the program's box that runs, "" when none.
    std::string BoxText(xreal::User& u);
    /// Clicks the button of the running box that `standardButton` names; false when the box
    /// has none.
    bool ClickBoxButton(xreal::User& u, int standardButton);
    /// Clicks the button of the running box that `which` gives, once the box has the keys, and
    /// waits until the box has gone; its text into `text`.
    bool AnswerWith(xreal::User& u, const std::function<QAbstractButton*(QMessageBox&)>& which,
                    std::string* text = nullptr);
    /// Answers whatever box runs with its Escape button (No or Cancel where it asks), noting
    /// the texts; until none runs.
    void DismissBoxes(xreal::User& u, std::vector<std::string>* texts = nullptr);
    /// Closes whatever modal window runs, boxes with their Escape button, forms with Escape;
    /// false when one stays.
    bool CloseModals(xreal::User& u, std::vector<std::string>* seen = nullptr);
    /// Nothing modal runs and the main window takes input again.
    bool BackAtMain(xreal::User& u);

    /// The page tree's nodes, in tree order, each as its parent's text, "/" and its own.
    std::vector<std::string> NodeTexts(xreal::User& u);
    /// The selected node so, "" when none.
    std::string SelectedNode(xreal::User& u);
    /// Clicks the node so named, scrolled into view; false when none shows.
    bool ClickNodeNamed(xreal::User& u, const std::string& node);
    /// The fields of the running dialog, or else of the open page, the user can type into or
    /// click (edits, check boxes, combo boxes that show and take input), by path.
    std::vector<std::string> PageFields(xreal::User& u);
    /// The control of the open page with this path, nullptr when there is none now.
    TControl* PageField(xreal::User& u, const std::string& path);
    /// What the field shows: an edit's text, a check box's state, a combo box's text.
    std::string Shown(xreal::User& u, const std::string& path);
    /// The same, on the UI thread.
    std::string ShownNow(const std::string& path);
};

} // namespace soak
