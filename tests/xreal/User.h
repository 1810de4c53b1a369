#pragma once
// The synthetic user: works on a thread of its own while the UI thread runs the program, and
// reaches the windows only as a user does, through the X server (XTest pointer and keys, the
// window manager's close). It asks the UI thread what it needs to know (where a control is,
// whether a window shows) by posting a question and waiting for the answer.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class QWidget;
class TControl;
class TCustomForm;
struct _XDisplay;

namespace xreal {

using XWindow = unsigned long;

/// Scrolls the windows around `widget` until it shows, as a user does before a click (asked on
/// the UI thread).
void ScrollIntoView(QWidget& widget);

class User {
public:
    User(const std::string& display, bool windowManager);
    ~User();
    User(const User&) = delete;
    User& operator=(const User&) = delete;

    /// Runs `question` on the UI thread and returns its answer (what it throws is thrown here).
    /// The answer is carried back through one routine of its own for every question, so that a
    /// test's many questions cost little to compile.
    template <class F> auto Ask(F question) -> decltype(question()) {
        using R = decltype(question());
        if constexpr (std::is_void_v<R>) {
            AskOnUiThread([&question] { question(); });
        } else {
            std::optional<R> answer;
            AskOnUiThread([&question, &answer] { answer.emplace(question()); });
            return std::move(*answer);
        }
    }
    /// Hands `work` to the UI thread and goes on at once (a modal run it starts runs there).
    void Later(std::function<void()> work) { Post(std::move(work)); }
    /// Waits until `condition` (asked on the UI thread) holds; false (with a test failure
    /// naming `what`) when it does not within `bound`.
    bool WaitFor(const std::function<bool()>& condition, const std::string& what,
                 std::chrono::milliseconds bound = std::chrono::seconds(60));
    /// The same with a condition the user's own thread asks (it may ask the X server and
    /// the UI thread in turn).
    bool WaitUntil(const std::function<bool()>& condition, const std::string& what,
                   std::chrono::milliseconds bound = std::chrono::seconds(60));

    /// A left click at the screen point, with modifiers held around it ("Shift_L",
    /// "Control_L").
    void ClickAt(int x, int y, const std::vector<std::string>& modifiers = {});
    /// The program's double-click time (asked once): a second press where the last one went
    /// within it is a double click, and a list that opened under the pointer takes no choice at
    /// that spot within it.
    std::chrono::milliseconds DoubleClickTime();
    /// A click of pointer button `button` (1 the left, 3 the right, 4 and 5 the wheel) on the
    /// widget `which` names (asked on the UI thread), at its point (x, y) or its middle, as a
    /// user clicks: the pointer moves there, where the X server has the window, and the button
    /// goes down once the pointer is on that window. A click on a window that is not yet where
    /// it shows, or on a widget another window covers, fails the test instead of going astray.
    void ClickOn(const std::function<QWidget*()>& which, int x = -1, int y = -1, int button = 1);
    /// The pointer moved onto that point as ClickOn moves it, without a click; false (with a
    /// failure) when no window shows it there.
    bool PointAt(const std::function<QWidget*()>& which, int x = -1, int y = -1);
    /// Presses the left button at one point, moves to the other in steps and lets go there.
    void Drag(int fromX, int fromY, int toX, int toY);
    /// Presses and releases pointer button `button` at the screen point: 3 the right button, 4
    /// and 5 the wheel up and down; `modifiers` held around it.
    void ButtonAt(int x, int y, int button, const std::vector<std::string>& modifiers = {});
    /// A left click in the middle of the control (ClickOn its widget, scrolled into view).
    void Click(const TControl& control);
    /// A key by its X name ("Return", "Escape", "Tab", "a", "F4"), with modifiers pressed
    /// around it ("Alt_L", "Shift_L", "Control_L").
    void Key(const std::string& name, const std::vector<std::string>& modifiers = {});
    /// Printable ASCII, with Shift where the keyboard needs it (capitals, "_", ":" ...).
    /// Returns once the X server took the keys, not once the program handled them: a test
    /// waits for their effect before it reads a control.
    void Type(const std::string& text);
    /// Closes the window as its close box does: with a window manager the box on the frame
    /// is clicked; without one the window gets the close request a window manager sends.
    void CloseBox(const TCustomForm& form);

    bool HasWindowManager() const { return windowManager_; }
    /// Waits until the window manager has handled what the user did so far: it answers a
    /// frame-extents request only after the events queued before it. At once without one.
    bool SettleWindowManager();
    /// Notes from now on which of `windows` gets the X input focus (FocusIn events).
    void WatchFocus(const std::vector<XWindow>& windows);
    /// Waits until the focus moves of the watched windows, as far as the X server has made them,
    /// end on `window`: at once when none moved it elsewhere, else once it came back. Asked
    /// after SettleWindowManager, it tells that whatever the window manager did with the focus
    /// has been undone.
    bool FocusSettlesOn(XWindow window);
    /// The X window of a form's toplevel (0 when it has none).
    XWindow WindowOf(const TCustomForm& form);
    bool Viewable(XWindow window);
    /// The title the window gives the window manager (_NET_WM_NAME, else WM_NAME).
    std::string Title(XWindow window);
    /// The toplevel that has the X input focus.
    XWindow FocusWindow();
    /// Whether the pointer is over `window` (or a window inside it), as the X server has it.
    bool PointerIn(XWindow window);
    /// Whether `upper` lies above `lower` in the X stacking order.
    bool IsAbove(XWindow upper, XWindow lower);
    /// Whether `window` names `owner` as the window it belongs to (transient for).
    bool TransientFor(XWindow window, XWindow owner);
    /// The whole screen as the X server shows it, into a PNG file (asked on the UI thread).
    bool Screenshot(const std::string& path);

private:
    void Post(std::function<void()> work);
    /// Runs `work` on the UI thread and waits for it; throws what it threw, or when the UI thread
    /// does not take it within 90 s (it is then never run).
    void AskOnUiThread(const std::function<void()>& work);
    void Sync();
    /// The point (x, y) of the X window on the screen, (-1, -1) when the window is not there.
    /// Where ClickOn and PointAt put the pointer ((-1, -1) when they could not).
    std::pair<int, int> PointOnto(const std::function<QWidget*()>& which, int x, int y);
    std::pair<int, int> OnScreen(XWindow window, int x, int y);
    XWindow Toplevel(XWindow window);
    _XDisplay* dpy_ = nullptr;
    bool windowManager_;
    XWindow probe_ = 0; // never mapped; only asked about its frame
    std::vector<XWindow> watched_;
    XWindow lastFocusIn_ = 0; // of the watched windows, 0 while none got the focus
    int lastPressX_ = -100, lastPressY_ = -100; // where the last button went down
    std::chrono::steady_clock::time_point lastPressAt_; // and when it had reached the server
    std::chrono::milliseconds doubleClickTime_{0};
};

} // namespace xreal
