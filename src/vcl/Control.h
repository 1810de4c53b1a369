#pragma once
// The base of every control: position, visibility, enabling, parent and owner, and the user
// entry points that the widgetset and tests call.
#include "rtl/Classes.h"
#include "rtl/Messages.h"
#include "vcl/Graphics.h"
#include "vcl/Keys.h"
#include "vcl/Widgetset.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TWinControl;
class TCustomForm;
class TPopupMenu;

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

using TKeyEvent = std::function<void(TObject* Sender, WORD& Key, TShiftState Shift)>;
/// Key is the typed character in code page 1252, as the platform's 8-bit character was.
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };
/// X and Y are pixels of the control's client area.
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;

class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;
    const char* ClassName() const override { return "TControl"; }

    TWinControl* Parent() const { return parent_; }
    /// Moves the control to another parent (or none); fires OnResize.
    virtual void SetParent(TWinControl* parent);

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    /// Pixels at 96 dpi relative to the parent; fires OnResize when anything changed.
    virtual void SetBounds(int left, int top, int width, int height);
    /// The inner size; a form's caption, borders and menu bar come off its Width and Height.
    virtual int ClientWidth() const { return width_; }
    virtual int ClientHeight() const { return height_; }

    /// The control's own flag, whatever its parents show. A widgetset may make a hidden
    /// control's peer only as it first shows.
    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled);
    /// Visible here and in every parent.
    bool Showing() const;
    /// Enabled here and in every parent.
    bool EnabledInTree() const;

    /// Label, button, group box and form text; edits override Text with their change rule.
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    virtual std::string Text() const { return caption_; }
    virtual void SetText(const std::string& text) { SetCaption(text); }

    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint);
    bool ShowHint = false;
    int HelpContext = 0;
    TPopupMenu* PopupMenu = nullptr;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnResize;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    /// A mouse button went down on the control (after the control's own reaction, a list's
    /// selection); the pointer moved over it.
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;

    /// The form this control sits on (through its parents), or nullptr.
    TCustomForm* ParentForm() const;
    /// Whether the mouse pointer rests on the control.
    bool MouseInside() const { return mouseInside_; }

    // Entry points for user input; they keep the same event rules as code and do nothing
    // while the control cannot take input (hidden or disabled, here or in a parent).
    virtual void UserClick();
    void UserDblClick();
    void UserMouseEnter();
    void UserMouseLeave();
    void UserMouseDown(TMouseButton button, TShiftState shift, int x, int y);
    void UserMouseMove(TShiftState shift, int x, int y);
    /// Whether the user could reach the control now. A top-level form or frame counts as
    /// shown, so headless tests need not show every form.
    bool AcceptsInput() const;

    /// The real widget's peer, when the widgetset made one.
    TControlPeer* Peer() const { return peer_.get(); }
    /// Makes peers for this control and its children when the parent has one (or forced for a form).
    virtual void CreatePeers();
    virtual void DestroyPeers();
    /// Tells the peer what changed.
    void Changed(Prop what) const;

    virtual bool IsWinControl() const { return false; }

protected:
    virtual void DoResize();
    /// For subclasses that store bounds without the usual side effects (alignment).
    void StoreBounds(int left, int top, int width, int height);

private:
    friend class TWinControl;
    TWinControl* parent_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    bool mouseInside_ = false;
    std::string caption_;
    TAlign align_ = TAlign::alNone;
    TColor color_ = clBtnFace;
    TFont font_;
    std::string hint_;
    std::unique_ptr<TControlPeer> peer_;
};

/// Holds the controls' widgets in place while it lives (Widgetset::HoldPlacement): for code that
/// changes many controls at once and may put some back as they were.
class TPlacementHold {
public:
    TPlacementHold();
    ~TPlacementHold();
    TPlacementHold(const TPlacementHold&) = delete;
    TPlacementHold& operator=(const TPlacementHold&) = delete;

private:
    Widgetset* widgetset_;
};

/// A control that has children, a window handle and the keyboard focus.
class TWinControl : public TControl, public rtl::TWndTarget {
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;
    const char* ClassName() const override { return "TWinControl"; }

    int ControlCount() const { return static_cast<int>(children_.size()); }
    TControl* Controls(int index) const { return children_.at(static_cast<std::size_t>(index)); }
    /// A control of that name among the children and their children.
    TControl* FindChildControl(const std::string& name) const;

    bool TabStop = true;
    int TabOrder = 0;

    /// Visible and enabled here and in every parent.
    bool CanFocus() const;
    /// Children were added to a container already shown: Tab reaches them after it, in the
    /// order of its children, instead of at the end of the window.
    void ChildrenAdded() const { Changed(Prop::Order); }
    bool Focused() const;
    /// Moves the focus here; the control that loses it gets OnExit first.
    void SetFocus();

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

    // User keyboard input: OnKeyDown may set Key to 0 to suppress the control's own action
    // for that key; OnKeyPress follows for characters and may change or drop them.
    void UserFocus();
    void UserKeyDown(WORD key, TShiftState shift = 0);
    void UserKeyPress(char cp1252Char);
    /// Types one UTF-8 character or a whole string, key by key, as a user does; a character
    /// code page 1252 lacks is refused (TApplication::KeepsText) and types nothing.
    void UserType(const std::string& utf8);

    /// Lays out the children that have an Align.
    void Realign();

    void CreatePeers() override;
    void DestroyPeers() override;
    bool IsWinControl() const override { return true; }
    void Dispatch(TMessage& message) override;

protected:
    /// The control's own reaction to a key that OnKeyDown let through (editing keys).
    virtual void KeyAction(WORD key, TShiftState shift);
    /// The control's own reaction to a character that OnKeyPress let through.
    virtual void CharAction(char cp1252Char);
    /// Whether Return or Escape is the control's own (a button, a memo) rather than the form's
    /// default and cancel buttons'.
    virtual bool WantsKey(WORD) const { return false; }
    void DoResize() override;
    virtual void DoEnter();
    virtual void DoExit();

private:
    friend class TControl;
    friend class TCustomForm;
    std::vector<TControl*> children_;
    bool realigning_ = false;
};
