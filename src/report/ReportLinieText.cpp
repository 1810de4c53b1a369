/*
 * Fetches the line blocks' labels from the language section "Linie" and forms the line-number
 * column, with the SIA option bit choosing that column's label.
 */
#include "report/ReportLinieText.h"

#include "record/CfgKunde.h"
#include "report/Report.h"

namespace report {

std::string LinieLabel(const TReport& r, const char* key) {
    return r.Text("Linie", key);
}

std::string LiNrLabel(const TReport& r) {
    return LinieLabel(r, (r.Kunde.OptFlags & kCfgOptSia) != 0 ? "LabelSiaLiNr" : "LabelLiNr");
}

std::string LineColumn(const TReport& r, int line) {
    return Cell(r.LineNumberText(line, 0) + ":", 7);
}

} // namespace report
