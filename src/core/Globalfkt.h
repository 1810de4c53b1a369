#pragma once
// The program's service object: input filters, text and number conversions, record defaults,
// destination indexes, announcement files, consistency checks and the page-tree composer. It
// works on the configuration document and the program context it is bound to; the main
// window owns the long-lived one of its document, and whoever holds a document and a context
// (the image reader and writer, the conversion center) may bind one of its own, since all
// its state lies in them.
//
// Text in memory is UTF-8; the byte-level conversions (passwords, GSM alphabet, digits) work
// on the record's code page 1252 bytes, as their comments say.
#include "rtl/ByteCursor.h"

#include <cstdint>
#include <string>
#include <vector>

class TCfgDocument;
class TCfgView;
class TProgramContext;
struct TAnsageEntry;
struct TAnsageDir;
struct TLegacyAnsageNames;

class Global_Fkt {
public:
    /// Entries of MsgText, in the order they are read from language section "Allg".
    enum MsgTextIdx {
        MsgKndgesperrt,
        MsgZielCfgError,
        MsgDateiError,
        MsgOnlyNumeric,
        MsgCfgPwdError,
        MsgDHCPFirstChar,
        MsgCodePageError,
        MsgAnsagenIniError,
        MsgCheckSchwellwerte,
        MsgTextCount
    };

    /// Entries of WegTypName: the transmission path types.
    enum WegTypIdx {
        WegTypISDN,
        WegTypGSM,
        WegTypIP,
        WegTypX31,
        WegTypPSTN,
        WegTypGPRS,
        WegTypUMTS,
        WegTypCount
    };

    // The announcement directory's types (core/CfgDocument.h), under their names here.
    using TAnsageEntry = ::TAnsageEntry;
    using TAnsageDir = ::TAnsageDir;
    using TLegacyAnsageNames = ::TLegacyAnsageNames;

    static constexpr int ZielIndexWords = 216;

    /// Binds the object to a document and a context and reads MsgText and WegTypName from the
    /// language file as ctx.BasePath names it now ("**" for every text that is missing, also
    /// when there is no base path yet).
    Global_Fkt(TCfgDocument& doc, TProgramContext& ctx);
    ~Global_Fkt();
    Global_Fkt(const Global_Fkt&) = delete;
    Global_Fkt& operator=(const Global_Fkt&) = delete;
    /// Reads MsgText and WegTypName again, from the language file the context reads now: after
    /// a language switch the messages speak the new language.
    void ReadTexts();

    // ---- Files -------------------------------------------------------------------------
    /// Ctx.BasePath with the extension ".txt"; "" while there is no base path.
    std::string LanguageFileName() const;
    /// Ctx.BasePath with the extension ".ini"; "" while there is no base path.
    std::string SettingsFileName() const;
    /// One text of the language file, "**" when the file, section or key is missing.
    std::string ReadLangText(const std::string& section, const std::string& key) const;

    // ---- Text, number and code conversions -----------------------------------------------
    /// XORs every byte with the fixed password mask; the same call scrambles and unscrambles.
    /// Works on the stored (code page 1252) bytes; a byte that becomes 0 ends the result.
    static std::string ScrambleText(const std::string& text);
    /// The page-tree text with its node keys (Ctx.TreeNodeKey) replaced by their display
    /// texts (Ctx.TreeNodeText); a key at the very start is shown as the device type's
    /// name (Ctx.TypText). Stops at the first line that holds no key.
    std::string TranslateTreeText(const std::string& treeText) const;
    /// The first two characters as a hexadecimal number; 0 when the text does not start with a
    /// hexadecimal digit.
    static int HexPairToInt(const std::string& text);
    /// Upper-case hexadecimal, at least two digits (negative values as their 32-bit pattern).
    static std::string IntToHex2(int value);
    /// A two-letter event code as (first << 8) + second; "--" and "" give 0.
    static int CodeTextToWord(const std::string& code);
    /// The two-letter event code of a word; "--" when the high byte is 0.
    static std::string WordToCodeText(int word);
    /// A device identification text whose first character is a family code 1 to 6 gets the
    /// family prefix in its place; any other text is returned as it is.
    static std::string FormatDevTypText(const std::string& text);
    /// Replaces the first occurrence of placeholder (such as "%1") by value.
    static std::string ReplacePlaceholder(const std::string& text, const std::string& placeholder,
                                          const std::string& value);
    /// Language texts use "$" as line break.
    static std::string DollarToLineFeed(const std::string& text);
    /// Packs the low four bits of each character, the first in the highest used nibble.
    static std::uint32_t DigitsToBcd(const char* digits);
    /// Writes nibbles 5 down to 0 as six digit characters and a zero byte (7 bytes).
    static void BcdToDigits(std::uint32_t packed, char* out);
    /// Packs hexadecimal digits two to a byte, an odd last digit with a low nibble of 15.
    /// Returns digits / 2 + 1: for an even count the byte after the last pair is set to 0xFF.
    /// `out` needs (digits + 1) / 2 + 1 bytes.
    static int HexTextToNibbles(const char* hex, std::uint8_t* out);
    /// Converts *len code page 1252 characters of src (at most 127) to GSM 03.38
    /// default-alphabet codes, one per byte, and writes the output length to *len. With
    /// bracketMode not null only the characters between "[" and "]" are converted. The
    /// output stops before a character that would take it past 255 bytes, the most *len
    /// can count. `dst` needs up to three bytes per character.
    static void TextToGsmAlphabet(const char* src, std::uint8_t* dst, std::uint8_t* len,
                                  std::uint16_t* bracketMode);
    /// The device clock (its local wall-clock time, counted in seconds since 1970) as
    /// "hh:mm:ss   dd Mmm yyyy" (day blank-padded); independent of the PC's time zone.
    static std::string DeviceTimeToText(std::uint32_t seconds);
    /// The digits among the last five characters (stopping at a "V") as a decimal number
    /// without leading zeros; "0" when there is none.
    static std::string TrailingNumberText(const std::string& text);
    /// Fills Doc.KeyRecord32 from 32 hexadecimal digits, each key byte masked.
    void StoreKeyText(const std::string& hex32, std::uint16_t keyNr);
    /// The 16 masked key bytes of an 18-byte key record (u16 key number first) as 32
    /// hexadecimal digits. The record is left as it is.
    static std::string KeyRecordToText(const bytes::TByteCursor& record);
    /// Fills Doc.KeyRecord (the 160-bit key record) from 40 hexadecimal digits, each key
    /// word masked.
    void StoreKeyText40(const std::string& hex40, std::uint16_t keyNr);
    /// The five masked key words of a 24-byte key record (u16 0, u16 key number, then the words
    /// little-endian, as TKeyRecord lies in memory) as 40 upper-case hexadecimal digits. The
    /// record is left as it is.
    static std::string KeyRecordToText40(const bytes::TByteCursor& record);

    // ---- Input filters (key-press handlers) ---------------------------------------------
    // Each keeps a key of 0 or one of its characters and returns true; any other key becomes
    // 0 so the control ignores it. Keys are the code page 1252 characters the edit receives.
    /// "0123456789", Backspace, Ctrl+C, Ctrl+V.
    static bool KeyPressDigits(char& key);
    static bool KeyPressDigitsW(char& key);
    /// Hexadecimal digits of both cases, Backspace, Ctrl+C, Ctrl+V.
    static bool KeyPressHex(char& key);
    static bool KeyPressHexW(char& key);
    /// Dial digits "0123456789*#", Backspace, Ctrl+C, Ctrl+V.
    static bool KeyPressDialDigits(char& key);
    /// Dial digits and ",", Backspace, Ctrl+C, Ctrl+V.
    static bool KeyPressDialDigitsComma(char& key);
    /// ASCII letters, digits and "-", Backspace, Ctrl+C, Ctrl+V.
    static bool KeyPressHostName(char& key);
    /// ASCII letters, digits, "-" and ".", Backspace, Ctrl+C, Ctrl+V.
    static bool KeyPressHostAddress(char& key);
    /// "0123456789.:" and Backspace only; a dropped key beeps (OnBeep).
    static bool KeyPressIpPort(char& key);
    /// ASCII letters and digits, Backspace, Ctrl+C, Ctrl+V.
    static bool KeyPressAlnumW(char& key);
    /// ASCII letters and "-", Backspace, Ctrl+C, Ctrl+V.
    static bool KeyPressLettersHyphen(char& key);
    static bool KeyPressLettersHyphenW(char& key);
    /// The system beep of a refused key; replaceable so that tests can count it.
    static void (*OnBeep)();

    // ---- Text checks ---------------------------------------------------------------------
    /// The separator counts (dots, colons) of an address with a port, (3,1), (2,2) or (1,3),
    /// and no ASCII letter.
    static bool IsNumericIpPortText(const std::string& text);
    /// Four octets 0..255 separated by "." and a port 0..65535 after ":" (0 only when allowed).
    static bool CheckIpPortText(const std::string& text, bool allowPortZero);
    /// Empty, or anything followed by ":" and a port 0..65535 after the last colon.
    static bool CheckHostPortText(const std::string& text);
    /// Every character is a hexadecimal digit (an empty text too).
    static bool IsHexText(const std::string& text);
    /// Addresses a and b agree in every bit that mask m sets. The texts must be numbers.
    static bool IsSameSubnet(const std::string& a1, const std::string& a2, const std::string& a3,
                             const std::string& a4, const std::string& m1, const std::string& m2,
                             const std::string& m3, const std::string& m4, const std::string& b1,
                             const std::string& b2, const std::string& b3, const std::string& b4);
    /// The network address of a under m in dotted form, "" when a already is it.
    static std::string NetworkAddressText(const std::string& a1, const std::string& a2, const std::string& a3,
                                          const std::string& a4, const std::string& m1, const std::string& m2,
                                          const std::string& m3, const std::string& m4);
    /// A usable mask: numbers, a three-digit first octet, not all zero, contiguous ones from the
    /// top, at most 30 of them.
    static bool IsValidSubnetMask(const std::string& m1, const std::string& m2, const std::string& m3,
                                  const std::string& m4);

    // ---- Path-type names -----------------------------------------------------------------
    /// Path type numbers of IsWegTyp and the image.
    static constexpr int WegNrNone = 255;
    /// The number (1 ISDN ... 7 UMTS, 255 none) of path `which` (0 first, 1 second) of a device
    /// type; 255 for a device type outside 0..12 or another `which`.
    static int WegTypNr(std::uint32_t devTyp, int which);
    /// The key (section "MainForm") of the name of path type number 1 to 7; null for another.
    static const char* WegTypKey(int nr);
    /// "%1" and "%2" (first occurrence each) become the names of the configured device's
    /// first and second path; a missing second path reads "----".
    std::string InsertWegTypNames(const std::string& text) const;
    /// Inserts n behind the first two characters of the first occurrence of the IP path name.
    std::string NumberIpWegName(const std::string& text, int n) const;
    /// The names of the configured device's two paths, read from the language file now; an
    /// empty second name when it has one path; nothing assigned for an unknown device type.
    void GetWegTypNames(std::string* first, std::string* second) const;
    /// Whether path `which` of the configured device type has path type number wegTyp.
    bool IsWegTyp(int wegTyp, int which) const;

    // ---- Status texts and message-format defaults ----------------------------------------
    /// Fills the 11 status words of CfgData.MsgFormat: the two path names, "ETH2" and the
    /// language texts of section "FormatTxt"; each cut to 20 characters of code page 1252.
    void SetStatusTxtDefaults(const std::string& firstPath, const std::string& secondPath);
    /// Copies the context's default message formats (both channels, all 15 event types)
    /// into CfgData.MsgFormat; the status words stay.
    void CopyMsgFormatTables();

    // ---- Device clock --------------------------------------------------------------------
    /// Brings a date and a time text of the PC's regional formats into "hh:mm:ss dd.mm.yyyy"
    /// (the form the clock command parses); date and time out separately for the log.
    static std::string ClockCommandText(const std::string& date, const std::string& time,
                                        std::string* dateOut = nullptr, std::string* timeOut = nullptr);
    /// Sets the device's clock over the open link: normalises the texts as ClockCommandText
    /// does, logs them and hands the command text to the view, which sends it only
    /// while a device is logged in.
    void SendClock(const std::string& date, const std::string& time);

    // ---- Module queries and small lookups -----------------------------------------------
    /// Ports the port selection skips for the first slot with a deciding panel variant: 0, 4 or 8.
    int GetPortAuswahlCount() const;
    /// Variante of the first slot that has one; 0 when none has.
    int GetFirstModulVariant() const;
    /// Some slot has this Variante (any type).
    bool HasModulVariant(int variant) const;
    /// The panel file code (0..7) of the image for a module variant.
    static int ModulVariantToFileCode(int variant);
    /// The module variant of a panel file code within a module type; 0 when none.
    static int FileCodeToModulVariant(int type, int code);
    /// The interface slot function of a panel file code within a module type; 0 when none.
    static int ModulVariantToLegacyType(int type, int code);
    /// One two-letter event code of settings section "SIA Meldungsarten": key, or entry index of
    /// the SIA key list when key is empty; part 0 the alarm code, others the restore code.
    /// fallback when the value is empty or missing.
    std::string ReadSiaCode(const std::string& key, int index, int part, const std::string& fallback) const;
    /// The displayed level of a measuring module's reported level.
    static int MessungValueToDisplay(int level, int klasse, std::uint32_t flags);
    /// Radio signal level (magnitude of dBm) as percent; mode 1 2G, 2 3G, 0 whichever is not 0.
    static int SignalLevelToPercent(int rssi2G, int rscp3G, int mode);

    // ---- Interface queries and line routing queries -----------------------------------
    /// Interface record 0, 3, 4 or 5 in use with this Funktion, or record 6 with it (in use
    /// or not).
    bool HasSchnittstFunction(int function) const;
    /// The record HasSchnittstFunction finds (0, 3, 4, 5 or 6); 0 also when none answers.
    int GetSchnittstIndex(int function) const;
    /// The line's NSL routing is at its defaults (both types none, both codes 0); destination
    /// slots are not looked at. A line outside 0..255 counts as empty.
    bool IsLinieNslEmpty(int line) const;
    /// A protocol-1 receiving centre has a routed line that none of its four numbers covers.
    bool HasLinieOutsideZielRange(int nsl) const;
    /// flags[Bereich] := 1 for every line with security function 2 or 4 (area 0..15).
    void MarkLinieNumbersUsed(std::uint32_t flags[16]) const;
    /// Some receiving centre has a connection key text.
    bool HasZielIpAddress() const;
    /// Display name of extension-module type code 0..18 (language section "ZusatzBg"); "**" for
    /// another code, as for a missing text.
    std::string GetZusatzBgName(int type) const;

    // ---- Record defaults ---------------------------------------------------------------
    // Slot arguments are 0..15 and lines 0..255; a slot whose ModulRange names no line or port,
    // or one outside the record, addresses no record.
    /// Number, routing and three settings of all 256 lines.
    void ResetLinien();
    /// Full line reset from firstLine, port reset from firstPort, then the open line page
    /// (through the view) reloads. Protected internal points keep their values.
    void ResetLinienFrom(int firstLine, int firstPort);
    /// Bytes of a mask with one bit per line of the fitted modules.
    int GetLinieMaskBytes() const;
    /// The slot's lines without an area get the slot number as area.
    void AssignLinienToSlot(int slot);
    /// Names and numbers of the first two lines of a type-3 module, when unused.
    void SetLinieDefaultsTyp3(int slot);
    /// As SetLinieDefaultsTyp3 for module types 5 and 14, with the measuring defaults.
    void SetLinieDefaultsTyp5(int slot);
    /// Default names of the slot's first two lines, when unused.
    void SetDefaultLinieNamesA(int slot);
    /// Default names of the slot's lines 0, 1, 3, 4, 6 and 7, when unused.
    void SetDefaultLinieNamesB(int slot);
    /// Forces every measuring range to 12 or 24; shows "MsgCheckSchwellwerte" once when a
    /// measuring line had another value.
    void FixLinieSchwellwerte();
    /// The slot's first port becomes the acknowledge output.
    void SetQuittPortDefaults(int slot);
    /// The slot's first four ports: fault, acknowledge and two remote-switch outputs.
    void SetModulPortDefaults(int slot);
    /// LED output defaults (bit 15 of CfgKunde.OptBits); the second port of the range becomes
    /// the red LED output.
    void SetLedPortDefaults(int slot);
    /// The four system-message records of channel 0 NSL, 1 SMS, 2 voice, 3 e-mail, or 5 all.
    void SetSysMeldDefaults(int channel);
    void SetRoutineNslDefaults();
    /// The primary/secondary words of all NSL records.
    void SetNslEnableDefaults();
    /// The 12-bit mask of every enabled voice record := 4095.
    void SetVoiceMaskDefaults();
    /// NSL and voice destinations.
    void SetZielDefaults();
    /// Connection words of central-server destinations 0..3 (1 for device types 2, 5, 8).
    void SetCentralServerZielDefaults(int devTyp);
    void SetSysAllgDefaults();
    /// The three DTMF times of older files.
    void UpdateSysAllgDefaults();
    /// Analogue line parameters.
    void SetWegPSTNDefaults();
    /// Mode words of the remote-access rows of the ISDN, PSTN and GSM paths.
    void UpdateFernzugangModes();
    /// Interface records 2..6 from the serial settings (baud index, function code) and the
    /// module codes of an older file.
    void ConvertLegacySchnittst(int mode, int code2, int code3, int baud1, int fkt1, int baud2, int fkt2,
                                int baud3, int fkt3, int baud4, int fkt4);
    /// Copies the panel interface number into the fitted module slots 1..15.
    void SetSchnittstOfModul();
    /// CfgData.SchnittstAllg.SumStoerAktiv := 0; the variants take the older readers' arguments.
    void ClearSysMeldExtFlag();
    void ClearSysMeldExtFlagSms(int record, std::uint32_t word, const std::string& text);
    void ClearSysMeldExtFlagVoice(int record, std::uint32_t word, const std::string& text);

    // ---- Destination index -------------------------------------------------------------
    /// Channels of the destination index and FillZielCombo.
    enum ZielKind { ZielKindNsl, ZielKindSms, ZielKindVoice, ZielKindEMail, ZielKindCount };
    /// Rebuilds ZielIndex from the destination records (a name is defined when not empty;
    /// device type 7 also needs ZielNsl.Redund 0).
    void BuildZielIndex();
    /// The defined destinations of the kind by name, in record order, as a destination combo
    /// lists them after its "none" item (GlobalFktControls::FillZielCombo); NSL with filter 1
    /// leaves out protocol-1 centres. Empty for another kind.
    std::vector<std::string> ZielNames(int kind, int filter = 0) const;
    /// Record number (1-based) of combo position pos (1..), 0 for none or out of range.
    int ZielNr(int kind, int pos) const;
    /// Combo position of record number nr, 0 when not defined or out of range.
    int ZielPos(int kind, int nr) const;
    /// Records per kind: 8 NSL, 32 otherwise; 0 for another kind.
    static int ZielCount(int kind);

    // ---- Announcement index settings ---------------------------------------------------
    /// The 16 standard announcement slots from settings section prefix + "Ansagen"; a missing,
    /// empty or "-----" value keeps the slot and "MsgAnsagenIniError" is shown once.
    void ReadAnsagenIni();
    /// Writes the 16 slots into that section.
    void WriteAnsagenIni();
    /// File-name prefix of the program language ("G_", "F_", "E_", "I_", else "").
    std::string GetLanguagePrefix() const;
    /// Prefix of the announcement language; 3 (Italian) gives "I_", unknown values "G_".
    std::string GetAnsageLanguagePrefix() const;

    // ---- Announcement directory and files ----------------------------------------------
    /// Rebuilds AnsageDir from the announcements the working record uses, converts each and
    /// measures its PCM file; false (after a message) when one cannot be converted, opened or
    /// named as a file.
    bool BuildAnsageDir(int callerCode);
    /// The same without a message: the name that could not be named as a file or opened goes
    /// to failedName ("" when the announcement converter refused, which tells the user itself).
    bool BuildAnsageDir(int callerCode, std::string* failedName);
    /// The announcements the working record uses, in order of first use, as the record holds
    /// them (code page 1252): each once as the directory lists them, the empty name and "-----"
    /// left out. Checks, converts and reads nothing.
    std::vector<std::string> AnsageNamesInUse() const;
    /// The 1-based position of name among the first 256 entries of AnsageDir, 0 for none.
    int FindAnsageIndex(const std::string& name) const;
    /// Some remote-access row of the ISDN, PSTN or GSM path has DTMF switched on.
    bool HasFernzugangAnsage() const;
    static std::uint16_t ByteSum16(const std::uint8_t* p, int n);
    /// The names of the folder's recordings, standard announcements left out; Count stays 0.
    void ScanAnsagenFolder();
    /// Takes over 256 names of 21 or 50 bytes each from a file being read, unless a
    /// configuration received from the device is being loaded.
    void CopyAnsageNames21(const char* names);
    void CopyAnsageNames50(const char* names);
    /// Deletes the converted announcement files of the announcement folder.
    void DeletePcmFiles();
    /// Copies the three announcements of an older file under the program language's prefix
    /// and names them in standard slots 1 to 3.
    void ImportLegacyAnsagen(const char* name1, const char* name2, const char* name3);
    /// Copies the recordings of srcFolder into destFolder (created when missing) while the
    /// voice channel is in use. Both end with a folder delimiter.
    void CopyAnsagenFolder(const std::string& destFolder, const std::string& srcFolder);
    /// Whether an announcement name may become a file name: no folder, drive or wildcard
    /// character, no control character, not "." or "..".
    static bool IsSafeAnsageName(const std::string& name);

    // ---- Announcement playback ---------------------------------------------------------
    /// Loads the recording of an announcement into the player and has the view show it;
    /// nothing while the configuration is read-only or for "-----".
    void ShowAnsagePlayer(const std::string& name);
    /// Logs the player's mode, then stops and closes it unless it records, seeks or pauses.
    void StopAnsagePlayer();
    /// A page that leaves its announcements: the view's player goes out of sight and stops,
    /// when it shows.
    void HideAnsagePlayer();
    /// A page offers the announcement for choice: true when its WAV file converts to the
    /// device form (nothing is written; the converter tells the user why not). Without a
    /// converter every announcement is offered.
    bool OfferAnsage(const std::string& name);

    // ---- Line and port consistency checks ----------------------------------------------
    // "" when nothing is found; the finding text when quiet; otherwise the text is shown in a
    // message box and the result is "Error".
    /// Two lines with security function 2 or 4 in one area.
    std::string CheckLinieNumberUnique(bool quiet);
    /// A function-9 line without a function-4 line in its area.
    std::string CheckLinieRef9(bool quiet);
    /// A switch-off line without a function-2 or -4 line in its area.
    std::string CheckLinieNumberUsed(bool quiet);
    /// Some line has security function 9 and this area.
    bool HasLinieRef9(int bereich) const;
    /// Lines in use of one virtual line in different areas: the finding text, " " when none.
    std::string CheckLinienBuendel();
    /// A port with function 3 or 4 that serves no area.
    std::string CheckPortFunctionRows(bool quiet);
    /// Marks a device type without a second path in GetWegActiveWords.
    static constexpr std::uint32_t WegNone = 0xFFFFFFFFu;
    /// The activation words of the device type's paths; whether any is on.
    bool GetWegActiveWords(std::uint32_t* first, std::uint32_t* second, std::uint32_t* third) const;

    // ---- Page tree -------------------------------------------------------------------------
    /// Composes the page tree anew from the record and has the window show it: node texts of
    /// the board and module nodes, the active capacity tables, ModulRange and the module flags
    /// (ComposePageTree), the tree itself loaded by the view with the previously selected node
    /// selected again, and the line and port records beyond the fitted modules reset. Change
    /// tracking (FramesReady) is on when it returns; when no page is open afterwards, the
    /// selected node's page is opened once. Nothing without a view that has a page tree.
    void BuildTreeView();
    /// The window-free part of BuildTreeView: node texts, capacity tables, module ranges and
    /// flags and TreeText; false for a device type the tree does not know (TreeText then
    /// holds what was composed, and the tree shows nothing).
    bool ComposePageTree();
    /// The line and port records beyond the fitted modules get their defaults.
    void ResetLinesBeyondModules();

    // ---- Main-window state -------------------------------------------------------------
    /// Marks the configuration modified and enables Save and Back; nothing while change
    /// tracking is off, a connection runs or the view is read-only; Back stays as it is while
    /// a page host dialog is open.
    void SetCfgModified();
    void ClearCfgModified();
    void ClearBackState();
    void ResetFileFlags();
    /// Main buttons and top menus on or off around device connections.
    void EnableMainControls(bool enable);
    /// Lock panel, lock menus and status panel 1 after the view-only flag; returns 0.
    int ShowViewOnlyState(bool showMsg);
    void UpdateServiceCenterMenu(bool helpEnabled, bool restrictActivate);
    /// "(Ger:<slot> Adr:<position>)" of a 1-based line number; "" when no slot holds it.
    std::string LinieAddressText(int lineNr) const;
    /// Closes every page, resets the caption, disables the configuration menus, hides the tree.
    void CloseCfgView();
    /// "S/N: " and the serial number in status panel 4, "S/N: ----" without one.
    void ShowSerialNumber();
    /// The page tree is drawn in red: the tree was built, or a path page changed a way's
    /// activity or protocol.
    void SetTreeViewFontRed();
    /// The number in brackets at the start of the selected helpdesk node's text; 0 without.
    int GetSelectedHlpDskNumber();

    // ---- Serial port list --------------------------------------------------------------
    /// The serial ports a port combo offers (GlobalFktControls::FillComPortCombo) and the one
    /// it selects: -1 when there is none.
    struct TComPortChoice {
        std::vector<std::string> Ports;
        int Selected = -1;
    };
    /// The ports the system reports (names such as "COM3") joined with the ports enabled in
    /// settings section "COM", sorted COM0 to COM49; the port named by "ComPort" is selected,
    /// else the first.
    TComPortChoice ComPortChoice(const std::vector<std::string>& reportedPorts) const;
    /// The names of the serial ports the system reports.
    static std::vector<std::string> ReportedComPorts();

    // ---- User folder and log lines -----------------------------------------------------
    /// The registry value "UserPath" of HKEY_LOCAL_MACHINE "SOFTWARE\QEV\" + the upgrade code,
    /// with a backslash appended; "" when the key or value is missing or empty.
    std::string ReadUserPath();
    /// Writes each line of a multi-line text to the program log behind the prefix. Safe to
    /// call from other threads: it keeps no state.
    void LogLines(const std::string& text, const std::string& prefix);
    /// The log lines LogLines writes for the text: one per non-empty line, a line ending at
    /// CR (a following LF belongs to the line end).
    static std::vector<std::string> SplitLogLines(const std::string& text, const std::string& prefix);

    // ---- Data --------------------------------------------------------------------------
    /// The document and the context the object works on.
    TCfgDocument& Doc;
    TProgramContext& Ctx;
    /// The window that shows the document; null for a document no window shows. Not owned.
    TCfgView* View = nullptr;
    /// The page tree as tab-indented text of node keys.
    std::string TreeText;
    /// The document's destination index and announcement tables (TCfgDocument), under their
    /// names here.
    std::uint32_t (&ZielIndex)[ZielIndexWords];
    TAnsageDir& AnsageDir;
    TLegacyAnsageNames& LegacyAnsageNames;
    std::string WegTypName[WegTypCount];
    std::string MsgText[MsgTextCount];
};
