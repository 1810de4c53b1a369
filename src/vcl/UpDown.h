#pragma once
// A pair of arrow buttons that step a position, shown in an associated edit.
#include "vcl/Control.h"

class TCustomEdit;

enum class TUDBtnType { btNext, btPrev };
enum class TUDOrientation { udVertical, udHorizontal };

using TUDClickEvent = std::function<void(TObject* Sender, TUDBtnType Button)>;
using TUDChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;

class TUpDown : public TWinControl {
public:
    explicit TUpDown(TComponent* owner);
    const char* ClassName() const override { return "TUpDown"; }

    /// The associate's text when it holds a number (kept within Min..Max), else the
    /// position last set.
    int Position() const;
    /// Kept within Min..Max and shown in the associate; fires none of the up-down's events
    /// (the associate's OnChange follows its text as usual).
    void SetPosition(int position);
    int Min() const { return min_; }
    int Max() const { return max_; }
    void SetMin(int value);
    void SetMax(int value);
    int Increment = 1;
    /// Stepping past one end goes on from the other.
    bool Wrap = false;
    TUDOrientation Orientation() const { return orientation_; }
    void SetOrientation(TUDOrientation orientation);

    /// The edit that shows the position; it must outlive the up-down or be set to nullptr.
    TCustomEdit* Associate() const { return associate_; }
    void SetAssociate(TCustomEdit* edit);

    /// After a button press that OnChanging allowed, with the button.
    TUDClickEvent OnClick;
    /// Before a button press changes the position; AllowChange false keeps it.
    TUDChangingEvent OnChanging;

    /// A press on one of the buttons (btNext is up or right).
    void UserClick(TUDBtnType button);
    /// A click on the control that hits neither button does nothing.
    void UserClick() override {}

private:
    void Display(int position);
    int position_ = 0;
    int min_ = 0;
    int max_ = 100;
    TUDOrientation orientation_ = TUDOrientation::udVertical;
    TCustomEdit* associate_ = nullptr;
};
