#pragma once
// The rules of a line's alarm and restore codes that the line page and the destination page
// share: which output codes a TELIM receiving centre accepts, which line numbers its
// identifiers cover, and how a code of one character is completed.
#include <string>
#include <string_view>

struct TCfgZielNsl;

namespace liniecodes {

/// "FF" (no code) and the output codes a TELIM centre can report: 00, 40, 48, 61, 71 to 78.
/// The whole code is compared (upper case), so that neither a single digit nor a part of the
/// list passes.
bool IsTelimCode(std::string_view code);

/// Whether the identifiers of a TELIM centre cover line number `line` (1-based): ID1 covers
/// lines 1-8 (1-16 with 16 lines per identifier), ID2 9-16 (17-32), ID3 17-24, ID4 25-32.
bool TelimCoversLine(const TCfgZielNsl& ziel, int line);

/// An output code of one character completed on leaving its edit: VdS "5" becomes "50", SIA
/// "B" becomes "BA" and "-" becomes "--"; an empty code becomes "FF" or "--". Other texts are
/// returned upper-cased.
std::string CompleteCodeAusg(std::string_view code, bool sia);

/// A SIA restore code completed the same way; an empty one becomes "__" for the free-code
/// type and "--" otherwise.
std::string CompleteCodeRuhe(std::string_view code, bool freeCodeType);

} // namespace liniecodes
