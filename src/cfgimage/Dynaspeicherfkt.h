#pragma once
// One configuration image while it is built from a document's record or taken apart into it.
//
// Block builders and readers are members, grouped by block below; each group keeps its
// declarations in its own section and its code in its own .cpp file.
#include "cfgimage/ImageResult.h"
#include "rtl/ByteCursor.h"
#include "core/Globalfkt.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TCfgDocument;
class TProgramContext;
struct TCfgKunde;

class Dyna_Speicher_Fkt {
public:
    // ---- Image object and dynamic area ------------------------------------------------------

    static constexpr std::uint32_t DynaSize = 32768;      ///< bytes of the dynamic area
    static constexpr std::uint32_t WriteBufSize = 35168;  ///< the whole file as it is written
    static constexpr std::uint32_t ReadBufSize = 35560;   ///< the most of a file that is read
    static constexpr std::uint16_t FormatVersion = 0x757; ///< the version this program writes
    static constexpr std::uint32_t KundeSize = 1157;      ///< the raw CfgKunde copy
    static constexpr int AnsageNameSize = 50;             ///< one entry of the name table
    static constexpr int AnsageNameMax = 256;             ///< entries of the name table at most

    /// An image of `doc`'s record; reads PwdOhne and the kind names from the context's
    /// language file.
    Dyna_Speicher_Fkt(TCfgDocument& doc, TProgramContext& ctx);
    /// The same through a service object bound to the document and the context, which the
    /// image then uses (a window keeps one; binding a new one reads its texts again).
    explicit Dyna_Speicher_Fkt(Global_Fkt& g);
    ~Dyna_Speicher_Fkt();
    Dyna_Speicher_Fkt(const Dyna_Speicher_Fkt&) = delete;
    Dyna_Speicher_Fkt& operator=(const Dyna_Speicher_Fkt&) = delete;

    /// Zeroes the common block, the path blocks, the opening words and the dynamic area.
    void Clear();

    // Appending. Each returns the item's offset in the dynamic area (a multiple of 4). An item
    // that does not fit the area, or whose offset would not fit a u16, is not stored: the
    // result is 0 ("none") and Overflow is set, so that the writer refuses the image.
    std::uint32_t AppendBlock(const void* data, std::uint16_t len);
    /// The whole block a writer filled.
    std::uint32_t AppendBlock(const bytes::TByteWriter& block);
    std::uint32_t AppendString(const std::string& text);
    /// The GSM 03.38 form, one zero byte, then the text as it is and its zero. A text whose
    /// converted form exceeds 127 bytes is cut to the characters that fit.
    std::uint32_t AppendGsmText(const std::string& text);

    // Fetching. The file reader shows the readers the file's bytes (AttachRead); every fetch
    // stays inside the dynamic bytes the file holds. A text base is a dynamic offset (0, or
    // the second opening word).
    /// Shows the readers a file's common block, the two opening words and the dynamic bytes
    /// from D up to the stored length; DetachRead forgets them.
    void AttachRead(const bytes::TByteCursor& common, std::uint16_t firstWord, std::uint16_t secondWord,
                    const bytes::TByteCursor& dyn);
    void DetachRead();
    /// True when `len` bytes at dynamic offset `offset` lie inside the file's dynamic bytes.
    bool DynFits(std::uint32_t offset, std::uint32_t len) const;
    /// The `len` bytes of the dynamic area from `offset`; a block that holds nothing when they
    /// do not fit.
    bytes::TByteCursor DynAt(std::uint32_t offset, std::uint32_t len) const;
    /// Copies the text at base + offset into dst (dstSize bytes with its zero), cut to the
    /// field and to the bytes held. Offset 0 leaves dst unchanged; returns false then and when
    /// the offset lies outside.
    bool FetchText(char* dst, std::size_t dstSize, std::uint32_t base, std::uint32_t offset) const;
    /// The same text as a string ("" for offset 0 or an offset outside the bytes held).
    std::string FetchString(std::uint32_t base, std::uint32_t offset) const;
    /// Offset 0 leaves dst unchanged; otherwise the index byte names an entry of
    /// Global_Fkt::LegacyAnsageNames, copied to dst (at most 50 bytes with its zero).
    void FetchAnsageName(char* dst, std::uint32_t base, std::uint16_t offset);
    /// Length plus one of the text at base + offset + pos (at most 256).
    std::uint32_t FetchStringLength(std::uint32_t base, std::uint32_t offset, std::uint32_t pos) const;
    /// The dynamic offset behind the zero that ends the text at `at`; npos when the text does
    /// not end inside the bytes held (a two-form item's text as typed follows its first form).
    std::size_t BehindText(std::size_t at) const;

    /// First remote-access text slot (0 or 8) of a path type on the record's device type.
    int PathSlotBase(int wegTyp) const;
    bool AnyZielNslFlag() const;
    void SetAllZielNslFlag(bool on) const;
    static std::uint8_t MapCodeChar(int c);
    /// True when the record's events carry two-letter codes (the option of CfgKunde).
    bool TwoLetterCodes() const;

    /// The 16-bit sum of len bytes.
    static std::uint16_t CalcChecksum(const std::uint8_t* buf, std::uint32_t len);
    /// Assembles the file image of the built blocks (checksum, length, blocks of the device
    /// type, dynamic area, two zero bytes, and the name table when withNames). Empty when
    /// the items did not fit (Overflow).
    std::vector<std::uint8_t> AssembleImage(bool withNames) const;
    /// Writes the image (empty name: "Konfig.bin" in the user folder) whole or not at all;
    /// refused (TooLarge, NoFile) when the items did not fit or the file could not be written.
    TImageResult WriteCfgFile(const std::string& fileName);
    /// The bytes WriteCfgFile writes (withNames: a file of its own, not "Konfig.bin"); refused
    /// (TooLarge) when the items did not fit.
    TImageResult FileImage(bool withNames, std::vector<std::uint8_t>& image) const;
    /// versionOnly 1: Value is the file's format version, 0 on failure. versionOnly 0: loads
    /// the file into the document's record, Value 1 on success; on failure the previous
    /// configuration stays, byte for byte, and the result tells why.
    TImageResult ReadCfgFile(const std::string& fileName, int versionOnly);
    /// ReadCfgFile on bytes already in memory (the file's first ReadBufSize bytes count).
    TImageResult ReadCfgBuffer(const std::uint8_t* data, std::size_t size, int versionOnly);
    /// Builds the image of the document's record and writes it to fileName (empty:
    /// "Konfig.bin" in the user folder), whole or not at all, and in service-centre mode a
    /// history copy; callerCode goes to the announcement directory builder.
    static TImageResult WriteCfgImage(TCfgDocument& doc, TProgramContext& ctx, int callerCode,
                                      const std::string& fileName);
    static TImageResult WriteCfgImage(Global_Fkt& g, int callerCode, const std::string& fileName);
    /// The bytes WriteCfgImage writes to a file of that name, for a caller that writes them
    /// itself; the announcement directory is built as for a save.
    static TImageResult BuildCfgImage(Global_Fkt& g, int callerCode, std::vector<std::uint8_t>& image);
    /// Whether the record may be saved as a current image: a configuration of kind 4 opens
    /// only from files up to version 0x550, so a current image of it could never be opened
    /// again; refused (NotSavable) before anything is written.
    static TImageResult CheckSavable(const TCfgDocument& doc);
    /// DataPath + "History\" + name + "." + extension + ".~" + the next free number; the
    /// History folder is created when missing. `taken` names copies that are not on disk yet
    /// (a writer still holds them): the number goes above them too.
    static std::string NextHistoryFileName(const TCfgDocument& doc, const TProgramContext& ctx,
                                           const std::function<bool(const std::string&)>& taken = {});
    /// Start D of the dynamic bytes in the file for a device type, 0 for none (13 and up).
    static std::uint32_t DynStart(int devTyp);
    /// The path-combination text of a device type (0 to 18).
    static const char* PathText(int devTyp);

private:
    explicit Dyna_Speicher_Fkt(std::unique_ptr<Global_Fkt> own);
    /// The blocks of the document's record built for a save; null with `refused` set when the
    /// record may not be saved or its announcements do not build.
    static std::unique_ptr<Dyna_Speicher_Fkt> BuildForSave(Global_Fkt& g, int callerCode,
                                                           TImageResult& refused);
    /// PwdOhne and the kind names.
    void ReadTexts();
    std::unique_ptr<Global_Fkt> ownGf_;

public:
    /// The service object bound to the document and the context the image works on (its
    /// routines change the document, never the image, so a const image may call them).
    Global_Fkt& Gf;
    TCfgDocument& Doc;
    TProgramContext& Ctx;

    // The image's fixed blocks, in their in-memory order (not their order in the file).
    std::uint8_t Common[2056];
    std::uint8_t IsdnBlock[292];
    std::uint8_t GsmBlock[256];
    std::uint8_t UmtsBlock[92];
    std::uint8_t GprsBlock[92];
    std::uint8_t X31Block[44];
    std::uint8_t IpBlock[352];
    std::uint8_t PstnBlock[376];
    std::uint16_t DynHeader[2]; ///< the two opening words in front of the dynamic area
    std::uint8_t DynaSpeicher[DynaSize];
    std::uint32_t DynaFill = 0;
    /// Set by an append that did not fit; the writer then refuses the image.
    bool Overflow = false;
    /// Set by a reader that finds an offset, length or index the file cannot hold; the file
    /// reader then refuses the file and brings the previous configuration back.
    bool Damaged = false;

    std::string PwdOhne;
    std::string CfgTypName[5];
    /// Set by the module reader for an extension type the program does not know.
    std::uint8_t InvalidExtType = 0;
    std::uint32_t ModulPortBasis[16];
    std::uint32_t ModulLinieBasis[16];

    // While a file is read: its common block, its opening words and the bytes it holds from D
    // on (up to L). Readers that take only an offset use these.
    bytes::TByteCursor ReadCommon;
    std::uint16_t ReadDynHeader[2] = {};
    bytes::TByteCursor ReadDyn;
    /// The text base of the second opening word.
    std::uint32_t TextBase() const { return ReadDynHeader[1]; }
    /// False for a name that would lead out of its folder ("/", "\\", ":", control
    /// characters, "." and "..").
    static bool IsSafeFileName(const std::string& name);

private:
    std::uint32_t Place(const void* data, std::uint32_t len);
    /// The dynamic offset of the text at base + offset; npos outside the bytes held.
    std::size_t TextAt(std::uint32_t base, std::uint32_t offset) const;
    /// The characters of the text at dynamic offset `at`, at most `max`, up to its zero or the
    /// end of the bytes held.
    std::size_t TextLength(std::size_t at, std::size_t max) const;
    TImageResult ReadImage(const bytes::TByteCursor& file, std::uint32_t held, int versionOnly);
    /// The file's name table (from `at` of the ReadBufSize-byte buffer) into LegacyAnsageNames,
    /// through Global_Fkt::CopyAnsageNames50.
    void CopyAnsageNames(const bytes::TByteCursor& file, std::uint32_t at);
    /// Empty (Ok) when the file may be loaded; otherwise the refusal.
    TImageResult CheckHardware() const;
    TImageResult CheckCfgKind(std::uint16_t version) const;

public:
    // ---- Common block -------------------------------------------------------------------------

    /// Clears the object and fills the common block from the record, appending its texts and
    /// lists; the first builder of every image. The argument is not used.
    void BuildCommon(const std::string& unused = {});
    /// Fills the record from the common block the readers are shown; the first reader of every
    /// image. Text offsets count from the second opening word, the CfgKunde copy and the lists
    /// from D.
    void ParseCommon();

    // ---- Path blocks, IP block and modem file, IP network records ---------------------------

    void BuildIsdnBlock();
    void BuildPstnBlock();
    void BuildX31Block();
    void BuildGsmBlock();
    void BuildUmtsBlock();
    void BuildGprsBlock();
    /// Each reads its block from `block` (the block's bytes in the file); the dynamic bytes are
    /// those of ReadDyn. False when a text, slot or record the block names does not lie inside
    /// them or a slot number is out of range.
    bool ParseIsdnBlock(const bytes::TByteCursor& block);
    bool ParsePstnBlock(const bytes::TByteCursor& block);
    bool ParseX31Block(const bytes::TByteCursor& block);
    /// `version`: the file's format version (rows carry their mode from 0x312 on).
    bool ParseGsmBlock(const bytes::TByteCursor& block, std::uint16_t version);
    bool ParseUmtsBlock(const bytes::TByteCursor& block);
    bool ParseGprsBlock(const bytes::TByteCursor& block);
    void BuildIpBlock();
    /// Reads the IP block; `kunde` is the image's copy of CfgKunde (its host-name option).
    bool ParseIpBlock(const bytes::TByteCursor& block, std::uint16_t version, const TCfgKunde& kunde);
    /// Each returns the offset of its record, 0 when it writes none. The DSL modem record takes
    /// the modem's addresses from the modem file; the working record keeps its own.
    std::uint16_t BuildDslModemRecord();
    std::uint16_t BuildExtUnitRecord();
    std::uint16_t BuildExtUnitData();
    bool ParseDslModemRecord(std::uint16_t offset);
    bool ParseExtUnitRecord(std::uint16_t offset);
    bool ParseExtUnitData(std::uint16_t offset);
    /// Network records of the LAN side; builders return the record's offset (0: none), readers
    /// do nothing for offset 0.
    std::uint16_t BuildLanRecord();
    std::uint16_t BuildDhcpRecord();
    std::uint16_t BuildStaticRoutes();
    std::uint16_t BuildPortForward();
    std::uint16_t BuildVpnRecord(int n);
    std::uint16_t BuildVpnExtra(int n);
    bool ParseLanRecord(std::uint16_t offset);
    bool ParseDhcpRecord(std::uint16_t offset);
    bool ParseStaticRoutes(std::uint16_t offset);
    bool ParsePortForward(std::uint16_t offset);
    bool ParseVpnRecord(int n, std::uint16_t offset);
    bool ParseVpnExtra(int n, std::uint16_t offset);
    /// A remote-destination text as a 24-byte slot record; returns the record's offset.
    std::uint16_t AppendSlotText(const char* text);
    /// The text of slot record `recordOffset` into dst (cap bytes); offset 0 gives "".
    bool FetchSlotText(std::uint16_t recordOffset, char* dst, std::size_t cap) const;
    /// The text of common-block slot `slot` (0 to 15) into dst; false for a damaged slot.
    bool FetchRowSlot(std::uint8_t slot, char* dst, std::size_t cap) const;
    /// A record text field (up to its zero or its size) appended as a text item.
    std::uint16_t AppendField(const char* field, std::size_t cap);
    /// The text at text base `base` (1 or 2: the first or second opening word) + `offset` copied
    /// into a field of cap bytes, cut to cap - 1 characters; offset 0 leaves dst as it is. False
    /// when the text does not end inside the dynamic bytes.
    bool FetchField(int base, std::uint16_t offset, char* dst, std::size_t cap) const;
    /// The 1-based position of an announcement name in the directory, 0 for none.
    std::uint8_t AnsageNumber(const char* name, std::size_t cap) const;
    /// The name of announcement number k from the file's name table into dst.
    void AnsageNameOf(std::uint8_t k, char* dst, std::size_t cap) const;
    /// Dynamic record `offset` of len bytes; a block that holds nothing for offset 0 or a
    /// record outside the bytes.
    bytes::TByteCursor DynRecord(std::uint16_t offset, std::size_t len) const {
        return offset != 0 ? DynAt(offset, static_cast<std::uint32_t>(len)) : ReadDyn.Empty();
    }

    // ---- System records, message-format record ------------------------------------------------

    /// Each returns the dynamic-area offset of its record, 0 when it writes none.
    std::uint16_t BuildSchnittstPortList();
    std::uint16_t BuildSysPara();
    std::uint16_t BuildCentralServerZeit();
    /// The maintenance times as three 16-bit minutes; 0 (not written) while all three are 0.
    std::uint16_t BuildWartung();
    std::uint16_t BuildEinzelMelder();
    std::uint16_t BuildMsgFormat();
    /// Each fills the record from the item at `offset` and does nothing for 0; false when the
    /// item, a link or a text it names does not lie inside the dynamic bytes, or a chain loops.
    bool ParseSchnittstPortList(std::uint16_t offset);
    bool ParseSysPara(std::uint16_t offset);
    bool ParseWartung(std::uint16_t offset);
    bool ParseCentralServerZeit(std::uint16_t offset);
    bool ParseEinzelMelder(std::uint16_t offset);
    bool ParseMsgFormat(std::uint16_t offset);
    /// Stores element `element` at `position` of the channel's (0 SMS, 1 e-mail) table of event
    /// type `eventType`; returns position + 1 (positions past the table are dropped).
    int StoreFormatItem(int channel, int eventType, int position, std::uint32_t element) const;
    /// Free text 1 (which 0) or 2 of (channel, eventType) from `textOffset`; returns element 41
    /// or 42, 0 for offset 0; -1 for a text outside the dynamic bytes.
    int ReadFormatText(int channel, int eventType, int which, std::uint16_t textOffset);
    /// The element of a date or time sub-program; -1 when it does not end inside the bytes.
    int ClassifyDateTimeProgram(std::uint16_t offset) const;

    // ---- Line records, virtual lines, system-message, routine-call and fault-call lists -------

    // Readers of this group take their records from ReadDyn/ReadDynSize and their texts from
    // the text base (ReadDyn plus the second opening word). Each returns false, leaving the
    // rest unread, when an offset, a chain or a text of the file lies outside those bytes.

    /// Appends the record of line `index` (kind 0, 0..255) or of virtual line `index` (kind 2,
    /// 0..31): the head's offset as decimal text, "0" when nothing was written.
    std::string WriteLineRecord(int index, int kind);
    /// Fills the record from the line head `head` (kind 0 a module line, kind 1 one whose
    /// routing is not read, kind 2 virtual line `index`), its texts from text base `textBase`.
    /// The line index (byte 0 of the head, or `index` for kind 2); -1 when the head is shorter
    /// than its kind's, or a record it names lies outside the file's dynamic bytes.
    int ReadLineRecord(const bytes::TByteCursor& head, std::uint32_t textBase, int kind, int index);
    /// The bytes of a line head of that kind (44, 36 for virtual lines).
    static std::uint32_t LineHeadSize(int kind);
    /// The 20-byte announcement entry of `name` (record text, code page 1252); 0 without the
    /// voice channel or when both names are empty (name2 only counts in that test).
    std::uint16_t AppendAnsageEntry(const std::string& name, const std::string& name2);
    /// Writes the virtual lines in use and the 80-byte table of their offsets; its offset.
    std::uint16_t BuildVirtLinien();
    /// Reads every virtual line the table at `offset` names (0: nothing) and marks it in use.
    bool ParseVirtLinien(std::uint16_t offset);

    /// System-message record i (0..3) of a channel: the channel entry's offset, 0 when the
    /// channel is off or the record has no destination.
    std::uint16_t BuildSysMeldNsl(int i);
    std::uint16_t BuildSysMeldSms(int i);
    std::uint16_t BuildSysMeldVoice(int i);
    std::uint16_t BuildSysMeldEMail(int i);
    /// The 76-byte event entry of record i of channel 0 NSL, 1 SMS, 2 voice, 3 e-mail; 0
    /// when no destination is set.
    std::uint16_t BuildSysMeldCore(int channel, int i);
    /// The 80-byte two-letter code entry of NSL record i.
    std::uint16_t BuildSysMeldCodes(int i);
    /// Readers of the entries above; offset 0 reads nothing.
    bool ParseSysMeldNsl(int i, std::uint16_t offset);
    bool ParseSysMeldSms(int i, std::uint16_t offset);
    bool ParseSysMeldVoice(int i, std::uint16_t offset);
    bool ParseSysMeldEMail(int i, std::uint16_t offset);
    bool ParseSysMeldCore(int channel, int i, std::uint16_t offset);
    bool ParseSysMeldCodes(int i, std::uint16_t offset);
    /// A channel text item at `ofs` of the text base into dst (size bytes): a two-form item
    /// (text mode 1) gives the text as typed behind its converted form, and offset 0 leaves dst
    /// as it is; a plain offset 0 gives "". False when the item does not end inside the bytes.
    bool FetchChannelText(char* dst, std::size_t size, std::uint16_t ofs) const;

    /// The fields that the four routine channels share, as the routine core entry carries them.
    struct TRoutineCore {
        std::uint32_t Abs, Eine, Altern, PQuitt, BerNr, Gma, RRuf;
        std::uint32_t IntervTage, AuslStd, IntervStd, AuslMin, IntervMin;
        std::uint32_t WTag[7];
        std::uint32_t Vorl;
        std::uint32_t Ziel[12];
    };
    /// Routine record i (0..3) of a channel: the channel entry's offset, 0 when the channel is
    /// off or the record has no destination.
    std::uint16_t BuildRoutineNsl(int i);
    std::uint16_t BuildRoutineSms(int i);
    std::uint16_t BuildRoutineVoice(int i);
    std::uint16_t BuildRoutineEMail(int i);
    /// The 40-byte routine core entry; 0 when no destination is set.
    std::uint16_t BuildRoutineCore(const TRoutineCore& core, bool nsl);
    /// Readers of the entries above; offset 0 reads nothing.
    bool ParseRoutineNsl(int i, std::uint16_t offset);
    bool ParseRoutineSms(int i, std::uint16_t offset);
    bool ParseRoutineVoice(int i, std::uint16_t offset);
    bool ParseRoutineEMail(int i, std::uint16_t offset);
    bool ParseRoutineCore(std::uint16_t offset, TRoutineCore& core);

    /// The path-2 fault call (i always 0) and KOZD fault call i (0..3): the 28-byte entry's
    /// offset behind its 100-byte core, 0 when nothing was written.
    std::uint16_t BuildStoerruf2Weg(int i);
    std::uint16_t BuildStoerruf(int i);
    std::uint16_t BuildStoerruf2WegCore();
    std::uint16_t BuildStoerrufCore(int i);
    /// Readers of the entries above; offset 0 reads nothing.
    bool ParseStoerruf2Weg(int i, std::uint16_t offset);
    bool ParseStoerruf(int i, std::uint16_t offset);
    bool ParseStoerruf2WegCore(std::uint16_t coreOffset);
    bool ParseStoerrufCore(std::uint16_t coreOffset, int i);

    // ---- Extension modules, panel interfaces, destinations, ports, IP destinations -----------

    // Readers of this group take their records from ReadDyn/ReadDynSize and their texts from
    // the text base (ReadDyn plus the second opening word). A record, table or text outside
    // those bytes, a text longer than its field, a port number above 151 or a trust-centre
    // number above 15 refuses the file: the reader returns false (ParsePortRecord -1).

    /// The slot table, the modules' line and port tables and type records, then the
    /// destination lists (BuildZielLists).
    void BuildModules();
    /// The nine destination lists, then the 16 slots. False when the file is refused, also
    /// for an unknown extension type (InvalidExtType set; the file reader reports it).
    bool ParseModules();
    /// NSL (with trust centres and keys), SMS, voice, e-mail, accounts, PPP, central-server,
    /// IP receiver and panel IP lists, in that order.
    void BuildZielLists();
    bool ParseZielLists();
    std::uint16_t BuildModulTypeRecord(int slot);
    std::uint16_t BuildMaskFromLines(int slot);
    std::uint16_t BuildMaskFromBitMuster(int slot);
    std::uint16_t BuildEspaRecord();
    std::uint16_t BuildJulK5Record();
    void ParseBitMusterRecord(int slot, const bytes::TByteCursor& rec);
    bool ParseEspaRecord(std::uint16_t offset);
    bool ParseJulK5Record(std::uint16_t offset);
    /// JOQ line `line` read at position k; normalises the input codes of rec (the slot's copy).
    bool ParseJoqLine(int line, bytes::TByteWriter& rec, std::uint32_t typ, int k);

    /// The NSL list and the trust-centre table; the document's key records keep what they held.
    void BuildZielNslList();
    void BuildZielNsl(int i, int& trustCenters);
    /// The offset of the trust-centre record of row k of destination nsl, as decimal text.
    std::string BuildTrustCenterRecord(int nsl, int k);
    bool ParseZielNsl(int i, std::uint16_t offset);

    /// The SMS, voice, e-mail and account lists.
    void BuildMeldZiele();
    void BuildZielSms(int i);
    void BuildZielVoice(int i);
    void BuildZielEMail(int i);
    void BuildEMailKonto(int i);
    bool ParseZielSms(int i, std::uint16_t offset);
    bool ParseZielVoice(int i, std::uint16_t offset);
    bool ParseZielEMail(int i, std::uint16_t offset);
    bool ParseEMailKonto(int i, std::uint16_t offset);

    /// The PPP, central-server, IP receiver and panel IP lists.
    void BuildIpZiele();
    void BuildPppZiel(int i);
    void BuildCentralServerZiel(int i);
    void BuildIpReceiver();
    void BuildGmaIpZiel(int i);
    bool ParsePppZiel(int i, std::uint16_t offset);
    bool ParseCentralServerZiel(int i, std::uint16_t offset);
    bool ParseIpReceiver(std::uint16_t offset);
    bool ParseGmaIpZiel(int i, std::uint16_t offset);

    /// Port record of port `port` (0..151); the head's offset as decimal text. forcedArea >= 0
    /// writes the port with function 3 and that area flag added, leaving the record as it is.
    std::string BuildPortRecord(int port, int forcedArea = -1);
    /// Fills the port the head at `offset` names; its number, -1 when refused.
    int ParsePortRecord(std::uint16_t offset);

    /// The text at text base + offset into dst (cap bytes with its zero); offset 0 gives "".
    /// False when the text does not end inside the bytes held or does not fit the field.
    bool FetchZielText(std::uint16_t offset, char* dst, std::size_t cap) const;
    /// Appends a destination record and stores its offset in entry i of a common-block list.
    bool AppendZielRecord(std::size_t listOffset, int i, const bytes::TByteWriter& rec);
};
