// The update instruction files, case by case: small files and the record bytes expected after
// applying each, written from the description of the file's sections and their targets, not
// from the reader. Byte places are counted from each area's record as the description gives them.
#include "core/UpdateFile.h"
#include "record/CfgData.h"
#include "record/CfgKunde.h"
#include "rtl/Cp1252.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

// Selects the record that an offset counts from, so offset 120 in Data and offset 120 in Kunde are
// unrelated places.
enum class TBlk { Data, Kunde };
// How a place is written and compared: a 32-bit word with its low byte first, a zero-terminated
// text, or four single bytes in address order.
enum class TWhat { U32, Text, Octets };

/// One byte place of the record and what it must hold afterwards.
struct TExpect {
    TBlk Block;
    std::size_t Offset;
    // Decides which one of Word, Text and Oct counts; the other two keep their defaults and are
    // ignored.
    TWhat What;
    std::uint32_t Word = 0;
    std::string Text{};
    std::uint8_t Oct[4]{};
};

// The builders from here to Dip keep the case table short. Dw and Dt give a word and a text in the
// data record, Kw and Kt the same in the customer record. What they return serves as a preset and
// as an expectation alike.
TExpect Dw(std::size_t offset, std::uint32_t word) {
    return {TBlk::Data, offset, TWhat::U32, word};
}
TExpect Kw(std::size_t offset, std::uint32_t word) {
    return {TBlk::Kunde, offset, TWhat::U32, word};
}
TExpect Dt(std::size_t offset, std::string text) {
    return {TBlk::Data, offset, TWhat::Text, 0, std::move(text)};
}
TExpect Kt(std::size_t offset, std::string text) {
    return {TBlk::Kunde, offset, TWhat::Text, 0, std::move(text)};
}
// The octets stay in the order in which an address is written: 10, 0, 0, 1 means the bytes 0A 00
// 00 01 from the offset on, while a word would have its low byte first. The short form 10.0.1 in a
// file is expected as 10.0.0.1.
TExpect Dip(std::size_t offset, std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
    TExpect e{TBlk::Data, offset, TWhat::Octets};
    e.Oct[0] = a;
    e.Oct[1] = b;
    e.Oct[2] = c;
    e.Oct[3] = d;
    return e;
}

// Area starts, record sizes as the description gives them.
std::size_t Ziel(int n, std::size_t b) {
    // n counts from 1, as in the key names: Ziel(2, 1121), the ID of destination 2, lies 1565 +
    // 1121 = 2686 bytes into the area. The strides in these helpers must equal the record sizes in
    // TCfgData, or each row after the first checks the wrong bytes.
    return offsetof(TCfgData, ZielNsl) + 1565 * static_cast<std::size_t>(n - 1) + b;
}
std::size_t SysM(std::size_t b) {
    // Counts from the first system message record; the cases reach the second by adding 348. Mask
    // characters go to the words from 52 on: 1x1 gives 1, 0 and 1 at 52, 56 and 60, and the word
    // at 64 keeps its preset because there is no fourth character.
    return offsetof(TCfgData, SysMeldNsl) + b;
}
std::size_t Ro(int n, std::size_t b) {
    // The trigger hour at 64 and minute at 72 are stored one higher, so 0 and 30 become 1 and 31.
    // Only the exact texts 0 and 0 clear both; 00 and 00 become 1 and 1. An empty value leaves
    // them as they are, but a file with no routine key at all clears them.
    return offsetof(TCfgData, RoutineNsl) + 172 * static_cast<std::size_t>(n - 1) + b;
}
std::size_t St2(std::size_t b) {
    // A single record, hence no row number. Slot n lies at 120 + 4 * (n - 1), so slot 10 is at
    // 156. The message code at 36 takes two hexadecimal digits: 123 is read as 12, which is 18.
    return offsetof(TCfgData, Stoerruf2Weg) + b;
}
std::size_t StK(int r, std::size_t b) {
    // Slot 12 of row 8 lies 7 * 172 + 164 = 1368 bytes into the area. The switch for these calls
    // is not in the row but in word 120 of the customer record, and it works in reverse:
    // ActivateStörKozd=0 sets bit 0x20, turning 0x401 into 0x421, and an empty value leaves the
    // bit alone.
    return offsetof(TCfgData, Stoerruf) + 172 * static_cast<std::size_t>(r - 1) + b;
}
std::size_t Kzv(int n, std::size_t b) {
    // The re-route time of destination 2 lies at 196 + 184 = 380.
    return offsetof(TCfgData, CentralServerZiel) + 196 * static_cast<std::size_t>(n - 1) + b;
}
std::size_t Li(int l, std::size_t b) {
    // A line is split over two areas: text and device words here, message code and destination
    // slots in LiN. A device address of 2 is expected as 2 at 88 together with 4 at 92, while a
    // device type alone leaves both words.
    return offsetof(TCfgData, Linie) + 368 * static_cast<std::size_t>(l - 1) + b;
}
std::size_t LiN(int l, std::size_t b) {
    // The message code at 0 is hexadecimal and two digits long: 1A and 1A7 both give 26, and G1
    // gives 0. Slot n lies at 48 + 4 * (n - 1), so slot 11 is at 88.
    return offsetof(TCfgData, LinieNsl) + 100 * static_cast<std::size_t>(l - 1) + b;
}
std::size_t Po(int p, std::size_t b) {
    // The text starts at 4 and the next checked word at 25, which leaves room for 20 characters
    // and the terminator. The name of 25 letters therefore ends at t, and the preset at 25 must
    // survive. The word at 29 is expected to be p - 1 even for ports the file does not name.
    return offsetof(TCfgData, Port) + 305 * static_cast<std::size_t>(p - 1) + b;
}
// Word 106 switches the TCP function and word 110 holds its code. IP_Fct=0 gives 1 and 0, IP_Fct=x
// gives 1 and 1, and a [Weg] section without IP_Fct gives 0 and leaves the code.
std::size_t Ip(std::size_t b) {
    return offsetof(TCfgData, WegIP) + b;
}
std::size_t Gsm(std::size_t b) {
    // GPRS_APN is expected at 1157 here. The same offset in Umts is preset and checked as well, so
    // a name written to the wrong path fails the case.
    return offsetof(TCfgData, WegGSM) + b;
}
std::size_t Umts(std::size_t b) {
    return offsetof(TCfgData, WegUMTS) + b;
}
std::size_t Sum(std::size_t b) {
    // A value that is no number does not keep the old word but takes a fallback, which differs by
    // key: Weg1Verz=x gives 0 at 56, KeyVerz=x gives 1 at 88 and Weg1=x gives 1 at 0. A number out
    // of range is refused instead, and the preset stays.
    return offsetof(TCfgData, SumStoerPort) + b;
}
std::size_t PAllg(std::size_t b) {
    return offsetof(TCfgData, PortAllg) + b;
}
std::size_t Dsl(std::size_t b) {
    return offsetof(TCfgData, DslModem) + b;
}
std::size_t Dev(std::size_t b) {
    // Retries lie at 44 and the lock time at 48. PwdRetrys=abc stores 0, while PwdRetrys=10 is
    // refused and keeps the preset 3.
    return offsetof(TCfgData, Geraet) + b;
}
std::size_t Isdn(int r, std::size_t b) {
    // The rows begin 180 bytes into the area, so Isdn(2, 21) is 180 + 165 + 21 = 366. The device
    // type picks the table for the shared ISDNPSTN keys: the cases expect this one for types 3 and
    // 9, and Pstn for type 6.
    return offsetof(TCfgData, WegISDN) + 180 + 165 * static_cast<std::size_t>(r - 1) + b;
}
std::size_t Pstn(int r, std::size_t b) {
    // Pstn(2, 75) is 46 + 124 + 75 = 245, the service word of row 2. The word at 30 is preset to
    // show that the rest of the row survives.
    return offsetof(TCfgData, WegPSTN) + 46 + 124 * static_cast<std::size_t>(r - 1) + b;
}
std::size_t GsmRow(int r, std::size_t b) {
    // Expected to be filled for device type 3 and to stay zero for types 9 and 12.
    return offsetof(TCfgData, WegGSM) + 333 + 103 * static_cast<std::size_t>(r - 1) + b;
}
// The address takes the first four bytes and the service word follows at 4. Types 3 and 9 fill the
// row; type 12 leaves it zero.
std::size_t IpRow(int r, std::size_t b) {
    return offsetof(TCfgData, WegIP) + 213 + 37 * static_cast<std::size_t>(r - 1) + b;
}

// One update file with the record before and after it. The cases do not build on each other, so
// they can be added or moved freely.
struct TCase {
    const char* Name;
    /// The record before: device type and preset values (the same form as the expectations).
    std::uint32_t DevTyp;
    // Written in list order onto a zeroed record; a place not named here starts as 0.
    std::vector<TExpect> Before;
    /// The file's text; it is written in code page 1252, as the files are.
    const char* File;
    // Only the places listed here are compared. A value that must stay has to be listed again with
    // its preset, or a change to it goes unnoticed.
    std::vector<TExpect> After;
    /// Keys the run must report as refused or unknown ("Section/Key"); the rest must not be.
    std::vector<std::string> Reported{};
};

// The two records one case works on, reached by byte offset because the expectations name places
// and not fields.
struct TRecord {
    // On the heap because the record is large: 256 lines of 368 bytes alone take 94208 bytes.
    std::unique_ptr<TCfgData> Data = std::make_unique<TCfgData>();
    std::unique_ptr<TCfgKunde> Kunde = std::make_unique<TCfgKunde>();
    // Clears each byte, so a place no case has preset reads 0 whatever the types' own default
    // values are.
    TRecord() {
        std::memset(static_cast<void*>(Data.get()), 0, sizeof(TCfgData));
        std::memset(static_cast<void*>(Kunde.get()), 0, sizeof(TCfgKunde));
    }
    std::uint8_t* At(TBlk b, std::size_t offset) const {
        return (b == TBlk::Data ? reinterpret_cast<std::uint8_t*>(Data.get())
                                : reinterpret_cast<std::uint8_t*>(Kunde.get())) +
               offset;
    }
    // Writes a preset in the form in which Check later reads it: the word 0x11223344 is laid down
    // as 44 33 22 11. A text goes in with its terminator, and the bytes behind it stay. The length
    // is not checked against the field, so a preset has to fit.
    void Put(const TExpect& e) const {
        std::uint8_t* p = At(e.Block, e.Offset);
        if (e.What == TWhat::U32)
            for (int i = 0; i < 4; ++i)
                p[i] = static_cast<std::uint8_t>(e.Word >> (8 * i));
        else if (e.What == TWhat::Text)
            std::memcpy(p, e.Text.c_str(), e.Text.size() + 1);
        else
            std::memcpy(p, e.Oct, 4);
    }
    // Puts the word together from single bytes, since odd record sizes such as 305 place words at
    // unaligned addresses.
    std::uint32_t Word(TBlk b, std::size_t offset) const {
        const std::uint8_t* p = At(b, offset);
        // The top byte is cast before the shift: as a plain int, a value of 0x80 or more would be
        // shifted into the sign bit.
        return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    }
};

// Uses EXPECT checks, so one wrong place does not hide the ones after it. A text is compared up to
// its terminator and the bytes behind it are not looked at. The expected texts are ASCII, which
// has the same bytes in UTF-8 and in code page 1252; an umlaut would not.
void Check(const TRecord& r, const TExpect& e, const std::string& where) {
    if (e.What == TWhat::U32)
        EXPECT_EQ(r.Word(e.Block, e.Offset), e.Word) << where << " word at " << e.Offset;
    else if (e.What == TWhat::Text)
        EXPECT_STREQ(reinterpret_cast<const char*>(r.At(e.Block, e.Offset)), e.Text.c_str())
            << where << " text at " << e.Offset;
    else
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(r.At(e.Block, e.Offset)[i], e.Oct[i]) << where << " octet " << i << " at " << e.Offset;
}

// Needs an exact match of section and key, but does not look at whether the message is a refusal.
// An unknown section is expected with an empty key, which makes its entry Fremd/ with nothing
// after the slash.
bool Reports(const update::TUpdateResult& result, const std::string& sectionKey) {
    for (const update::TUpdateMessage& m : result.Messages)
        if (m.Section + "/" + m.Key == sectionKey) return true;
    return false;
}

// For the customer texts, ** and an empty value both keep the old text, whereas *** is stored as
// it stands. Numbers may be hexadecimal with a prefix, so NTP_Interv=0x1F gives 31. Poll keys
// reach into the customer record: Ziel4_Poll_Req=0 still sets bit 0x400 in word 120, turning 0x1
// into 0x401.
const std::vector<TCase>& Cases() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<TCase> cases = {
        // ---- Kunde ----
        {"customer name alone; number and company stay",
         0,
         {Kt(140, "Alt"), Kt(211, "Firma A"), Kt(706, "4711")},
         "[Kunde]\nName=Meier\n",
         {Kt(140, "Meier"), Kt(211, "Firma A"), Kt(706, "4711")}},
        {"the marker and the empty value leave texts; three asterisks are a text",
         0,
         {Kt(140, "Alt"), Kt(359, "Ort A"), Kt(282, "Weg 1")},
         "[Kunde]\nName=**\nStrasse=\nOrt=***\nPLZ=12345\nInfo=a ** b\nFernzugang2=0301\n",
         {Kt(140, "Alt"), Kt(282, "Weg 1"), Kt(359, "***"), Kt(353, "12345"), Kt(565, "a ** b"),
          Kt(727, "0301")}},
        {"a customer name that is no file name is refused",
         0,
         {Kt(140, "Alt")},
         "[Kunde]\nName=../x\n",
         {Kt(140, "Alt")},
         {"Kunde/Name"}},
        {"blanks, quotes and the letter case of names do not count",
         0,
         {},
         "[ kunde ]\n  NAME =  \"Meier\"  \nfirma=Nord\n",
         {Kt(140, "Meier"), Kt(211, "Nord")}},
        // ---- System ----
        {"system words and their fallbacks",
         0,
         {Dw(Sum(36), 1), Dw(Sum(56), 5), Dw(Sum(88), 5), Dw(Sum(0), 0)},
         "[System]\nSabotage=0\nWeg1Verz=x\nKeyVerz=x\nWeg1=x\nSpgStö=2\nQuittSchaltZeit=30\n"
         "QuittZeitBStör=120\nLan2Verz=15\n",
         {Dw(Sum(36), 0), Dw(Sum(56), 0), Dw(Sum(88), 1), Dw(Sum(0), 1),
          Dw(offsetof(TCfgData, SchnittstAllg), 2), Dw(PAllg(4), 30), Dw(PAllg(12), 120), Dw(Sum(84), 15)}},
        // The record holds delays up to 65535 (the page types four digits and corrects a loaded
        // larger one to 65535).
        {"a delay beyond the record's range and a negative enable are refused",
         0,
         {Dw(Sum(56), 5), Dw(Sum(4), 1)},
         "[System]\nWeg1Verz=70000\nWeg2=-1\n",
         {Dw(Sum(56), 5), Dw(Sum(4), 1)},
         {"System/Weg1Verz", "System/Weg2"}},
        // ---- Weg ----
        {"without IP_Fct the TCP function goes off and keeps its code",
         2,
         {Dw(Ip(106), 1), Dw(Ip(110), 2)},
         "[Weg]\nIP_DHCP=0\n",
         {Dw(Ip(106), 0), Dw(Ip(110), 2), Dw(Ip(130), 0)}},
        {"IP_Fct that is no number switches the function on with code 1",
         2,
         {Dw(Ip(106), 0), Dw(Ip(110), 2)},
         "[Weg]\nIP_Fct=x\n",
         {Dw(Ip(106), 1), Dw(Ip(110), 1)}},
        {"addresses, port, time server, access point names",
         2,
         {Dip(Ip(8), 1, 2, 3, 4), Dt(Umts(1157), "umts.alt")},
         "[Weg]\nIP_Fct=0\nIpAdresse=10.0.1\nSubNetMaske=255.255.255.0\nRemotePort=x\nNTPAdresse=ntp."
         "example\n"
         "NTP_Interv=0x1F\nGPRS_APN=gprs.neu\nFirewall=1\n",
         {Dw(Ip(106), 1), Dw(Ip(110), 0), Dip(Ip(0), 10, 0, 0, 1), Dip(Ip(4), 255, 255, 255, 0),
          Dip(Ip(8), 1, 2, 3, 4), Dw(Ip(94), 23), Dt(Ip(48), "ntp.example"), Dw(Ip(40), 31),
          Dt(Gsm(1157), "gprs.neu"), Dt(Umts(1157), "umts.alt"), Dw(Ip(118), 1)}},
        {"an octet above 255 and a port above 65535 are refused",
         2,
         {Dip(Ip(0), 1, 2, 3, 4), Dw(Ip(94), 23), Dw(Ip(106), 1), Dw(Ip(110), 1)},
         "[Weg]\nIP_Fct=1\nIpAdresse=10.300.1.1\nRemotePort=70000\n",
         {Dip(Ip(0), 1, 2, 3, 4), Dw(Ip(94), 23)},
         {"Weg/IpAdresse", "Weg/RemotePort"}},
        // ---- Ziele ----
        {"an empty ID takes destination 1's, after destination 1's own update",
         0,
         {Dt(Ziel(1, 1121), "123456"), Dt(Ziel(2, 1121), "old")},
         "[Ziele]\nZiel2_ID=\nZiel1_ID=777\nZiel1_Name=\n",
         {Dt(Ziel(1, 1121), "777"), Dt(Ziel(2, 1121), "777"), Dt(Ziel(1, 0), "")}},
        {"re-route minutes, poll keys and the poll option, call rows",
         0,
         {Kw(120, 0x1), Dw(Ziel(4, 1409), 1)},
         "[Ziele]\nZiel1_ReRout=5\nZiel4_Poll_Req=0\nZiel8_SchlVerRufNr4=0301\nZiel3_SchlVerDauer2=30\n"
         "Ziel1_Ruf_Adr2=0301234\nZiel2_Kozd=1\n",
         {Dw(Ziel(1, 1377), 300), Dw(Ziel(4, 1409), 0), Kw(120, 0x401), Dt(Ziel(8, 1417 + 99), "0301"),
          Dw(Ziel(3, 1438 + 33), 30), Dt(Ziel(1, 278), "0301234"), Dw(Ziel(2, 1053), 1)}},
        {"destination 6 has no name key; no poll key leaves the option bit",
         0,
         {Dt(Ziel(6, 0), "Sechs"), Kw(120, 0)},
         "[Ziele]\nZiel6_Name=Neu\nZiel1_ReRout=x\n",
         {Dt(Ziel(6, 0), "Sechs"), Kw(120, 0), Dw(Ziel(1, 1377), 0)},
         {"Ziele/Ziel6_Name"}},
        // ---- SysMeld ----
        {"system message switches, codes, mask, slots",
         0,
         {Dw(SysM(12), 1), Dw(SysM(52 + 12), 1), Dw(SysM(284), 7), Dw(SysM(128), 5)},
         "[SysMeld]\nEreignisNetz=0\nEreignisWeg1=\nMeldArtSabo=3A\nMeldArtReset=ZZ\nS1DevMask=1x1\n"
         "SytemM1Dest3=5\nSytemM2Dest1=4\nDelayBatt=abc\n",
         {Dw(SysM(12), 0), Dw(SysM(296), 58), Dw(SysM(284), 0), Dw(SysM(52), 1), Dw(SysM(56), 0),
          Dw(SysM(60), 1), Dw(SysM(64), 1), Dw(SysM(168 + 8), 5), Dw(SysM(128), 0),
          Dw(offsetof(TCfgData, SysMeldNsl) + 348 + 168, 0)},
         {"SysMeld/SytemM2Dest1"}},
        // ---- Routine ----
        {"no routine key clears every trigger time",
         0,
         {Dw(Ro(1, 64), 5), Dw(Ro(1, 72), 6), Dw(Ro(4, 64), 5), Dw(Ro(4, 72), 6), Dw(Ro(2, 60), 3)},
         "[Kunde]\nName=x\n",
         {Dw(Ro(1, 64), 0), Dw(Ro(1, 72), 0), Dw(Ro(4, 64), 0), Dw(Ro(4, 72), 0), Dw(Ro(2, 60), 3)}},
        {"trigger time rule on the exact text",
         0,
         {Dw(Ro(1, 64), 5), Dw(Ro(3, 72), 9), Dw(Ro(4, 64), 5), Dw(Ro(4, 72), 6)},
         "[Routine]\nRo1AuslZeit=00\nRo1AuslMin=00\nRo2AuslZeit=0\nRo2AuslMin=30\nRo3AuslZeit=7\n"
         "Ro4AuslZeit=\nRo1MeldgCode=1F\nRo2MeldgCode=9\nRo3Dest9=2\nRo1IntvTage=abc\nRo2Alle=1\n",
         {Dw(Ro(1, 64), 1), Dw(Ro(1, 72), 1), Dw(Ro(2, 64), 1), Dw(Ro(2, 72), 31), Dw(Ro(3, 64), 8),
          Dw(Ro(3, 72), 9), Dw(Ro(4, 64), 5), Dw(Ro(4, 72), 6), Dw(Ro(1, 8), 31), Dw(Ro(2, 8), 9),
          Dw(Ro(3, 120 + 32), 2), Dw(Ro(1, 60), 0), Dw(Ro(2, 24), 1)}},
        {"both trigger keys 0 clear; an hour of 24 is refused",
         0,
         {Dw(Ro(1, 64), 5), Dw(Ro(1, 72), 6), Dw(Ro(2, 64), 5)},
         "[Routine]\nRo1AuslZeit=0\nRo1AuslMin=0\nRo2AuslZeit=24\n",
         {Dw(Ro(1, 64), 0), Dw(Ro(1, 72), 0), Dw(Ro(2, 64), 5)},
         {"Routine/Ro2AuslZeit"}},
        // ---- Fault calls ----
        {"second-path and KOZD fault calls",
         0,
         {Kw(52, 1), Kw(120, 0x401), Dw(StK(5, 56), 9)},
         "[Routine]\nActivateStör2Weg=0\nStörRDest10=3\nStörRMeldgCode=123\nStörRInterv1min=5\nStörREinheit="
         "1\n"
         "[KOZDVerb]\nActivateStörKozd=0\nStörR5Dauer1Std=2\nStörR2Interv1Min=10\nStörR1FürZiel=3\n"
         "StörR8Dest12=4\n",
         {Kw(52, 0), Dw(St2(120 + 36), 3), Dw(St2(36), 18), Dw(St2(64), 5), Dw(St2(24), 1), Kw(120, 0x421),
          Dw(StK(5, 56), 2), Dw(StK(2, 64), 10), Dw(StK(1, 44), 3), Dw(StK(8, 120 + 44), 4)}},
        {"an empty KOZD switch leaves the bit; a unit of 5 is refused",
         0,
         {Kw(120, 0), Dw(St2(24), 0)},
         "[KOZDVerb]\nActivateStörKozd=\n[Routine]\nStörREinheit=5\n",
         {Kw(120, 0), Dw(St2(24), 0)},
         {"Routine/StörREinheit"}},
        // ---- Pwd ----
        {"password retries and lock time",
         0,
         {Dw(Dev(44), 3), Dw(Dev(48), 5)},
         "[Pwd]\nPwdRetrys=abc\nPwdLocktime=15\n",
         {Dw(Dev(44), 0), Dw(Dev(48), 15)}},
        {"ten retries and a lock time of 61 are refused",
         0,
         {Dw(Dev(44), 3), Dw(Dev(48), 5)},
         "[Pwd]\nPwdRetrys=10\nPwdLocktime=61\n",
         {Dw(Dev(44), 3), Dw(Dev(48), 5)},
         {"Pwd/PwdRetrys", "Pwd/PwdLocktime"}},
        // ---- Fernzu ----
        {"device type 6 fills PSTN rows; the MSN is not read",
         6,
         {Dt(Isdn(2, 21), "55"), Dw(Pstn(2, 30), 3)},
         "[Fernzu]\nRemoteActiv=1\nNrISDNPSTNATln2=0301\nServISDNPSTN2=1\nNrISDNMsn2=77\n",
         {Kw(68, 1), Dt(Pstn(2, 0), "0301"), Dw(Pstn(2, 75), 1), Dt(Isdn(2, 21), "55"), Dt(Isdn(2, 0), ""),
          Dw(Pstn(2, 30), 3)}},
        {"device type 9 still writes ISDN row 1; no GSM keys",
         9,
         {},
         "[Fernzu]\nNrISDNPSTNATln1=0301\nNrISDNMsn1=12\nNrGSM1=0172\nNrIPAdr1=10.0.1\nServIpAdr1=1\n",
         {Dt(Isdn(1, 0), "0301"), Dt(Isdn(1, 21), "12"), Dt(GsmRow(1, 0), ""), Dip(IpRow(1, 0), 10, 0, 0, 1),
          Dw(IpRow(1, 4), 1)}},
        {"device type 12 reads neither IP nor GSM keys; type 3 reads both",
         12,
         {},
         "[Fernzu]\nNrIPAdr1=10.0.0.1\nNrGSM4=0172\nServGSM4=1\n",
         {Dip(IpRow(1, 0), 0, 0, 0, 0), Dt(GsmRow(4, 0), ""), Dw(GsmRow(4, 83), 0)}},
        {"device type 3 reads ISDN, IP and GSM groups",
         3,
         {},
         "[Fernzu]\nNrIPAdr1=10.0.0.1\nNrGSM4=0172\nServGSM4=1\nServISDNPSTN3=1\n",
         {Dip(IpRow(1, 0), 10, 0, 0, 1), Dt(GsmRow(4, 0), "0172"), Dw(GsmRow(4, 83), 1),
          Dw(Isdn(3, 100), 1)}},
        // ---- KZV ----
        {"central-server destinations",
         0,
         {Dw(Kzv(3, 180), 7)},
         "[KZV]\nKZVReRouteTime2=5\nKZVReRouteIVal2=7\nKZVName6=Nord\nKZVAdrPort1=host.example\n"
         "KZVValidTime1=0\nKZVFernz3=1\nKZVDevId2=123456789012\n",
         {Dw(Kzv(2, 184), 5), Dw(Kzv(2, 188), 7), Dt(Kzv(6, 0), "Nord"), Dt(Kzv(1, 47), "host.example"),
          Dw(Kzv(1, 192), 0), Dw(Kzv(3, 176), 1), Dw(Kzv(3, 180), 7), Dt(Kzv(2, 163), "123456789012")}},
        // ---- Linie ----
        {"line codes, device address, slots",
         0,
         {Dw(Li(6, 88), 9), Dw(Li(6, 92), 9), Dt(Li(7, 28), "Tuer"), Dw(LiN(3, 48 + 40), 1)},
         "[Linie]\nLiNr1MldgArt=1A\nLiNr2MldgArt=FF\nLiNr3MldgArt=1A7\nLiNr4MldgArt=G1\nLiNr5DeviceAdr=2\n"
         "LiNr6DeviceTyp=3\nLiNr7Text=\nLiNr3Dest11=3\nLiNr3Dest1=0\nLiNr257Text=x\nLiNr8Text=Fenster\n",
         {Dw(LiN(1, 0), 26), Dw(LiN(2, 0), 255), Dw(LiN(3, 0), 26), Dw(LiN(4, 0), 0), Dw(Li(5, 88), 2),
          Dw(Li(5, 92), 4), Dw(Li(6, 96), 3), Dw(Li(6, 88), 9), Dw(Li(6, 92), 9), Dt(Li(7, 28), "Tuer"),
          Dw(LiN(3, 48 + 40), 3), Dw(LiN(3, 48), 0), Dt(Li(8, 28), "Fenster")},
         {"Linie/LiNr257Text"}},
        // ---- Port ----
        {"every port's address word becomes its index; names are cut to the field",
         0,
         {Dw(Po(42, 29), 2), Dw(Po(10, 25), 0x11223344), Dw(Po(5, 85), 8)},
         "[Port]\nPoNr10Text=abcdefghijklmnopqrstuvwxy\nPoNr1Fct=3x\nPoNr5PowerSaveDelayMin=15\n",
         {Dw(Po(42, 29), 41), Dw(Po(1, 29), 0), Dw(Po(152, 29), 151), Dt(Po(10, 4), "abcdefghijklmnopqrst"),
          Dw(Po(10, 25), 0x11223344), Dw(Po(1, 45), 0), Dw(Po(5, 125), 15), Dw(Po(5, 85), 8)}},
        // ---- Datus ----
        {"DSL modem words",
         0,
         {},
         "[Datus]\nModemTyp=1\nModemVci=35\nModemVpi=8\nModemAnnexIdx=1\nModemProtEncapIdx="
         "1\nModemAtmEncapIdx=x\n",
         {Dw(Dsl(0), 1), Dw(Dsl(20), 35), Dw(Dsl(24), 8), Dw(Dsl(36), 1), Dw(Dsl(32), 1), Dw(Dsl(28), 0)}},
        // ---- Whole file ----
        {"sections in another order are applied in the fixed order",
         0,
         {Dt(Ziel(1, 1121), "1")},
         "[Port]\nPoNr1Text=P1\n[Ziele]\nZiel3_ID=\n[Kunde]\nName=Z\n[Ziele]\nZiel1_ID=99\n",
         {Dt(Po(1, 4), "P1"), Kt(140, "Z"), Dt(Ziel(3, 1121), "1")}},
        {"unknown sections and keys are reported and change nothing",
         0,
         {Kt(140, "Alt")},
         "[Fremd]\nName=x\n[Kunde]\nNme=y\n",
         {Kt(140, "Alt")},
         {"Fremd/", "Kunde/Nme"}},
    };
    return cases;
}

TEST(UpdateFileCases, EachFileLeavesTheRecordAsItsSectionsSay) {
    for (const TCase& c : Cases()) {
        SCOPED_TRACE(c.Name);
        // A new record for each case, so nothing left by one file can satisfy the next.
        TRecord r;
        // Set before the update runs, because the device type decides which remote access keys are
        // read and where they go.
        r.Data->Geraet.DevTyp = c.DevTyp;
        for (const TExpect& e : c.Before)
            r.Put(e);
        // The source literals are UTF-8, so names such as SpgStö must be converted or they would
        // not match the file's keys.
        const update::TUpdateResult result =
            update::ApplyUpdateText(*r.Data, *r.Kunde, rtl::Utf8ToCp1252(c.File));
        // Holds for the cases with refused keys too: a bad value does not make the file count as
        // unread.
        EXPECT_TRUE(result.Read);
        for (const TExpect& e : c.After)
            Check(r, e, c.Name);
        for (const std::string& key : c.Reported)
            EXPECT_TRUE(Reports(result, key)) << key;
        // A case that lists no reports fails on a refusal, but a message without the Refused mark
        // is let through. This also covers keys that are skipped for the device type, such as
        // NrGSM4 on type 12: they must not come back as refused.
        if (c.Reported.empty()) {
            for (const update::TUpdateMessage& m : result.Messages)
                EXPECT_FALSE(m.Refused) << m.Section << "/" << m.Key << ": " << m.Text;
        }
    }
}

} // namespace
