#pragma once
// Forms (top-level windows, shown or modal) and frames (pages placed on a parent).
#include "vcl/Control.h"

#include <functional>
#include <vector>

class TMainMenu;

enum class TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;
/// Command 1 is a help context; set CallHelp false when handled.
using THelpEvent = std::function<bool(WORD Command, std::intptr_t Data, bool& CallHelp)>;

using TModalResult = int;
constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6,
                       mrNo = 7, mrAll = 8;

enum class TFormStyle { fsNormal, fsStayOnTop };
enum class TFormBorderStyle { bsSizeable, bsDialog, bsSingle, bsNone, bsToolWindow };

/// The buttons of a window's title bar (the system menu brings the close box); taken when
/// the window shows.
struct TBorderIcons {
    bool SystemMenu = true;
    bool Minimize = true;
    bool Maximize = true;
    bool operator==(const TBorderIcons&) const = default;
};
enum class TPosition { poDesigned, poScreenCenter, poMainFormCenter, poOwnerFormCenter };

class TCustomForm : public TWinControl {
public:
    explicit TCustomForm(TComponent* owner);
    ~TCustomForm() override;
    const char* ClassName() const override { return "TForm"; }

    /// Runs a nested loop until ModalResult is set (or the form is closed) and returns it;
    /// timers and link messages go on meanwhile.
    TModalResult ShowModal();
    bool Modal() const { return modal_; }
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult result);
    /// OnCloseQuery, then OnClose; an action of caNone refuses every way of closing.
    void Close();
    /// Deletes the form once the current handler has returned.
    void Release();

    void SetVisible(bool visible) override;
    /// Runs OnCreate; the constructor of a form class calls it when its controls exist.
    void DoCreate();

    TWinControl* ActiveControl() const { return active_; }
    /// The control the focus goes to: during the losing control's OnExit the one about to
    /// get it, else the active control.
    TWinControl* FocusTarget() const { return inFocusChange_ ? pendingFocus_ : active_; }
    void SetActiveControl(TWinControl* control) { FocusControl(control); }
    /// Moves the focus; OnExit of the old control first, which may keep the focus.
    void FocusControl(TWinControl* control);
    /// Whether a modal run of another form blocks this one.
    bool BlockedByModal() const { return blockedByModal_ > 0; }

    std::string WindowTitle() const override { return Caption(); }

    /// Width and Height are the window's outer size, as the platform the layouts were drawn
    /// on counts it; a designed layout gives the client area instead, which these set.
    int ClientWidth() const override;
    int ClientHeight() const override;
    void SetClientSize(int width, int height);
    /// The caption and border of that platform at 96 dpi, by border style; the menu bar.
    struct TNonClient {
        int border;
        int caption;
    };
    TNonClient NonClient() const;
    /// The outer width at which the title bar shows the caption whole; 0 without a
    /// widgetset that draws windows. A dialog of a fixed size takes at least this width.
    int TitleBarWidth() const;
    /// A client area larger than the window shows its top left corner again.
    void ScrollToOrigin();
    static constexpr int kMenuBarHeight = 19;

    TFormStyle FormStyle = TFormStyle::fsNormal;
    TFormBorderStyle BorderStyle = TFormBorderStyle::bsSizeable;
    TBorderIcons BorderIcons;
    TPosition Position = TPosition::poDesigned;
    bool KeyPreview = false;
    TMainMenu* Menu = nullptr;
    int StyleIndex() const { return styleIndex_; }
    /// The style of the form stylers; the widgetset may pick a style sheet by it.
    void SetStyleIndex(int index);

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    THelpEvent OnHelp;

    // User entry points.
    /// The window's close box; false when the form refused.
    bool UserClose();
    /// F1: asks OnHelp with the focused control's help context (or the form's).
    void UserHelp();
    void UserActivate();
    /// Makes this the active form and gives the window and its focused control the keys
    /// (the end of a modal run hands them back to the form that opened it).
    void Activate();
    /// Return clicks the default button, Escape the cancel button (or closes a modal form
    /// that has none).
    void DialogKey(WORD key);

    void CreatePeers() override;
    /// Called when a control leaves this form (deleted or re-parented).
    void ControlRemoved(TControl* control);

private:
    friend class TScreen;
    friend class TModalBlock;
    bool CloseQuery();
    bool CloseModal();
    bool modal_ = false;
    bool closeDecided_ = false; // the close box ran OnClose already and it agreed
    TModalResult modalResult_ = mrNone;
    TWinControl* active_ = nullptr;
    TWinControl* pendingFocus_ = nullptr;
    bool inFocusChange_ = false;
    int blockedByModal_ = 0;
    int styleIndex_ = 0;
    bool* deletedFlag_ = nullptr; // set when the form is deleted inside its own modal run
};

/// While it lives, every form waits as for a modal form: for a box or dialog of the
/// platform's own, which has no form of ours.
class TModalBlock {
public:
    TModalBlock();
    ~TModalBlock();
    TModalBlock(const TModalBlock&) = delete;
    TModalBlock& operator=(const TModalBlock&) = delete;

private:
    std::vector<TCustomForm*> blocked_;
};

class TForm : public TCustomForm {
public:
    explicit TForm(TComponent* owner) : TCustomForm(owner) {}
};

/// A page or a reusable part of a page: created with an owner and a parent.
class TFrame : public TWinControl {
public:
    explicit TFrame(TComponent* owner) : TWinControl(owner) {}
    const char* ClassName() const override { return "TFrame"; }
};
