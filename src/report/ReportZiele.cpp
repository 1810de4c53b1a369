// The destination blocks: the receiving centres as a table with each destination's details, then
// the SMS, voice and e-mail destinations, each a table of the destinations defined.
#include "core/Globalfkt.h"
#include "record/CfgData.h"
#include "record/CfgKunde.h"
#include "report/Report.h"
#include "report/ReportBlocks.h"
#include "rtl/Cp1252.h"
#include "rtl/IniFile.h"

namespace report {

namespace {

constexpr const char* kSection = "Ziele";
/// The blank gap between the two halves of a detail line.
constexpr int kGap = 12;

/// The transmission path of a receiving centre: its text and whether it carries packets.
struct TNslWeg {
    // Stays empty for a device type that NslWeg does not know; the path column of the table is
    // then blank.
    std::string Text;
    // WriteNslDetails gets this flag and leaves out the polling, route and test lines when it is
    // false.
    bool Packet = false;
};

/// The device's first (0) or second (1) path for a destination's path selection.
int MappedWeg(std::uint32_t devSubTyp, std::uint32_t selection) {
    // On subtype 5 the selections 0 and 1 both stay on the first path, which there stands for two
    // IP paths, and only 2 reaches the second. On the other subtypes 1 is the second path. Any
    // other value falls back to the first.
    if (devSubTyp == 5) return selection == 2 ? 1 : 0;
    return selection == 1 ? 1 : 0;
}

// Works in two steps: MappedWeg reduces the selection to the first or second path, then the switch
// on the device type turns that into a text and the packet flag. The raw selection is still needed
// for numbering the IP paths.
TNslWeg NslWeg(const TReport& r, std::uint32_t selection) {
    const std::uint32_t dev = r.Data.Geraet.DevTyp, sub = r.Data.Geraet.DevSubTyp;
    const int weg = MappedWeg(sub, selection);
    auto text = [&](const char* key) { return r.Text("MainForm", key); };
    // The IP path of the types with two IP paths names the one chosen.
    auto ipNumbered = [&] {
        // Numbers from the raw selection, because the mapped path is 0 for both IP paths: on
        // subtype 5, selection 1 gives path 0 and the IP text followed by "2".
        return sub == 5 ? text("JQTYP_IP") + std::to_string(static_cast<long long>(selection) + 1)
                        : text("JQTYP_IP");
    };
    switch (dev) {
    case 0:
        return weg == 0 ? TNslWeg{text("JQTYP_ISDN"), false} : TNslWeg{text("JQTYP_X31"), true};
    case 1:
        return {text(weg == 0 ? "JQTYP_ISDN" : "JQTYP_GSM"), false};
    case 2:
        return weg == 0 ? TNslWeg{text("JQTYP_ISDN"), false} : TNslWeg{text("JQTYP_IP"), true};
    case 3:
        return weg == 0 ? TNslWeg{ipNumbered(), true} : TNslWeg{text("JQTYP_GSM"), false};
    case 4:
        return {text(weg == 0 ? "JQTYP_PSTN" : "JQTYP_GSM"), false};
    case 5:
        return weg == 0 ? TNslWeg{text("JQTYP_PSTN"), false} : TNslWeg{text("JQTYP_IP"), true};
    case 6:
        return {text("JQTYP_PSTN"), false};
    case 7:
        return {weg == 0 ? ipNumbered() : text("JQTYP_GPRS"), true};
    case 8:
        return weg == 0 ? TNslWeg{text("JQTYP_ISDN"), false} : TNslWeg{text("JQTYP_GPRS"), true};
    case 9:
        return {text("JQTYP_IP"), false};
    case 10:
        return {text("JQTYP_GSM"), false};
    case 11:
        return {text(weg == 0 ? "JQTYP_UMTS" : "JQTYP_GSM"), false};
    case 12:
        return {text(weg == 0 ? "JQTYP_UMTS" : "JQTYP_GPRS"), false};
    default:
        // An unknown type yields an empty text and no packet flag, so the caller still prints the
        // row.
        return {};
    }
}

/// A detail line: the label in the block's 35 columns, ":" and the value.
void DetailLine(TReport& r, const std::string& label, const std::string& value) {
    // The 35 columns hold only while LabelWidthAdd is 10, as WriteZieleNsl sets it before the
    // details are written: 25 + 10. With another value the colons move.
    r.Out.AddDirect(Cell(label, kLabelWidth + r.Out.LabelWidthAdd) + ":" + value);
}

/// A label in 25 columns, ":" and the value, the whole in 35 columns.
std::string ShortPair(const std::string& label, const std::string& value) {
    // The label and the colon take 26 columns, which leaves 9 for the value. With the gap of 12
    // the second half of a line starts after 47 columns.
    return Cell(Cell(label, kLabelWidth) + ":" + value, 35);
}

// Runs for each of the eight records, also those without a name, so each block of lines carries
// its own condition. The redundancy lines and the automatic call rows do not ask for a name. The
// order of the blocks is the order of the printed lines.
void WriteNslDetails(TReport& r, int i, bool packet) {
    const TCfgZielNsl& z = r.Data.ZielNsl[i];
    const bool named = !RecordChars(z.Name).empty();
    const std::uint32_t typ = z.Typ, dev = r.Data.Geraet.DevTyp, sub = r.Data.Geraet.DevSubTyp;
    const std::uint32_t opts = r.Kunde.OptFlags;
    auto label = [&](const char* key) { return r.Text(kSection, key); };
    auto yn = [&](std::uint32_t v) { return r.Out.JaNeinText(v); };
    if (named && typ == 1) r.Out.AddDirect(Cell(label("ChBoxTelim16Li"), 25) + ":" + Cell(yn(z.Telim16), 5));
    if (named && (opts & kCfgOptBlockSts) != 0 && typ != 1) {
        static constexpr const char* kEvNb[] = {"Send_Evt_Nb_NONE", "Send_Evt_Nb_8Bit", "Send_Evt_Nb_16Bit"};
        const std::uint32_t evNb = z.EvNb;
        // The range check keeps a stored format of 3 or more from reading past the three keys; the
        // text is then empty, but its 35 columns remain so that the second half keeps its place.
        const std::string format = evNb < 3 ? label(kEvNb[evNb]) : std::string();
        r.Out.AddDirect(Cell(format, 35) + StringOfChar(' ', kGap) + Cell(label("ChBoxPortInv"), 25) + ":" +
                        yn(z.PortInv));
        r.Out.AddDirect(ShortPair(label("ChBoxBlockSts"), yn(z.BlockSts)) + StringOfChar(' ', kGap) +
                        ShortPair(label("ChBoxWayChange"), yn(z.WayChange)));
    }
    const std::uint32_t ersatz = z.Ersatz;
    // On subtype 3 the second record gets these lines even when ersatz is 0. The count below
    // starts at 1 and never matches 0, so the partner is then printed as 0.
    if ((i == 1 && sub == 3) || (dev == 7 && ersatz != 0)) {
        // The partner is counted among the other named destinations; 0 when the count finds none.
        int partner = 0, count = 0;
        // With records 0, 2 and 5 named, i = 2 and ersatz = 2, record 0 counts as 1, record 2 is
        // skipped as the destination itself and record 5 counts as 2, so partner becomes 6, the
        // row number shown in the table.
        for (int j = 0; j < 8; ++j) {
            if (RecordChars(r.Data.ZielNsl[j].Name).empty() || j == i) continue;
            ++count;
            if (static_cast<std::uint32_t>(count) == ersatz) partner = j + 1;
        }
        DetailLine(r, r.Text("Report", "LabelRedundanz"), std::to_string(partner));
        DetailLine(r, label("QIJ_Verzögerung"), IntToStr(z.Pollfre2));
        const std::int32_t minutes = static_cast<std::int32_t>(z.MaxVbTime);
        // The value printed is days, a comma and whole hours, not a decimal fraction: 3059 minutes
        // are 2 days with 179 left, which gives 2 hours and the text "2,2". The remaining 59
        // minutes are dropped.
        const std::int32_t days = minutes / 1440, hours = (minutes - 1440 * days) / 60;
        DetailLine(r, label("QIJ_VbTimer"), std::to_string(days) + "," + std::to_string(hours));
    }
    if (packet && named && typ == 3) {
        DetailLine(r, label("LabelPollfre"), IntToStr(z.Pollfre));
        DetailLine(r, label("LabelToleranz"), IntToStr(z.Toleranz));
    }
    // The route lines are left out where a partner is set on type 7 or subtype 3. The comparison
    // is signed, so only a value above zero counts as a partner here.
    if (packet && named && !((dev == 7 || sub == 3) && static_cast<std::int32_t>(ersatz) > 0)) {
        // Whole division: 150 is printed as 2, and anything under 60 as 0.
        DetailLine(r, label("LabelRouteTime"), std::to_string(static_cast<std::int32_t>(z.RouteTime) / 60));
        DetailLine(r, label("LabelRouteInt"), IntToStr(z.RouteInt));
    }
    if (typ == 3 || typ == 4)
        for (const TCfgZielNslAutoS& row : z.AutoS) {
            const std::string number = RecordChars(row.RufNr);
            // A row without a call number is skipped with its try time and delay, and the printed
            // lines do not show which row they came from.
            if (number.empty()) continue;
            DetailLine(r, label("LAutoSRufNr"), number);
            DetailLine(r, label("LAutoSTryTime"), IntToStr(row.TryTime));
            DetailLine(r, label("LAutoSTryDelay"), IntToStr(row.TryDelay));
        }
    // The condition is the same as for the polling lines above, but the block stays separate
    // because the automatic call rows are printed between the two.
    if (packet && named && typ == 3) {
        DetailLine(r, label("LabelIntervall"), IntToStr(z.TestInt));
        DetailLine(r, label("LabelCntStoer"), IntToStr(z.TestCnt));
        DetailLine(r, label("LabelDelay"), IntToStr(z.TestDelay));
        DetailLine(r, label("LabelIntBeiStoe"), IntToStr(z.TestIntBeiStoe));
    }
    if (packet && named && (opts & kCfgOptPollBeiIpVerb) != 0) {
        r.Out.AddDirect(ShortPair(label("CoBoxPollCheck"), yn(z.PollChk)) + StringOfChar(' ', kGap) +
                        ShortPair(label("CoBoxPollReq"), yn(z.PollReq)));
        r.Out.AddDirect(ShortPair(label("LabelPollReqIntv"), IntToStr(z.PollReqIntv)));
    }
}

/// The row number and name of a destination table: "3:Name".
std::string RowName(int i, const char* name, std::size_t capacity) {
    // The name arrives as a plain pointer that no longer carries the array's size, so the caller
    // has to pass the size of the record's field.
    return std::to_string(i + 1) + ":" + RecordChars(name, capacity);
}

/// The heading of a destination block, by its channel's title key.
void DestinationHeading(TReport& r, const char* channelKey) {
    r.Out.AddLine(r.Text("Report", "ZieleCfg") + " " + r.Text("Report", channelKey), "", 0);
}

/// The rows of a table of the SMS, voice or e-mail destinations: the column header before the
/// first destination defined, then a row for each, its number and name in 25 columns first.
template <class TZiel, class THeader, class TRow>
void DestinationRows(TReport& r, const TZiel (&records)[32], THeader header, TRow row) {
    // Set by the first named record, so a table without destinations prints no column header
    // either. The array reference in the signature accepts only tables of exactly 32 records.
    bool written = false;
    for (int i = 0; i < 32; ++i) {
        const TZiel& z = records[i];
        // Empty records are skipped without renumbering: if only records 0 and 4 have names, the
        // rows are numbered 1 and 5.
        if (RecordChars(z.Name).empty()) continue;
        if (!written) r.Out.AddDirect(header());
        written = true;
        r.Out.AddDirect(Cell(RowName(i, z.Name, sizeof z.Name), 25) + row(z));
    }
}

} // namespace

void WriteZieleNsl(TReport& r) {
    // Widens the label column of DetailLine to 35. It must be set before the details are written
    // and is taken back at the end, also when the channel is off.
    r.Out.LabelWidthAdd = 10;
    static constexpr const char* kTyp[] = {"Typ_VDS_STD", "Typ_TELIM", "Typ_VOQ", "Typ_KIJ", "Typ_AES"};
    const std::uint32_t dev = r.Data.Geraet.DevTyp;
    // Tells both that the heading and column titles are out and, after the loop, that there is a
    // block to close.
    bool header = false;
    if (r.Kunde.UseNsl != 0) {
        for (int i = 0; i < 8; ++i) {
            const TCfgZielNsl& z = r.Data.ZielNsl[i];
            const bool named = !RecordChars(z.Name).empty();
            if (!header && named) {
                DestinationHeading(r, "NslCfg");
                auto label = [&](const char* key, int width) { return Cell(r.Text(kSection, key), width); };
                // The columns before the ID add up to 58 (23 + 8 + 5 + 12 + 5 + 5). The data row
                // below and the indent of the additional ID rows repeat these widths, so a change
                // here has to be made in all three places.
                r.Out.AddDirect(label("LabelBez", 23) + label("LabelWeg", 8) + label("LabelKozd", 5) +
                                label("LabelTyp", 12) + label("LShowVolt", 5) + label("LShowWeg", 5) +
                                label("LabelID", 15) +
                                label(dev == 2 || dev == 5 ? "LabelRufNr" : "LabelSMSRufNr", 21));
                header = true;
            }
            // Determined outside the test for a name because its packet flag is passed to
            // WriteNslDetails for every record.
            const TNslWeg weg = NslWeg(r, z.Weg);
            if (named) {
                const std::uint32_t typ = z.Typ;
                std::string row = Cell(RowName(i, z.Name, sizeof z.Name), 23) + Cell(weg.Text, 8) +
                                  Cell(r.Out.JaNeinText(z.Kozd), 5) +
                                  Cell(typ < 5 ? r.Text("Report", kTyp[typ]) : std::string(), 12);
                // Only the TELIM protocol knows the two fault flags.
                row += typ == 1 ? Cell(r.Out.JaNeinText(z.ShowVoltTrbl), 5) +
                                      Cell(r.Out.JaNeinText(z.ShowWayTrbl), 5)
                                : StringOfChar(' ', 10);
                // Only the first ID and number stand in the main row; the other three pairs follow
                // in rows of their own.
                row += Cell(RecordChars(z.ID[0]), 15) + Cell(RecordChars(z.RufNr[0]), 21);
                r.Out.AddDirect(row);
            }
            // A pair is printed as soon as one of its halves is filled, indented by 58 blanks so
            // that it stands under the ID and number columns.
            for (int k = 1; k < 4; ++k) {
                const std::string id = RecordChars(z.ID[k]), number = RecordChars(z.RufNr[k]);
                if (!id.empty() || !number.empty())
                    r.Out.AddDirect(StringOfChar(' ', 58) + Cell(id, 15) + Cell(number, 21));
            }
            WriteNslDetails(r, i, weg.Packet);
            if (named) r.Out.AddEmptyLines(1);
        }
        // Without a named destination no heading was written, so no block is closed.
        if (header) r.BlockEnd();
    }
    r.Out.LabelWidthAdd = 0;
}

void WriteZieleSms(TReport& r) {
    // Returns before the settings file is read or anything is printed. With the channel on, the
    // heading and the block end are written even if no destination is defined.
    if (r.Kunde.UseSms == 0) return;
    // The service centres' names are the settings file's, by the kind of the device's path.
    static constexpr const char* kServer[] = {"None",     "ServTxt0", "ServTxt2", "ServTxt1",
                                              "ServTxt3", "ServTxt4", "ServTxt5"};
    const std::uint32_t dev = r.Data.Geraet.DevTyp;
    const std::string file = r.Source.Gf.SettingsFileName();
    // Types 4, 5 and 6 are those whose first path NslWeg names as PSTN.
    const char* section = dev == 4 || dev == 5 || dev == 6 ? "ServerPstn" : "Server";
    std::string server[7];
    // The index is the server code stored in a destination, and the keys are not in numerical
    // order: code 2 reads ServTxt2 but code 3 reads ServTxt1. Sorting the keys would print wrong
    // names. A missing file or key gives "--".
    for (int n = 0; n < 7; ++n)
        server[n] = file.empty()
                        ? std::string("--")
                        : rtl::Utf8ToCp1252(rtl::TIniFile(file).ReadString(section, kServer[n], "--"));
    DestinationHeading(r, "SmsCfg");
    DestinationRows(
        r, r.Data.ZielSms,
        [&] {
            return Cell(r.Text(kSection, "LabelBez"), 25) + Cell(r.Text(kSection, "LabelServer"), 15) +
                   Cell(r.Text(kSection, "LabelSMSRufNr"), 20);
        },
        [&](const TCfgZielSms& z) {
            const std::uint32_t code = z.ServerCode;
            // A code outside the seven names leaves the column blank, unlike the "--" of a name
            // that could not be read.
            return Cell(code < 7 ? server[code] : "", 15) + Cell(RecordChars(z.RufNr), 20);
        });
    if (const std::string text = RecordChars(r.Data.SysAllg.SmsDeviceText); !text.empty())
        r.Out.AddLine(r.Text(kSection, "LabelDeviceText"), text, 1);
    r.BlockEnd();
}

void WriteZieleVoice(TReport& r) {
    if (r.Kunde.UseVoice == 0) return;
    const std::uint32_t dev = r.Data.Geraet.DevTyp;
    // Only types 1 and 8 look at the destination's selection; the other types have one fixed text
    // whatever is stored, and an unknown type has none.
    auto pathText = [&](std::uint32_t selection) -> std::string {
        auto text = [&](const char* key) { return r.Text("MainForm", key); };
        switch (dev) {
        case 0:
        case 2:
            return text("JQTYP_ISDN");
        case 1:
            return text(selection == 0 ? "JQTYP_ISDN" : "JQTYP_GSM");
        case 3:
            return text("JQTYP_GSM");
        case 4:
        case 5:
        case 6:
            return text("JQTYP_PSTN");
        case 7:
            return text("JQTYP_IPGPRS");
        case 8:
            return text(selection == 0 ? "JQTYP_ISDN" : "JQTYP_ISDNGPRS");
        case 9:
            return text("JQTYP_IP");
        case 10:
        case 11:
            return text("JQTYP_GSM");
        case 12:
            return text("JQTYP_GPRS");
        default:
            return {};
        }
    };
    // Decided once for the header and the rows, because both must add or leave out the same 6
    // columns for the later ones to stay aligned.
    const bool quitt = r.Kunde.OptNakPort != 0;
    DestinationHeading(r, "VoiceCfg");
    DestinationRows(
        r, r.Data.ZielVoice,
        [&] {
            auto label = [&](const char* key, std::size_t chars, int width) {
                // Cuts the title before padding it: the tries title keeps 4 characters in a column
                // of 5, so a blank remains before the next one. The limit of 255 is meant for
                // titles that are not to be shortened.
                return Cell(r.Text(kSection, key).substr(0, chars), width);
            };
            return label("LabelBez", 255, 25) + label("LabelWeg", 255, 15) + label("LabelSMSRufNr", 255, 20) +
                   label("LabelDtmf", 255, 10) + (quitt ? label("LabelQuitt", 255, 6) : std::string()) +
                   label("LabelVersuch", 4, 5) + label("LabelPause", 5, 6) + label("LabelRufzeit", 4, 7);
        },
        [&](const TCfgZielVoice& z) {
            // The widths follow the header's order: 15, 20, 10, the optional 6, then 5, 6 and 7,
            // after the 25 that DestinationRows puts in front.
            return Cell(pathText(z.Weg), 15) + Cell(RecordChars(z.RufNr), 20) +
                   Cell(RecordChars(z.Dtmf), 10) +
                   (quitt ? Cell(r.Out.JaNeinText(z.Quitt), 6) : std::string()) + Cell(IntToStr(z.VbTry), 5) +
                   Cell(IntToStr(z.VbDelay), 6) + Cell(IntToStr(z.Rufzeit), 7);
        });
    r.BlockEnd();
}

void WriteZieleEMail(TReport& r) {
    if (r.Kunde.UseEMail == 0) return;
    DestinationHeading(r, "EMailCfg");
    DestinationRows(
        r, r.Data.ZielEMail,
        [&] {
            return Cell(r.Text(kSection, "LabelBez"), 25) + Cell(r.Text(kSection, "LabelEMailServer"), 25) +
                   Cell(r.Text(kSection, "LabelEMailAdr"), 20);
        },
        [&](const TCfgZielEMail& z) {
            // An account number the record cannot hold names no account.
            const std::uint32_t account = z.Server;
            return Cell(account < 8 ? RecordChars(r.Data.EMailKonto[account].Bez) : std::string(), 25) +
                   Cell(RecordChars(z.Adresse), 20);
        });
    // The subject comes from the device's general settings, not from a destination, so it is
    // printed once below the table and only when it is set.
    if (const std::string subject = RecordChars(r.Data.SysAllg.EMailDeviceText); !subject.empty())
        r.Out.AddLine(r.Text(kSection, "LabelEMailBetreff"), subject, 1);
    r.BlockEnd();
}

} // namespace report
