#pragma once
// The look the interface dialogs share: group headings in the dialog's own font, bold.
#include <initializer_list>

class TLabel;

namespace iface {

void Headings(std::initializer_list<TLabel*> labels);

} // namespace iface
