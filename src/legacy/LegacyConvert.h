#pragma once
// The conversion of one older image into the record, shared by the generations 6.80 and 7.00:
// the common block, the referenced system and event records, the path blocks, the
// destinations, the module slots with their lines and ports. Where the two generations lay a
// field out differently, the converter asks Gen(); everything else is one code path.
#include "legacy/LegacyImage.h"
#include "legacy/LegacyReader.h"

#include <cstddef>
#include <cstdint>
#include <string>

class Global_Fkt;
class TProgramContext;
struct TCfgData;
struct TCfgKunde;
struct TCfgLinieNsl;
struct TCfgLinieSms;
struct TCfgLinieVoice;

namespace legacy {

/// File offset of the dynamic area's opening words for device types 0 to 12 (behind the path
/// blocks); 0 for the others.
std::uint32_t DynHeaderAt(int devTyp);
/// The same for the generations 4.30 (device types 0 to 7) and 4.25 (0 to 8).
std::uint32_t DynHeaderAt4(TGeneration gen, int devTyp);
/// The same for generation 3.30 (device types 0 to 7).
std::uint32_t DynHeaderAt330(int devTyp);

class TLegacyConvert {
public:
    /// `pwdOhne`: the language text stored as password 0.
    TLegacyConvert(Global_Fkt& g, const TLegacyImage& image, TGeneration gen, std::string pwdOhne);

    /// The area conversion of the device type (0 to 12; other types convert nothing): the
    /// common block, the path blocks, the destinations and the modules.
    void ConvertAreas(int devTyp);

    TGeneration Gen() const { return gen_; }
    /// Set by a module slot of a type this generation does not know; the read then fails.
    bool LoadFailed = false;
    /// How many such slots the image holds (each is told once).
    int InvalidSlots = 0;

    // ---- Common block and its records (LegacyCommon.cpp, LegacyEvents.cpp) ----------------
    void ConvertCommon();
    void ConvertCustomerText();
    void ConvertPasswords();
    void ConvertSysAllgRecord(std::uint16_t ref);
    void ConvertWartung(std::uint16_t ref);
    void ConvertSysMeldNsl(int n, std::uint16_t ref);
    void ConvertSysMeldSms(int n, std::uint16_t ref);
    void ConvertSysMeldVoice(int n, std::uint16_t ref);
    void ConvertRoutineNsl(int n, std::uint16_t ref);
    void ConvertRoutineSms(int n, std::uint16_t ref);
    void ConvertRoutineVoice(int n, std::uint16_t ref);
    void ConvertStoerruf(int n, std::uint16_t ref, bool secondPath);
    void ConvertEinzelMelder(std::uint16_t ref);
    void ConvertSysErw(std::uint16_t ref);
    void ConvertIpReceiverEvt(std::uint16_t ref);
    void ConvertCentralServerWords(std::uint16_t ref);
    void ConvertVirtLinien(std::uint16_t ref);

    // ---- Path blocks (LegacyPaths.cpp, LegacyIp.cpp) ---------------------------------------
    void ConvertIsdnBlock(const bytes::TByteCursor& b);
    void ConvertPstnBlock(const bytes::TByteCursor& b);
    void ConvertX31Block(const bytes::TByteCursor& b);
    /// GSM, UMTS and GPRS blocks fill the first fields of a path area alike; `kind` 0 GSM,
    /// 1 UMTS, 2 GPRS.
    void ConvertMobileBlock(const bytes::TByteCursor& b, int kind);
    void ConvertIpBlock(const bytes::TByteCursor& b);
    void ConvertLanRecord(std::uint16_t ref);
    void ConvertVpnRecord(int k, std::uint16_t ref);
    void ConvertDhcpRecord(std::uint16_t ref);
    void ConvertStaticRoutes(std::uint16_t ref);
    void ConvertDslModem(std::uint16_t ref);
    void ConvertPortForward(std::uint16_t ref);
    void ConvertAlarmBox(std::uint16_t ref);

    // ---- Destinations (LegacyZiele.cpp) ----------------------------------------------------
    void ConvertZiele();
    void ConvertZielNsl(int k, std::uint16_t ref);
    void ConvertZielSms(int k, std::uint16_t ref);
    void ConvertZielVoice(int k, std::uint16_t ref);
    void ConvertPppZiel(int k, std::uint16_t ref);
    void ConvertCentralServerZiel(int k, std::uint16_t ref);
    void ConvertIpReceiver(std::uint16_t ref);
    void ConvertGmaIpZiel(int k, std::uint16_t ref);

    // ---- Modules, lines and ports (LegacyModules.cpp, LegacyLines.cpp) ---------------------
    void ConvertModules();
    /// Line record `ref` into line `line` (255: the record's own number); `mode` 0 with its
    /// routing, 1 without. The line index taken, -1 when none.
    int ConvertLine(std::uint16_t ref, int line, int mode);
    /// Virtual line record `ref` into virtual line k, with its routing into line index k.
    void ConvertVirtLine(int k, std::uint16_t ref);
    /// Port record `ref`; the port index it names, -1 when none (or one past the record).
    int ConvertPort(std::uint16_t ref);
    void ConvertLineFunction(int line, std::uint16_t ref);
    void ConvertLineRouting(int line, std::uint16_t nsl, std::uint16_t sms, std::uint16_t voice);
    void ConvertBitMuster(int slot, std::uint16_t ref);

    // ---- Generations 4.30 and 4.25 (Legacy4Common.cpp, Legacy4Events.cpp, Legacy4Paths.cpp,
    // Legacy4Ziele.cpp, Legacy4Modules.cpp) ---------------------------------------------------
    /// The name table, the common block, the path blocks of device types 0 to 7, the
    /// destinations and the modules; other device types convert nothing.
    void ConvertAreas4(int devTyp);
    void ConvertCommon4();
    void ConvertSystemOld();
    void ConvertSystemFlagsOld(std::uint32_t at, std::uint32_t nslAt);
    /// `at`: the common-block offsets of the NSL, SMS and voice record tables.
    void ConvertSysMeld4(int k, const std::uint32_t (&at)[3]);
    void ConvertRoutines4(int k, const std::uint32_t (&at)[3]);
    void ConvertStoerruf2Weg4(std::uint16_t ref);
    void ConvertGsmBlock4(const bytes::TByteCursor& b);
    void ConvertGprsBlock4(const bytes::TByteCursor& b);
    void ConvertIpBlock4(const bytes::TByteCursor& b);
    void ConvertZiele4();
    void ConvertZielNsl4(int k, std::uint16_t ref);
    void ConvertZielSms4(int k, std::uint16_t ref);
    void ConvertPppZiel4(int k, std::uint16_t ref);
    void ConvertModules4();
    /// 4.30 reads a few fields that 4.25 does not.
    bool Is430() const { return gen_ == TGeneration::V430; }
    bool IsOldGen() const { return IsOld(gen_); }

    // ---- Generation 3.30 (Legacy330.cpp) ----------------------------------------------------
    void ConvertAreas330(int devTyp);
    void ConvertCommon330();
    void ConvertStoerruf330(std::uint16_t ref);
    void ConvertModules330();
    /// A line record that names its own line; the line index, -1 when none.
    int ConvertLine330(std::uint16_t ref);
    /// A port record that names its own port; the port index, -1 when none.
    int ConvertPort330(std::uint16_t ref);
    /// Common-block offsets of the name-record and connection-record tables.
    std::uint32_t RowNameTable() const { return gen_ == TGeneration::V330 ? 888u : 896u; }
    std::uint32_t ConnectionTable() const { return gen_ == TGeneration::V330 ? 920u : 928u; }
    std::uint32_t CommonSize() const { return gen_ == TGeneration::V330 ? 1388u : 1396u; }

    // ---- Shared value rules ----------------------------------------------------------------
    /// Texts of the system-message, routine, IP-receiver and line-SMS records: stored twice
    /// while the device's text mode says so.
    void TwiceText(std::uint16_t ref, char* dst, std::size_t cap) const;
    /// An announcement field: the u16 offset of a byte that holds an announcement number;
    /// 0 leaves dst as it is.
    void AnsageField(std::uint16_t ref, char* dst, std::size_t cap) const;
    /// The announcement name of number n.
    void AnsageOf(std::uint8_t n, char* dst, std::size_t cap) const;
    /// The name-record text of a remote-access row's index byte (255: empty).
    void RowName(std::uint8_t index, char* dst, std::size_t cap) const;
    /// Sets the acknowledge word of all eight NSL destinations.
    void NslAckFlag() const;
    /// Port link of a line's function record: the port `SlotPortBase[slot] + pos`.
    void PortLink(std::uint8_t slotByte, std::uint8_t pos, std::uint32_t use, std::uint32_t function);

    /// Module slot words and the interface mode (both generations hand them to the serial
    /// interface conversion; 7.00 fills the module words only in the module step).
    std::uint32_t SerialParams[11] = {};
    /// The ISDN or PSTN block's service-centre numbers and codes (6.80).
    char IsdnNumberScratch[8][21] = {};
    std::uint32_t IsdnNumberCode[8] = {};
    char AnsageScratch[3][50] = {};
    std::uint32_t SlotLineBase[16] = {};
    std::uint32_t SlotPortBase[16] = {};

    Global_Fkt& G;
    TProgramContext& Ctx;
    TCfgData& D;
    TCfgKunde& K;
    const TLegacyImage& Img;

private:
    /// Set once the ISDN or PSTN block filled the service-centre numbers (6.80).
    bool isdnScratchFilled_ = false;
    TGeneration gen_;
    std::string pwdOhne_;
    std::uint16_t version_ = 0;
};

} // namespace legacy
