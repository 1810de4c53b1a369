// The system messages of the four channels: for each set that reports to a destination, which
// device events it reports, after which delay, with which code and line number (receiving
// centres), text or announcement (the other channels), and its destinations.
#include "core/FieldCatalogue.h"
#include "core/Globalfkt.h"
#include "core/SysMeldEvents.h"
#include "core/fields/SysMeldNsl.h"
#include "record/CfgData.h"
#include "record/CfgKunde.h"
#include "report/Report.h"
#include "report/ReportBlocks.h"
#include "report/ReportFields.h"

namespace report {

namespace {

constexpr const char* kSysMeldSection = "SysMeld";
/// The events in the report's order; the last one, the remote reset, has a yes/no alone.
constexpr int kEventOrder[sysmeld::kEvents] = {sysmeld::kWeg1,       sysmeld::kWeg2,       sysmeld::kLan2,
                                               sysmeld::kNetzStoeAL, sysmeld::kAkkuStoeAL, sysmeld::kS1Stoer,
                                               sysmeld::kSabotage,   sysmeld::kS1Dev,      sysmeld::kReset,
                                               sysmeld::kRevision,   sysmeld::kRReset};
constexpr int kRemoteReset = 10;

/// The event labels and column titles every channel's block prints with.
struct TSysMeldTexts {
    std::string Event[sysmeld::kEvents];
    std::string SystemMeld, Ausl, Zeit, Line, Ziele, SmsTxt, Voice, Meldart, EMailTxt, AnEine;
};

TSysMeldTexts SysMeldTexts(const TReport& r) {
    auto text = [&](const char* key) { return r.Text(kSysMeldSection, key); };
    TSysMeldTexts t;
    for (int e = 0; e < sysmeld::kEvents; ++e)
        t.Event[e] = text(sysmeld::Event(kEventOrder[e]).Key);
    // The interface fault is named after the interface the device has.
    t.Event[5] = text(r.HasSchnittstFunction({8})      ? "Abi/S1Stoer"
                      : r.HasSchnittstFunction({3})    ? "Daitem/S1Stoer"
                      : r.HasSchnittstFunction({4})    ? "Hager/S1Stoer"
                      : r.HasSchnittstFunction({6, 5}) ? "GMA/S1Stoer"
                      : r.HasSchnittstFunction({13})   ? "GMA/Sintony"
                                                       : "S1Stoer");
    t.Event[0] = r.InsertWegTypNames(t.Event[0]);
    t.Event[1] = r.InsertWegTypNames(t.Event[1]);
    t.SystemMeld = text("LabelSystemMeld");
    t.Ausl = text("LabelAuslNsl");
    t.Zeit = text("LabelZeitNsl");
    t.Line = text(r.Sia() ? "LabelLineSia" : "LabelLineNsl");
    t.Ziele = text("LabelZieleNsl");
    t.SmsTxt = text("LabelSmsTxt");
    t.Voice = text("LabelVoice");
    t.Meldart = text("LabelMeldart");
    t.EMailTxt = text("LabelEMailTxt");
    t.AnEine = text("LabelAnEineNsl");
    return t;
}

std::uint32_t SlotWord(const TReport& r, sysmeld::TSlot slot, int record) {
    return Word(r, slot.Id, record, slot.Element);
}

/// The sets of the channel that report to a destination; none when the block is not written.
std::vector<int> SetsInUse(const TReport& r, int channel, std::uint32_t enabled) {
    std::vector<int> sets;
    if (enabled == 0 || r.Source.AlarmBox) return sets;
    const fields::TFieldId ziel = sysmeld::ZielOf(channel);
    for (int set = 0; set < RecordCount(ziel); ++set)
        if (!ZielList(r, ziel, set).empty()) sets.push_back(set);
    return sets;
}

/// The one-destination line between its empty lines, then the destination line.
void SysMeldDestinations(TReport& r, const TSysMeldTexts& t, int channel, int set, std::uint32_t marked) {
    r.Out.AddEmptyLines(1);
    r.Out.AddLine(t.AnEine, r.Out.JaNeinText(Word(r, sysmeld::AlleZieleOf(channel), set)), 1);
    r.Out.AddEmptyLines(1);
    r.Out.AddLine(t.Ziele, ZielList(r, sysmeld::ZielOf(channel), set, marked), 1);
}

/// Receiving centres and voice leave out the second path's fault on the types with one path and
/// the second LAN's on the types without it.
bool ShownAtNslOrVoice(std::uint32_t dev, int e) {
    if (e == 1) return dev != 9 && dev != 10;
    if (e == 2) return dev != 10 && dev != 11 && dev != 12;
    return true;
}

/// SMS and e-mail report the second LAN's fault only on variant 4, which has no second path.
bool ShownAtSmsOrEMail(const TReport& r, int e) {
    const std::uint32_t dev = r.Data.Geraet.DevTyp, sub = r.Data.Geraet.DevSubTyp;
    if (e == 1) return dev != 6 && dev != 9 && dev != 10 && sub != 4;
    if (e == 2) return sub == 4 && dev != 10 && dev != 11 && dev != 12;
    return true;
}

/// The code of an event: without the SIA option two hexadecimal digits, with it the alarm and
/// restore codes.
std::string SysMeldCodeText(const TReport& r, int event, int set) {
    const std::uint32_t code = SlotWord(r, sysmeld::CodeOf(event), set);
    if (!r.Sia()) return Global_Fkt::IntToHex2(static_cast<int>(code));
    return Global_Fkt::WordToCodeText(static_cast<int>(code)) + "/" +
           Global_Fkt::WordToCodeText(static_cast<int>(SlotWord(r, sysmeld::RestoreOf(event), set)));
}

/// The notes on the message type of the path and interface faults whose code says it.
void MessageTypeNotes(TReport& r, const TSysMeldTexts& t, int set) {
    struct TNote {
        int Event;
        std::uint32_t Code;
        const char* Key;
    };
    static constexpr TNote kNotes[] = {{sysmeld::kWeg1, 58, "Wegespez"},
                                       {sysmeld::kWeg1, 52, "Allgemein"},
                                       {sysmeld::kWeg2, 59, "Wegespez"},
                                       {sysmeld::kWeg2, 52, "Allgemein"},
                                       {sysmeld::kS1Stoer, 48, "MldgArt_System_Allg"},
                                       {sysmeld::kS1Stoer, 85, "MldgArt_System_Def"}};
    const std::string meld = r.Text(kSysMeldSection, "LabelMeld");
    for (const TNote& note : kNotes)
        if (SlotWord(r, sysmeld::EnableOf(sysmeld::kNsl, note.Event), set) != 0 &&
            SlotWord(r, sysmeld::CodeOf(note.Event), set) == note.Code)
            // Report order and event numbers agree for these three events.
            r.Out.AddLine(meld + " " + t.Event[note.Event], r.Text(kSysMeldSection, note.Key), 1);
}

void WriteSmsOrEMail(TReport& r, int channel, std::uint32_t enabled, const char* titleKey,
                     const std::string& textLabel) {
    const TSysMeldTexts t = SysMeldTexts(r);
    const std::vector<int> sets = SetsInUse(r, channel, enabled);
    if (sets.empty()) return;
    r.Out.AddLine(t.SystemMeld + " " + r.Text("Report", titleKey), "", 0);
    r.Out.AddDirect(Cell(t.Ausl, 37) + Cell(t.Zeit, 17));
    for (const int set : sets) {
        r.Out.AddEmptyLines(1);
        r.Out.AddDirect(std::to_string(set + 1));
        for (int e = 0; e < kRemoteReset; ++e) {
            if (!ShownAtSmsOrEMail(r, e)) continue;
            const int event = kEventOrder[e];
            std::string value =
                Cell(r.Out.JaNeinText(SlotWord(r, sysmeld::EnableOf(channel, event), set)), 10);
            if (const sysmeld::TSlot delay = sysmeld::DelayOf(channel, event); delay.Valid())
                value += IntToStr(SlotWord(r, delay, set));
            r.Out.AddLine(t.Event[e], value, 1);
        }
        r.Out.AddEmptyLines(1);
        for (int e = 0; e < kRemoteReset; ++e) {
            if (!ShownAtSmsOrEMail(r, e)) continue;
            const sysmeld::TSlot text = sysmeld::TextOf(channel, kEventOrder[e]);
            r.Out.AddLine(textLabel + "(" + t.Event[e] + ")", Chars(r, text.Id, set, text.Element), 1);
        }
        SysMeldDestinations(r, t, channel, set, 0);
    }
    r.BlockEnd();
}

} // namespace

void WriteSysMeldNsl(TReport& r) {
    // The channels' blocks all print with a label column of 28 characters.
    r.Out.LabelWidthAdd = 3;
    const TSysMeldTexts t = SysMeldTexts(r);
    const std::vector<int> sets = SetsInUse(r, sysmeld::kNsl, r.Kunde.UseNsl);
    if (sets.empty()) return;
    const std::uint32_t dev = r.Data.Geraet.DevTyp;
    r.Out.AddLine(t.SystemMeld + " " + r.Text("Report", "NslCfg"), "", 0);
    r.Out.AddDirect(Cell(t.Ausl, 37) + Cell(t.Zeit, r.Sia() ? 19 : 18) + Cell(t.Meldart, 14) +
                    Cell(t.Line, 17));
    for (const int set : sets) {
        r.Out.AddEmptyLines(1);
        r.Out.AddDirect(std::to_string(set + 1));
        for (int e = 0; e < sysmeld::kEvents; ++e) {
            if (!ShownAtNslOrVoice(dev, e)) continue;
            const int event = kEventOrder[e];
            if (e == kRemoteReset) {
                // The remote reset is the reset message's kind.
                r.Out.AddLine(t.Event[e], r.Out.JaNeinText(Word(r, fields::SysMeldNsl::ResetArt, set)), 1);
                continue;
            }
            std::string value =
                Cell(r.Out.JaNeinText(SlotWord(r, sysmeld::EnableOf(sysmeld::kNsl, event), set)), 10);
            const sysmeld::TSlot delay = sysmeld::DelayOf(sysmeld::kNsl, event);
            value += delay.Valid() ? Cell(IntToStr(SlotWord(r, delay, set)), 15) : std::string(15, ' ');
            value +=
                Cell(SysMeldCodeText(r, event, set), 15) + IntToStr(SlotWord(r, sysmeld::LineOf(event), set));
            r.Out.AddLine(t.Event[e], value, 1);
        }
        MessageTypeNotes(r, t, set);
        SysMeldDestinations(r, t, sysmeld::kNsl, set, 0);
    }
    r.BlockEnd();
}

void WriteSysMeldSms(TReport& r) {
    WriteSmsOrEMail(r, sysmeld::kSms, r.Kunde.UseSms, "SmsCfg", r.Text(kSysMeldSection, "LabelSmsTxt"));
}

void WriteSysMeldVoice(TReport& r) {
    const TSysMeldTexts t = SysMeldTexts(r);
    const std::vector<int> sets = SetsInUse(r, sysmeld::kVoice, r.Kunde.UseVoice);
    if (sets.empty()) return;
    const std::uint32_t dev = r.Data.Geraet.DevTyp;
    r.Out.AddLine(t.SystemMeld + " " + r.Text("Report", "VoiceCfg"), "", 0);
    r.Out.AddDirect(Cell(t.Ausl, 37) + Cell(t.Zeit, 17) + Cell(t.Voice, 17));
    for (const int set : sets) {
        r.Out.AddEmptyLines(1);
        r.Out.AddDirect(std::to_string(set + 1));
        for (int e = 0; e < kRemoteReset; ++e) {
            if (!ShownAtNslOrVoice(dev, e)) continue;
            const int event = kEventOrder[e];
            std::string value =
                Cell(r.Out.JaNeinText(SlotWord(r, sysmeld::EnableOf(sysmeld::kVoice, event), set)), 12);
            const sysmeld::TSlot delay = sysmeld::DelayOf(sysmeld::kVoice, event);
            value += delay.Valid() ? Cell(IntToStr(SlotWord(r, delay, set)), 12) : std::string(12, ' ');
            const sysmeld::TSlot name = sysmeld::TextOf(sysmeld::kVoice, event);
            value += Cell(Chars(r, name.Id, set, name.Element), 17);
            r.Out.AddLine(t.Event[e], value, 1);
        }
        SysMeldDestinations(r, t, sysmeld::kVoice, set, Word(r, sysmeld::QuittMaskOf(sysmeld::kVoice), set));
    }
    r.Out.AddDirect(r.Text("Linie", "LabelDestACK"));
    r.BlockEnd();
}

void WriteSysMeldEMail(TReport& r) {
    WriteSmsOrEMail(r, sysmeld::kEMail, r.Kunde.UseEMail, "EMailCfg",
                    r.Text(kSysMeldSection, "LabelEMailTxt"));
    // The routine calls that follow have their own label width.
    r.Out.LabelWidthAdd = 0;
}

} // namespace report
