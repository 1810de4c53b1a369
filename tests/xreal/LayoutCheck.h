#pragma once
// Looks at a shown form as a reviewer does: a control that reaches past the container it sits
// in (which does not scroll) is cut off, two controls that cover each other hide one another,
// and a caption wider than its control is cut, as is a title wider than the title bar that a
// window manager gives the window. Captions on one line need a gap a reader sees, from each
// other and from the field beside them, measured between the letters as the style draws them.
// The form's own client area scrolls, so what reaches past it is reachable and is no finding.
#include <string>
#include <vector>

class QWidget;
class TCustomForm;

namespace xreal {

/// Findings, one line each ("ButtonOk: reaches past AdvSmoothPanel1 by 4 x 0", "LabelA and
/// LabelB: 4 px between their texts, 9 needed"); asked on the UI thread of a form that is shown.
std::vector<std::string> CheckLayout(const TCustomForm& form);
/// The finding that a window manager's title bar cuts the window's title (a form's, a message
/// box's), "" when it shows whole; asked on the UI thread of a window that is shown.
std::string CheckTitle(const QWidget& window);
/// The findings as lines of a failure message.
std::string FindingLines(const std::vector<std::string>& findings);

} // namespace xreal
