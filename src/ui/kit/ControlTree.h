#pragma once
// A control tree as text, one control a line: name, class, bounds, and what it shows. Golden
// files of these dumps show a page's layout and text changes in review.
#include <string>

class TControl;

namespace kit {

/// The control and its children in z-order, indented by depth:
///     EditKndName TEdit 128,68 430x21 tab=0 max=70 text="Meier"
/// Hidden and disabled controls say so (their own flags); check boxes and radio buttons say
/// whether they are checked; lists give their items and selection. A password field shows its
/// text masked.
std::string DumpControlTree(const TControl& root);

} // namespace kit
