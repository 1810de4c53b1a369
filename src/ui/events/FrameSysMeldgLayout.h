#pragma once
// The system-message page's layout table.
class TFrame_SysMeldg;

namespace kit {
class TPageTexts;
}

void BuildSysMeldgLayout(TFrame_SysMeldg& page, kit::TPageTexts* texts);
