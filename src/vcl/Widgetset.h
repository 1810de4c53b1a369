#pragma once
// What the control objects tell the widgetset. A control is the only store of its state; its
// peer (a real widget, when a widgetset is attached) is told what changed and reads the new
// state from the control. The widgetset never calls page code: user input comes back through
// the controls' User... entry points, which keep the same event rules as code.
#include <memory>
#include <string>
#include <vector>

class TControl;
class TCustomForm;

enum class Prop {
    Bounds, // Left, Top, Width, Height
    Visible,
    Enabled,
    Text, // Caption or Text
    Color,
    Font,
    Hint,
    ReadOnly,
    State,     // Checked, Position, Date, the value a control shows
    Items,     // list contents, tree nodes, tabs, grid cells, menu items
    ItemIndex, // selection
    Selection, // caret and selected text
    Style,     // a style switch of the control (combo style, style index, border)
    Focus,     // the form's focused control changed
    Image,     // picture or image index
    Order,     // z-order or tab order
    Modal,     // a form began or ended a modal run
    Layout     // anything else that changes what is drawn
};

class TControlPeer {
public:
    virtual ~TControlPeer() = default;
    virtual void Changed(Prop what) = 0;
    /// The peers of the control's children were made, after the control's own.
    virtual void ChildrenCreated() {}
};

/// Printing of rich text and plain lines: to a printer or into a PDF file.
struct PrintJob {
    std::string title;
    std::string html; // the document as simple HTML (colours kept)
    /// Without html: plain lines in a fixed-pitch font, one printed line each (a line wider
    /// than the page goes on in the next printed line), as many to a page as it holds.
    std::vector<std::string> lines;
    std::string fontName;
    int fontSize = 8; // points
    std::string printerName;
    std::string outputFile; // a PDF file when not empty
    int copies = 1;
    bool landscape = false;
    /// The printer, file, copies and orientation are this job's own (a print dialog's choice,
    /// where "" is the system's default printer), not left to the printer set up.
    bool ownTarget = false;
};

class Widgetset {
public:
    virtual ~Widgetset() = default;
    /// A peer for the control, or nullptr for controls that have no widget (timers, lists).
    virtual std::unique_ptr<TControlPeer> CreatePeer(TControl& control) = 0;
    virtual bool Print(const PrintJob& job) = 0;
    /// From the first of nested holds to the last release, the widgets of controls inside a
    /// window keep where they stand and whether they show; at the last release each takes its
    /// control's last state. A page that lays itself out again (its controls back to their first
    /// places, then to where the node wants them) then moves, shows and repaints only what ends
    /// elsewhere. See TPlacementHold.
    virtual void HoldPlacement() = 0;
    virtual void ReleasePlacement() = 0;
    /// The form's client area, where it scrolls, shows its top left corner again.
    virtual void ScrollToOrigin(TCustomForm& form) = 0;
    /// The width of its own (the frame's border aside) a window needs for a window manager's
    /// title bar to show the caption whole, its icon and buttons beside it; 0 where nothing
    /// draws titles.
    virtual int TitleBarWidth(const std::string& caption) const {
        (void)caption;
        return 0;
    }
    /// The width the control needs to show `text` whole in its own font: a label's caption, a
    /// check box's beside its box, a list's entry beside its arrow button and inside its frame,
    /// a push button's inside its frame and margins; 0 where nothing draws text (the layouts
    /// then keep their designed widths).
    virtual int ShownTextWidth(const TControl& control, const std::string& text) const {
        (void)control;
        (void)text;
        return 0;
    }
};

/// The attached widgetset's ShownTextWidth, 0 without one.
int ShownTextWidth(const TControl& control, const std::string& text);

/// The attached widgetset, or nullptr (headless tests).
Widgetset* CurrentWidgetset();
void SetWidgetset(Widgetset* widgetset);
