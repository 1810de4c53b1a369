#pragma once
// The language keys of the program-wide text tables, by index.

namespace mainform_keys {

/// Section "Allg", entries 0 to 154 of the program-wide message table; an empty key marks an
/// index that reads nothing.
extern const char* const kMsgAllg[155];
/// Device types 0 to 12, sections "MainForm" and "TypText".
extern const char* const kDevTyp[13];
/// IP types 0 to 5, section "MainForm".
extern const char* const kIpTyp[6];
/// Page-tree node keys 0 to 50.
extern const char* const kTreeNode[51];

} // namespace mainform_keys
