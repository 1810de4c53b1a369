// The remote-access block: whether remote access is released and by what, the remote-access
// time, the lines and the panel that release it, then for each path of the device the table of
// the callers that may reach it and what each may do.
#include "core/FieldCatalogue.h"
#include "core/fields/FernzugangGsm.h"
#include "core/fields/FernzugangIp.h"
#include "core/fields/FernzugangIsdn.h"
#include "core/fields/FernzugangPstn.h"
#include "core/fields/Geraet.h"
#include "core/fields/Kunde.h"
#include "core/fields/Linie.h"
#include "core/fields/SchnittstAllg.h"
#include "core/fields/SysAllg.h"
#include "core/fields/WegISDN.h"
#include "record/CfgData.h"
#include "record/CfgKunde.h"
#include "report/Report.h"
#include "report/ReportBlocks.h"
#include "report/ReportFields.h"

#include <functional>
#include <vector>

namespace report {

namespace {

constexpr const char* kFernzuSection = "Fernzu";

/// The column titles of the path tables.
struct TFernzuTitles {
    std::string Number, Acknowledge, Dtmf, Nsl, Remote, RemoteZiel, Address, Panel, Msn, Callback, Serial,
        Ppp;
};

// Reads the texts once for the tables of all paths. The initialiser works by position, so its keys
// have to stay in the member order of TFernzuTitles.
TFernzuTitles FernzuTitles(const TReport& r) {
    auto text = [&](const char* key) { return r.Text(kFernzuSection, key); };
    TFernzuTitles t{text("LabelRufNr"),  text("LabelRufQuitt"),   text("LabelDTMF"),   text("LabelNSL"),
                    text("LabelFernzu"), text("LabelRemoteZiel"), text("LabelAdr"),    text("LabelABI"),
                    text("LabelMSN"),    text("LabelRRuf"),       text("LabelSerial"), text("LabelPPP")};
    if (Word(r, fields::WegISDN::Protokoll) == 1) t.Msn = text("LabelPTPDuwa");
    // The first match wins: functions 6, 5 or 13 come before 4, and 4 before 3. A device with
    // functions 3 and 6 therefore gets LabelGMA; with none of these the title stays LabelABI.
    if (r.HasSchnittstFunction({6, 5, 13}))
        t.Panel = text("LabelGMA");
    else if (r.HasSchnittstFunction({4}))
        t.Panel = text("LabelGMAHager");
    else if (r.HasSchnittstFunction({3}))
        t.Panel = text("LabelGMADaitem");
    return t;
}

/// A column of a path table: its title in `TitleWidth` characters, each row's cell in `Width`.
struct TAccessColumn {
    std::string Title;
    int TitleWidth;
    int Width;
    std::function<std::string(int row)> Value;
};

/// The rows that pass the test, under the path's name (when it has one) and the column titles; a
/// table without a row writes nothing.
void AccessTable(TReport& r, fields::TFieldId anyRow, const std::string& pathName,
                 const std::vector<TAccessColumn>& columns, const std::function<bool(int row)>& shown) {
    bool header = false;
    // anyRow only supplies the number of records, so the fields of the columns and of the row test
    // must be valid for the same record numbers.
    for (int j = 0; j < RecordCount(anyRow); ++j) {
        if (!shown(j)) continue;
        if (!header) {
            if (!pathName.empty()) r.Out.AddDirect(pathName);
            std::string titles;
            for (const TAccessColumn& c : columns)
                titles += Cell(c.Title, c.TitleWidth);
            r.Out.AddDirect(titles);
            header = true;
        }
        std::string line;
        for (const TAccessColumn& c : columns)
            line += Cell(c.Value(j), c.Width);
        r.Out.AddDirect(line);
    }
}

/// Remote access is released by the configuration.
bool Released(const TReport& r) {
    return Word(r, fields::Kunde::FernzuOn) != 0;
}

/// The acknowledgement of a caller: the list's text of its kind, or for an acknowledgement by
/// announcement the announcement's name.
std::string AcknowledgeText(const TReport& r, fields::TFieldId mode, fields::TFieldId name, int row) {
    const std::uint32_t kind = Word(r, mode, row);
    return kind == 2 ? Chars(r, name, row) : ItemText(r, mode, kind);
}

// Writes the callers' tables, one method per path. The constructor works out titles, release and
// panel flags once; each method then builds its columns and hands them with a row test to
// AccessTable, which writes at once. The column functions hold a pointer to this object, so they
// must not outlive it.
class TAccessTables {
public:
    explicit TAccessTables(TReport& r) : r_(r), t_(FernzuTitles(r)), released_(Released(r)) {
        serial_ = r.HasSchnittstFunction({2});
        // Which panel can release: any panel for the second tables of the dialled paths; for
        // the mobile and IP tables only a release by configuration through a panel that offers it.
        panelA_ = r.HasSchnittstFunction({3, 4, 5, 6, 8, 13});
        // Functions 5, 6 and 13 on their own set panelA_ but not panelB_, so such a panel gets its
        // column in the second tables of PSTN and ISDN and none in the GSM and IP tables. With
        // SoAktiv, function 3 drops out of panelB_ as well.
        panelB_ = released_ &&
                  (r.HasSchnittstFunction({4, 8}) || (r.HasSchnittstFunction({3}) && !r.Source.SoAktiv));
    }

    void Pstn() {
        namespace F = fields::FernzugangPstn;
        // A row counts as used when it has a number or one of the given flags is set. An
        // acknowledgement mode alone does not make it appear.
        auto flags = [&](int j, std::initializer_list<fields::TFieldId> ids) {
            if (!Chars(r_, F::Nr, j).empty()) return true;
            for (const fields::TFieldId id : ids)
                if (Word(r_, id, j) != 0) return true;
            return false;
        };
        std::vector<TAccessColumn> first{Text(t_.Number, 25, F::Nr), Ack(F::Mode, F::Ansage),
                                         YesNo(t_.Nsl, 5, F::Nsl), YesNo(t_.Dtmf, 5, F::Dtmf),
                                         YesNo(t_.Callback, 5, F::RRuf)};
        if (serial_) first.push_back(YesNo(t_.Serial, 8, F::Serial));
        // Qev and Gma count here although their columns stand in the second table, and Serial
        // counts even while its column is left out; a row with just one of them set still gets a
        // line.
        AccessTable(r_, F::Nr, r_.Text("MainForm", "JQTYP_PSTN"), first, [&](int j) {
            return flags(j, {F::Nsl, F::Dtmf, F::RRuf, F::Qev, F::Gma, F::Serial});
        });
        if (!released_) return;
        std::vector<TAccessColumn> second{YesNo(t_.Remote, 12, F::Qev)};
        if (panelA_) second.push_back(YesNo(t_.Panel, 10, F::Gma));
        second.push_back(Text(t_.RemoteZiel, 30, F::RZiel));
        // The empty path name makes this a continuation of the table above. Serial is not tested
        // here, so a row with nothing but Serial set stands in the first table and not in this
        // one; the two need not match line by line.
        AccessTable(r_, F::Nr, "", second, [&](int j) {
            return flags(j, {F::Nsl, F::Dtmf, F::RRuf, F::Qev, F::Gma});
        });
    }

    void Isdn() {
        namespace F = fields::FernzugangIsdn;
        auto flags = [&](int j, std::initializer_list<fields::TFieldId> ids) {
            if (!Chars(r_, F::Nr, j).empty() || !Chars(r_, F::Msn, j).empty()) return true;
            for (const fields::TFieldId id : ids)
                if (Word(r_, id, j) != 0) return true;
            return false;
        };
        std::vector<TAccessColumn> first{Text(t_.Msn, 25, F::Msn),   Text(t_.Number, 25, F::Nr),
                                         Ack(F::Mode, F::Ansage),    YesNo(t_.Nsl, 5, F::Nsl),
                                         YesNo(t_.Dtmf, 5, F::Dtmf), YesNo(t_.Callback, 5, F::RRuf)};
        if (serial_) first.push_back(YesNo(t_.Serial, 8, F::Serial));
        AccessTable(r_, F::Nr, r_.Text("MainForm", "JQTYP_ISDN"), first, [&](int j) {
            return flags(j, {F::Nsl, F::Dtmf, F::RRuf, F::Qev, F::Gma, F::Serial});
        });
        r_.Out.AddEmptyLines(1);
        if (!released_) return;
        std::vector<TAccessColumn> second{YesNo(t_.Remote, 12, F::Qev)};
        if (panelA_) second.push_back(YesNo(t_.Panel, 10, F::Gma));
        // The names come from PppZielName, which WritePpp fills, so that block has to run before
        // this one. The index counts from 0: 0 to 7 pick a name, 8 and above give "----", and an
        // undefined record within the range gives an empty cell.
        if (r_.HasIpWeg())
            second.push_back({t_.Ppp, 21, 21, [this](int j) {
                                  // A destination the list does not hold shows as none.
                                  const std::uint32_t ziel = Word(r_, F::PppZiel, j);
                                  if (Word(r_, F::Ppp, j) == 0 || ziel >= std::size(r_.PppZielName))
                                      return std::string("----");
                                  return r_.PppZielName[ziel];
                              }});
        second.push_back(Text(t_.RemoteZiel, 30, F::RZiel));
        // Ppp is tested for this table only, so a row with nothing but Ppp set appears here and
        // not in the first one.
        AccessTable(r_, F::Nr, "", second, [&](int j) {
            return flags(j, {F::Nsl, F::Dtmf, F::RRuf, F::Qev, F::Gma, F::Ppp});
        });
    }

    // Unlike PSTN and ISDN this path needs a single table: release only adds the remote and panel
    // columns, and the callers are listed either way.
    void Gsm() {
        namespace F = fields::FernzugangGsm;
        const bool so = r_.Source.SoAktiv;
        std::vector<TAccessColumn> columns{Text(t_.Number, 25, F::Nr)};
        if (!so) columns.push_back(Ack(F::Mode, F::Ansage));
        columns.push_back(YesNo(t_.Nsl, 5, F::Nsl));
        if (!so) {
            columns.push_back(YesNo(t_.Dtmf, 5, F::Dtmf));
            columns.push_back(YesNo(t_.Callback, 5, F::RRuf));
        }
        if (released_) columns.push_back(YesNo(t_.Remote, 8, F::Qev));
        if (panelB_) columns.push_back(YesNo(t_.Panel, 7, F::Gma));
        // The title takes 8 characters and the cell 5. That shifts nothing only because this is
        // the last column; one added behind it would stand off its title.
        if (serial_) columns.push_back({t_.Serial, 8, 5, Flag(F::Serial)});
        AccessTable(r_, F::Nr, r_.Text("MainForm", "JQTYP_GSM"), columns, [&](int j) {
            if (!Chars(r_, F::Nr, j).empty()) return true;
            for (const fields::TFieldId id : {F::Nsl, F::Dtmf, F::RRuf, F::Qev, F::Gma, F::Serial})
                if (Word(r_, id, j) != 0) return true;
            return false;
        });
    }

    void Ip() {
        namespace F = fields::FernzugangIp;
        if (!released_) return;
        std::vector<TAccessColumn> columns{
            {t_.Address, 25, 25, [this](int j) { return Dotted(r_, F::IpAdr, j); }},
            YesNo(t_.Remote, 10, F::Qev)};
        if (panelB_) columns.push_back(YesNo(t_.Panel, 7, F::Gma));
        if (serial_) columns.push_back(YesNo(t_.Serial, 8, F::Serial));
        columns.push_back(Text(t_.RemoteZiel, 30, F::RZiel));
        // The address is not tested: a row with an address but without Qev, Gma or Serial is left
        // out.
        AccessTable(r_, F::IpAdr, r_.Text("MainForm", "JQTYP_IP"), columns, [&](int j) {
            return Word(r_, F::Qev, j) != 0 || Word(r_, F::Gma, j) != 0 || Word(r_, F::Serial, j) != 0;
        });
    }

private:
    // Captures the field by value, since the column function runs after this call has returned.
    std::function<std::string(int)> Flag(fields::TFieldId id) {
        return [this, id](int j) { return r_.Out.JaNeinText(Word(r_, id, j)); };
    }
    TAccessColumn YesNo(const std::string& title, int width, fields::TFieldId id) {
        return {title, width, width, Flag(id)};
    }
    TAccessColumn Text(const std::string& title, int width, fields::TFieldId id) {
        return {title, width, width, [this, id](int j) { return Chars(r_, id, j); }};
    }
    TAccessColumn Ack(fields::TFieldId mode, fields::TFieldId name) {
        return {t_.Acknowledge, 21, 21,
                [this, mode, name](int j) { return AcknowledgeText(r_, mode, name, j); }};
    }

    TReport& r_;
    const TFernzuTitles t_;
    const bool released_;
    bool serial_ = false, panelA_ = false, panelB_ = false;
};

/// The numbers of the lines whose alarm releases remote access: six at most, then "....".
std::string ReleaseLines(const TReport& r) {
    std::string list;
    int count = 0;
    for (int i = 0; i < RecordCount(fields::Linie::LiFkt); ++i) {
        if (Word(r, fields::Linie::LiFkt, i) != 1) continue;
        list += (count == 0 ? "" : ",") + std::to_string(i + 1);
        if (++count > 5) {
            list += "....";
            break;
        }
    }
    return list;
}

} // namespace

void WriteFernzugang(TReport& r) {
    if (r.Source.AlarmBox) return;
    auto text = [&](const char* key) { return r.Text(kFernzuSection, key); };
    const std::string title = text("LabelFernzugang");
    r.Out.AddLine(title, "", 0);
    // This setting lives in the shared lines object, so it has to go back to 0 below, or the
    // labels of later blocks would be affected too.
    r.Out.LabelWidthAdd = 5;
    // Only the two modes the page stores have a text.
    const std::uint32_t mode = Word(r, fields::Kunde::FernzuOn);
    r.Out.AddLine(title, mode == 0 ? text("RemoteNie") : mode == 1 ? text("RemoteCfg") : std::string(), 1);
    ValueLine(r, fields::SysAllg::RemoteTime, IntToStr(Word(r, fields::SysAllg::RemoteTime)));
    if (mode != 0) {
        const std::string lines = ReleaseLines(r);
        r.Out.AddLine(text("LabelFreigabeL"), lines.empty() ? text("LabelFreigImmer") : lines, 1);
        const bool panel = Word(r, fields::Geraet::FernzuFreigabe) != 0;
        // At most one releasing panel is printed, the first that fits. Function 8 has its own
        // switch in SchnittstAllg; the other panels share FernzuFreigabe and are tried in the same
        // order as for the column title. With only FernzuFreigabe set and functions 4 and 6
        // present, the result is FernZuGma. If none fits, the line is left out.
        const char* by = Word(r, fields::SchnittstAllg::FernzuFreigabeAbi) != 0 && r.HasSchnittstFunction({8})
                             ? "FernZuAbi"
                         : panel && r.HasSchnittstFunction({6, 5, 13}) ? "FernZuGma"
                         : panel && r.HasSchnittstFunction({4})        ? "LabelGMAHager"
                         : panel && r.HasSchnittstFunction({3})        ? "LabelGMADaitem"
                                                                       : nullptr;
        if (by != nullptr) r.Out.AddLine(text("LabelFreigabeG"), text(by), 1);
    }
    r.Out.LabelWidthAdd = 0;
    r.Out.AddEmptyLines(1);
    const std::uint32_t dev = r.Data.Geraet.DevTyp;
    TAccessTables tables(r);
    // A device type picks at most two tables: type 4 writes PSTN and then GSM, type 3 GSM and then
    // IP, type 12 none. The empty lines between them are written in each case, whether or not a
    // table had rows.
    if (dev == 4 || dev == 5 || dev == 6) tables.Pstn();
    if (dev == 0 || dev == 1 || dev == 2 || dev == 8) tables.Isdn();
    r.Out.AddEmptyLines(1);
    if (dev == 1 || dev == 3 || dev == 4 || dev == 10 || dev == 11) tables.Gsm();
    r.Out.AddEmptyLines(1);
    if (dev == 2 || dev == 3 || dev == 5 || dev == 7 || dev == 9) tables.Ip();
    r.BlockEnd();
}

} // namespace report
