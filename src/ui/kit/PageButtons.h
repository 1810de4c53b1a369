#pragma once
// The mark of a page's paging buttons (rows 1-8, records 1-2, set 3): bold and underlined while
// what the button names is shown.
class TButton;

namespace kit {

void MarkButton(TButton* button, bool marked);
bool ButtonMarked(const TButton* button);

} // namespace kit
