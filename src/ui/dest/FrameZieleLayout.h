#pragma once
// The fixed layout of the destination page.
class TFrame_Ziele;

namespace kit {
class TPageTexts;
}

/// Builds every control of the page onto its content group; the column and row tables edit the
/// records of the page's windows (`firstNsl` for the receiving centres, `firstRow` for the
/// voice destinations). Controls whose caption is the text of their name go to `texts`.
void BuildZieleLayout(TFrame_Ziele& page, kit::TPageTexts* texts, const int* firstNsl, const int* firstRow);
