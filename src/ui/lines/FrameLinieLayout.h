#pragma once
// The fixed layout of the line page: the header table, the six tabs and their row grids.
class TFrame_Linie;

namespace kit {
class TPageTexts;
}

/// Builds every control of the page onto its content group; controls whose caption is the
/// text of their name are handed to `texts`.
void BuildLinieLayout(TFrame_Linie& page, kit::TPageTexts* texts);
