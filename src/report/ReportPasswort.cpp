// The passwords block: the lock after wrong entries, the maintenance times and which passwords are
// set with the rights of each. A password itself never reaches the report: a set one shows as a
// mask.
#include "core/Globalfkt.h"
#include "record/CfgData.h"
#include "report/Report.h"
#include "report/ReportBlocks.h"

namespace report {

namespace {

/// The value that stands for a stored password.
constexpr const char* kMask = "*****";

/// A right column: its title key, width and right word.
struct TRight {
    const char* Key;
    int Width;
    int Word;
};
constexpr TRight kRights[] = {{"LSp1", 5, 0},   {"LSp2", 5, 1}, {"LSp3", 6, 2},   {"LSp4", 5, 3},
                              {"LSp14", 5, 13}, {"LSp5", 5, 4}, {"LSp6", 6, 5},   {"LSp7", 7, 6},
                              {"LSp8", 7, 7},   {"LSp9", 7, 8}, {"LSp10", 11, 9}, {"LSp11", 11, 11},
                              {"LSp13", 8, 12}};

} // namespace

void WritePasswort(TReport& r) {
    const Global_Fkt& gf = r.Source.Gf;
    // The right of the interface column is named after the function the interface has.
    bool iface = false;
    for (const int f : {3, 4, 5, 6, 8, 13})
        iface = iface || gf.HasSchnittstFunction(f);
    const char* ifaceKey =
        gf.HasSchnittstFunction(6) || gf.HasSchnittstFunction(5) || gf.HasSchnittstFunction(13) ? "LSp12a"
        : gf.HasSchnittstFunction(4)                                                            ? "LSp12b"
        : gf.HasSchnittstFunction(3)                                                            ? "LSp12c"
                                                                                                : "LSp12";
    r.Out.AddLine(r.Text("Report", "Passwoerter"), "", 0);
    r.Out.LabelWidthAdd = 10;
    const std::uint32_t retries = r.Data.Geraet.PwdRetries;
    r.Out.AddLine(r.Text("Passwort", "LabelRetry"), retries == 0 ? "---" : ULongToStr(retries), 1);
    r.Out.AddLine(r.Text("Passwort", "LabelLockTime"),
                  retries == 0 ? "---" : ULongToStr(r.Data.Geraet.PwdLockTime), 1);
    if (const TCfgWartung& w = r.Data.Wartung; w.TimeMax != 0) {
        r.Out.AddLine(r.Text("WartungsPara", "LabelTimeMax"), ULongToStr(w.TimeMax), 1);
        r.Out.AddLine(r.Text("WartungsPara", "LabelTimeLead"), ULongToStr(w.TimeLead), 1);
        r.Out.AddLine(r.Text("WartungsPara", "LabelTimeEnlarge"), ULongToStr(w.TimeEnlarge), 1);
    }
    r.Out.LabelWidthAdd = 0;
    std::string head = Cell(r.Text("Report", "PassText"), 7);
    for (const TRight& right : kRights)
        head += Cell(r.Text("Report", right.Key), right.Width);
    if (iface) head += Cell(r.Text("Report", ifaceKey), 8);
    r.Out.AddDirect(head);
    for (const TCfgPasswort& p : r.Data.Passwort) {
        // The first byte tells whether a password is stored; the rest is never looked at.
        if (p.Pwd[0] == '\0') continue;
        std::string row = Cell(kMask, 7);
        for (const TRight& right : kRights)
            row += Cell(IntToStr(p.Sp[right.Word]), right.Width);
        if (iface) row += Cell(IntToStr(p.Sp[10]), 8);
        r.Out.AddDirect(row);
    }
    r.BlockEnd();
}

} // namespace report
