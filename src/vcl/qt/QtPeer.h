#pragma once
// Private to the widgetset: the base of every Qt peer. Qt types are only forward-declared
// here; the classes that use them live in the .cpp files.
#include "vcl/Control.h"

#include <memory>

class QWidget;
class QObject;
class QEvent;
class QColor;
class QFont;
class QWheelEvent;
class QPoint;
class QMouseEvent;

namespace vclqt {

class QtPeer : public TControlPeer {
public:
    /// Takes the widget (made with ParentWidget(control) as its parent, or none for a window).
    QtPeer(TControl& control, QWidget* widget);
    ~QtPeer() override;
    QtPeer(const QtPeer&) = delete;
    QtPeer& operator=(const QtPeer&) = delete;

    void Changed(Prop what) final;
    void ChildrenCreated() final;
    /// Widgetset::HoldPlacement and ReleasePlacement: while held, a child widget's bounds and
    /// visibility wait, and the last release pushes each control's last state.
    static void HoldPlacement();
    static void ReleasePlacement();
    QWidget* Widget() const { return widget_; }
    TControl& Control() const { return control_; }
    /// Where children of this control put their widgets (a tab page, a viewport).
    virtual QWidget* ChildContainer() const { return widget_; }
    /// Whether the children's widgets are not made yet: they come when this one first shows
    /// (a tab sheet behind the active one). The control objects keep every property meanwhile.
    bool DefersChildren() const { return !childrenMade_ && WaitsToBeShown(); }
    /// Makes the widgets the children waited with, before this one shows: they take the places
    /// in the focus chain they would have had if made with it.
    void MakeDeferredChildren();
    /// Whether a hidden child's widget waits until the child first shows. A page control
    /// shows its sheets itself and needs every sheet's widget for its tabs.
    virtual bool HiddenChildrenWait() const { return true; }

    /// The widget that a new child of `control`'s parent goes into.
    static QWidget* ParentWidget(const TControl& control);
    static QtPeer* Of(const TControl& control);

    /// True while the peer pushes state into its widget: slots return at once then.
    bool InUpdate() const { return updating_ > 0; }
    class UpdateGuard {
    public:
        explicit UpdateGuard(const QtPeer& peer) : peer_(peer) { ++peer_.updating_; }
        ~UpdateGuard() { --peer_.updating_; }
        UpdateGuard(const UpdateGuard&) = delete;
        UpdateGuard& operator=(const UpdateGuard&) = delete;

    private:
        const QtPeer& peer_;
    };

    /// The user's paste (Ctrl+V, Shift+Insert): peers whose control edits text hand the
    /// clipboard to it and return true; the others leave paste to Qt.
    virtual bool Paste() { return false; }
    /// Keys handed to the control; the rest (Tab, modifiers, copy) stay with Qt.
    virtual bool RoutesKey(int qtKey, bool hasText) const;
    /// Ctrl with C, X or A is left to Qt's own editing (copy, cut, select all) unless the
    /// control takes that key itself.
    virtual bool TakesCtrlKey(int) const { return false; }
    /// Event filter on the widget: focus, keys, mouse enter and leave, F1, the wheel.
    bool Filter(QObject* watched, QEvent* event);

    /// How the widget takes the mouse wheel, as the platform has it: a list that turns its value
    /// (combo box, spin edit) only while it has the focus, a view that scrolls its own content
    /// always; anything else leaves it to the scroll box around it.
    enum class WheelUse { Passes, WhenFocused, Own };
    virtual WheelUse Wheel() const { return WheelUse::Passes; }
    /// The wheel over this widget: to the innermost scroll box around the control that can move
    /// in its direction. True when the wheel was taken (by a box, or kept from a value list that
    /// has not the focus).
    bool RouteWheel(const QWheelEvent& wheel);

protected:
    /// Pushes every property; each subclass calls it at the end of its constructor.
    void PushAll();
    /// True while PushAll runs: a peer may leave work that a later property redoes to it.
    bool PushingAll() const { return pushingAll_; }
    /// The subclass part of Changed; the base handles bounds, visibility, enabling, font,
    /// colour and hint.
    virtual void ChangedOwn(Prop) {}
    /// Whether the widget's position comes from its parent's layout (tab pages).
    virtual bool ManagedPosition() const { return false; }
    /// Filters `object` too (a viewport, an inner line edit).
    void WatchAlso(QObject* object);
    /// A point of `watched` (the widget or one it watches too) in the widget's own pixels.
    QPoint ClientPoint(QObject* watched, QPoint at) const;
    /// Whether the children may wait for this widget's first showing; asked while they are made.
    virtual bool WaitsToBeShown() const { return false; }
    /// Whether a click on the widget is the control's OnClick, and a double click its
    /// OnDblClick: edits, labels, pictures and panels, whose widgets have no click of their own.
    virtual bool TakesClicks() const { return false; }

private:
    /// Pushes one property into the widget, now.
    void Push(Prop what);
    /// Pushes what the held peers wait with.
    static void PushHeld();
    /// Whether a change of `what` waits for the release of a placement hold; notes it then.
    bool HeldBack(Prop what);
    void PushBase(Prop what);
    /// Puts a windowless control's widget under its windowed siblings, as the platform draws it.
    void StackUnderWindowedSiblings();
    /// Tells the children's peers of a font or colour change this widget passed on to them.
    void PushToChildren(Prop what);
    /// Lets the widgets inside `container` that it showed leave their repaint to it.
    static void SkipShowRepaint(const TControl& container);
    /// Puts the focusable widgets of the children, in control order, right after this widget.
    void PlaceChildrenInFocusChain();
    /// A widget made after its siblings' (a control first shown late) takes the place its
    /// control has among them: in the stacking order and in the focus chain.
    void TakePlaceAmongSiblings();
    TControl& control_;
    QWidget* widget_;
    std::unique_ptr<QObject> filter_;
    mutable int updating_ = 0;
    bool creating_ = false;        // in PushAll, at its Visible
    bool pushingAll_ = false;      // in PushAll
    bool showLater_ = false;       // shown once the children's widgets are in it
    bool skipShowRepaint_ = false; // the container shown around it repaints it
    bool childrenMade_ = false;    // no child waits for this widget to show
    bool makingChildren_ = false;  // the children's widgets are being made, in their order
    bool late_ = false;            // made after the widgets of its parent's children
    bool clickPressed_ = false;    // the left button went down on the widget
    bool heldBounds_ = false;      // a bounds change waits for the placement hold's release
    bool heldVisible_ = false;     // a visibility change waits for it
    bool listed_ = false;          // among the peers that wait for the release
};

/// cp1252 / UTF-8 helpers are not needed here: controls hold UTF-8, as Qt's QString::fromUtf8 takes.

// Peer makers: each returns nullptr when the control is not of its kind. The widgetset
// tries them in order, most derived kinds first.
using PeerMaker = std::unique_ptr<TControlPeer> (*)(TControl&);
std::unique_ptr<TControlPeer> MakeFormPeer(TControl&);
std::unique_ptr<TControlPeer> MakeLabelPeer(TControl&);
std::unique_ptr<TControlPeer> MakeButtonPeer(TControl&);
std::unique_ptr<TControlPeer> MakeEditPeer(TControl&);
std::unique_ptr<TControlPeer> MakeCheckBoxPeer(TControl&);
std::unique_ptr<TControlPeer> MakeRadioButtonPeer(TControl&);
std::unique_ptr<TControlPeer> MakeComboBoxPeer(TControl&);
std::unique_ptr<TControlPeer> MakeListBoxPeer(TControl&);
std::unique_ptr<TControlPeer> MakeTreeViewPeer(TControl&);
std::unique_ptr<TControlPeer> MakeStringGridPeer(TControl&);
std::unique_ptr<TControlPeer> MakeDBGridPeer(TControl&);
// Before MakeEditPeer, as they are edits too; the rich edit before the memo.
std::unique_ptr<TControlPeer> MakeRichEditPeer(TControl&);
std::unique_ptr<TControlPeer> MakeMemoPeer(TControl&);
std::unique_ptr<TControlPeer> MakeMaskEditPeer(TControl&);
std::unique_ptr<TControlPeer> MakeSpinEditPeer(TControl&);
std::unique_ptr<TControlPeer> MakeUpDownPeer(TControl&);
std::unique_ptr<TControlPeer> MakeDateTimePickerPeer(TControl&);
std::unique_ptr<TControlPeer> MakeProgressBarPeer(TControl&);
std::unique_ptr<TControlPeer> MakeContainerPeer(TControl&); // any other TWinControl: a plain widget

/// The shift state of Qt's keyboard modifiers (Qt::KeyboardModifiers::toInt()).
TShiftState ShiftStateOf(int qtModifiers);
/// The shift state of a mouse event: its keyboard modifiers and the buttons held.
TShiftState MouseShiftOf(const QMouseEvent& mouse);
/// The control's button of a Qt button; false for buttons the platform has no event for.
bool MouseButtonOf(int qtButton, TMouseButton& button);
/// A press that reached a control's OnMouseDown: true the first time for this press, false
/// when Qt passes the same press on to a parent's widget (one control takes each press).
bool FirstDeliveryOfPress(const QMouseEvent& mouse);

/// A control on a form moved, resized, showed or hid: the form's client area takes it in.
void FormExtentChanged(const TControl& child);
/// The form's scrolling client area back at its top left corner.
void FormScrollToOrigin(TCustomForm& form);

/// Whether a form other than `self` shows and stays on top. A modal window opened meanwhile
/// stays on top too: the window manager keeps a window that stays on top above every other,
/// the modal window's owner and the modal window itself included.
bool StayOnTopFormShown(const TCustomForm* self);

/// A control colour as Qt's colour.
QColor ToQColor(TColor color);
/// A control font as Qt's font (its colour aside).
QFont ToQFont(const TFont& font);

/// Maps a Qt key code to the platform's virtual key (0 when none).
WORD VirtualKeyFromQt(int qtKey);

} // namespace vclqt

namespace vclqt {
/// The menu bar for a form's Menu (nullptr when it has none); rebuilt when the form's
/// menu changes. Lives with the menu peers.
QWidget* MakeMenuBar(TCustomForm& form, QWidget* window);
/// A bar MakeMenuBar made shows its items' enabled and checked marks as they are now.
void SyncMenuBarMarks(QWidget* bar);
} // namespace vclqt

class QIcon;
class QString;
class TImageList;

namespace vclqt {
// Panels, pages, scroll boxes, status bars, pictures and picture buttons.
std::unique_ptr<TControlPeer> MakePanelPeer(TControl&);
std::unique_ptr<TControlPeer> MakeGroupBoxPeer(TControl&);
std::unique_ptr<TControlPeer> MakePageControlPeer(TControl&);
std::unique_ptr<TControlPeer> MakeTabSheetPeer(TControl&);
std::unique_ptr<TControlPeer> MakeScrollBoxPeer(TControl&);
std::unique_ptr<TControlPeer> MakeStatusBarPeer(TControl&);
std::unique_ptr<TControlPeer> MakeImagePeer(TControl&);
std::unique_ptr<TControlPeer> MakeBitBtnPeer(TControl&); // before MakeButtonPeer: a TBitBtn is a TButton
std::unique_ptr<TControlPeer> MakeSpeedButtonPeer(TControl&);

/// The picture at `index` of the image list as an icon; a null icon when there is none.
QIcon IconFor(const TImageList* images, int index);
/// The style sheet of a form style index (the form stylers' Style); "" for the platform's look.
QString StyleSheetFor(int styleIndex);
} // namespace vclqt
