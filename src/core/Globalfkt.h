#pragma once
// The program's one long-lived service object. The main window owns it (TMainForm::GlobalFkt)
// and every page, dialog and service class calls it. Its operations read and write the
// configuration record inside the main window directly and open the language file or the
// settings file for one use when they need a text or a setting.
//
// Text in memory is UTF-8; the byte-level conversions (passwords, GSM alphabet, digits) work
// on the record's code page 1252 bytes, as their comments say.
#include <cstdint>
#include <string>
#include <vector>

class TComboBox;
class TEdit;
class TMaskEdit;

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

#pragma pack(push, 1)
    /// One announcement of the directory; the image writer stores these entries as they are.
    struct TAnsageEntry {
        char Name[50];          ///< zero-terminated; empty when the entry holds no announcement
        std::uint32_t Size;     ///< bytes of the .pcm file
        std::uint32_t Start;    ///< previous entry's End, 0 for the first
        std::uint32_t End;      ///< Start + (Size with its two lowest bits cleared) + 68
        std::uint32_t Number;   ///< position counted from 1
        std::uint32_t Checksum; ///< low 16 bits: sum of all bytes of the file modulo 65,536
        std::uint8_t Marks[2];  ///< set by the device protocol while it sends the announcement
    };
#pragma pack(pop)

    struct TAnsageDir {
        std::uint32_t Count;     ///< entries filled by the last successful build
        std::uint32_t TotalSize; ///< sum over the built entries of Size + 64
        TAnsageEntry Entry[1024];
    };

    /// Announcement names by number (number n is Entry[n]; entry 0 stays empty). Each entry begins with
    /// the zero-terminated name; the device protocol keeps the rest of its report behind it.
    struct TLegacyAnsageNames {
        std::uint32_t Word;
        char Entry[1024][67];
    };

    static constexpr int ZielIndexWords = 216;

    /// Reads MsgText and WegTypName from the language file as MainForm->BasePath names it now
    /// ("**" for every text that is missing, also when there is no main window or base path
    /// yet) and zeroes the announcement tables.
    Global_Fkt();
    ~Global_Fkt();
    Global_Fkt(const Global_Fkt&) = delete;
    Global_Fkt& operator=(const Global_Fkt&) = delete;

    // ---- Files -------------------------------------------------------------------------
    /// MainForm->BasePath with the extension ".txt"; "" while there is no base path.
    static std::string LanguageFileName();
    /// MainForm->BasePath with the extension ".ini"; "" while there is no base path.
    static std::string SettingsFileName();
    /// One text of the language file, "**" when the file, section or key is missing.
    static std::string ReadLangText(const std::string& section, const std::string& key);

    // ---- Text, number and code conversions -----------------------------------------------
    /// XORs every byte with the fixed password mask; the same call scrambles and unscrambles.
    /// Works on the stored (code page 1252) bytes; a byte that becomes 0 ends the result.
    static std::string ScrambleText(const std::string& text);
    /// The page-tree text with its node keys (MainForm->TreeNodeKey) replaced by their display
    /// texts (MainForm->TreeNodeText); a key at the very start is shown as the device type's
    /// name (MainForm->TypText). Stops at the first line that holds no key.
    static std::string TranslateTreeText(const std::string& treeText);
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
    /// Fills MainForm->KeyRecord32 from 32 hexadecimal digits, each key byte masked.
    static void StoreKeyText(const std::string& hex32, std::uint16_t keyNr);
    /// The 16 masked key bytes of an 18-byte key record (u16 key number first) as 32
    /// hexadecimal digits. The record is left as it is.
    static std::string KeyRecordToText(const std::uint8_t* record);
    /// Fills MainForm->KeyRecord (the 160-bit key record) from 40 hexadecimal digits, each key
    /// word masked.
    static void StoreKeyText40(const std::string& hex40, std::uint16_t keyNr);
    /// The five masked key words of a 24-byte key record (u16 0, u16 key number, then the words
    /// little-endian, as TKeyRecord lies in memory) as 40 upper-case hexadecimal digits. The
    /// record is left as it is.
    static std::string KeyRecordToText40(const std::uint8_t* record);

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

    // ---- Edit checks ---------------------------------------------------------------------
    /// A text with a character that is not a digit: shows "MsgOnlyNumeric" and empties the edit.
    void CheckNumericEdit(TEdit* edit);
    void CheckNumericMaskEdit(TMaskEdit* edit);
    /// True when the text is empty or all digits; shows nothing.
    static bool IsNumericEdit(TEdit* edit);
    /// A text with a character that is not a digit becomes fallback; no message.
    static void CheckNumericEditDefault(TEdit* edit, const std::string& fallback);
    /// Each character must be a digit or one of extraChars; else "MsgOnlyNumeric" and the used
    /// control (the masked edit when useMaskEdit) is emptied.
    void CheckDigitsPlusEdit(bool useMaskEdit, TEdit* edit, TMaskEdit* maskEdit,
                             const std::string& extraChars);
    /// A non-empty text that does not begin with an ASCII letter: shows "MsgDHCPFirstChar" and
    /// focuses the edit; quiet while MainForm->BackHover is set.
    void CheckDhcpNameFirstChar(TEdit* edit);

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
    /// "%1" and "%2" (first occurrence each) become the names of the configured device's
    /// first and second path; a missing second path reads "----".
    std::string InsertWegTypNames(const std::string& text) const;
    /// Inserts n behind the first two characters of the first occurrence of the IP path name.
    std::string NumberIpWegName(const std::string& text, int n) const;
    /// The names of the configured device's two paths, read from the language file now; an
    /// empty second name when it has one path; nothing assigned for an unknown device type.
    void GetWegTypNames(std::string* first, std::string* second) const;
    /// Whether path `which` of the configured device type has path type number wegTyp.
    static bool IsWegTyp(int wegTyp, int which);

    // ---- Status texts and message-format defaults ----------------------------------------
    /// Fills the 11 status words of CfgData.MsgFormat: the two path names, "ETH2" and the
    /// language texts of section "FormatTxt"; each cut to 20 characters of code page 1252.
    void SetStatusTxtDefaults(const std::string& firstPath, const std::string& secondPath);
    /// Copies the main window's default message formats (both channels, all 15 event types)
    /// into CfgData.MsgFormat; the status words stay.
    void CopyMsgFormatTables();

    // ---- Device clock --------------------------------------------------------------------
    /// Brings a date and a time text of the PC's regional formats into "hh:mm:ss dd.mm.yyyy"
    /// (the form the clock command parses); date and time out separately for the log.
    static std::string ClockCommandText(const std::string& date, const std::string& time,
                                        std::string* dateOut = nullptr, std::string* timeOut = nullptr);
    /// Sets the device's clock over the open link: normalises the texts as ClockCommandText
    /// does, logs them and hands the command text to the main window, which sends it only
    /// while a device is logged in.
    static void SendClock(const std::string& date, const std::string& time);

    // ---- Module queries and small lookups -----------------------------------------------
    /// Ports the port selection skips for the first slot with a deciding panel variant: 0, 4 or 8.
    static int GetPortAuswahlCount();
    /// Variante of the first slot that has one; 0 when none has.
    static int GetFirstModulVariant();
    /// Some slot has this Variante (any type).
    static bool HasModulVariant(int variant);
    /// The panel file code (0..7) of the image for a module variant.
    static int ModulVariantToFileCode(int variant);
    /// The module variant of a panel file code within a module type; 0 when none.
    static int FileCodeToModulVariant(int type, int code);
    /// The interface slot function of a panel file code within a module type; 0 when none.
    static int ModulVariantToLegacyType(int type, int code);
    /// One two-letter event code of settings section "SIA Meldungsarten": key, or entry index of
    /// the SIA key list when key is empty; part 0 the alarm code, others the restore code.
    /// fallback when the value is empty or missing.
    static std::string ReadSiaCode(const std::string& key, int index, int part, const std::string& fallback);
    /// The displayed level of a measuring module's reported level.
    static int MessungValueToDisplay(int level, int klasse, std::uint32_t flags);
    /// Radio signal level (magnitude of dBm) as percent; mode 1 2G, 2 3G, 0 whichever is not 0.
    static int SignalLevelToPercent(int rssi2G, int rscp3G, int mode);

    // ---- Interface queries and line routing queries -----------------------------------
    /// Interface record 0, 3, 4 or 5 in use with this Funktion, or record 6 with it (in use
    /// or not).
    static bool HasSchnittstFunction(int function);
    /// The record HasSchnittstFunction finds (0, 3, 4, 5 or 6); 0 also when none answers.
    static int GetSchnittstIndex(int function);
    /// The line's NSL routing is at its defaults (both types none, both codes 0); destination
    /// slots are not looked at. A line outside 0..255 counts as empty.
    static bool IsLinieNslEmpty(int line);
    /// A protocol-1 receiving centre has a routed line that none of its four numbers covers.
    static bool HasLinieOutsideZielRange(int nsl);
    /// flags[Bereich] := 1 for every line with security function 2 or 4 (area 0..15).
    static void MarkLinieNumbersUsed(std::uint32_t flags[16]);
    /// Some receiving centre has a connection key text.
    static bool HasZielIpAddress();
    /// Display name of extension-module type code 0..18 (language section "ZusatzBg"); "**" for
    /// another code, as for a missing text.
    static std::string GetZusatzBgName(int type);

    // ---- Record defaults ---------------------------------------------------------------
    // Slot arguments are 0..15 and lines 0..255; a slot whose ModulRange names no line or port,
    // or one outside the record, addresses no record.
    /// Number, routing and three settings of all 256 lines.
    static void ResetLinien();
    /// Full line reset from firstLine, port reset from firstPort, then the open line page
    /// (MainForm->LinieFrame) reloads. Protected internal points keep their values.
    static void ResetLinienFrom(int firstLine, int firstPort);
    /// Bytes of a mask with one bit per line of the fitted modules.
    static int GetLinieMaskBytes();
    /// The slot's lines without an area get the slot number as area.
    static void AssignLinienToSlot(int slot);
    /// Names and numbers of the first two lines of a type-3 module, when unused.
    static void SetLinieDefaultsTyp3(int slot);
    /// As SetLinieDefaultsTyp3 for module types 5 and 14, with the measuring defaults.
    static void SetLinieDefaultsTyp5(int slot);
    /// Default names of the slot's first two lines, when unused.
    static void SetDefaultLinieNamesA(int slot);
    /// Default names of the slot's lines 0, 1, 3, 4, 6 and 7, when unused.
    static void SetDefaultLinieNamesB(int slot);
    /// Forces every measuring range to 12 or 24; shows "MsgCheckSchwellwerte" once when a
    /// measuring line had another value.
    void FixLinieSchwellwerte();
    /// The slot's first port becomes the acknowledge output.
    static void SetQuittPortDefaults(int slot);
    /// The slot's first four ports: fault, acknowledge and two remote-switch outputs.
    static void SetModulPortDefaults(int slot);
    /// LED output defaults (bit 15 of CfgKunde.OptBits); the second port of the range becomes
    /// the red LED output.
    static void SetLedPortDefaults(int slot);
    /// The four system-message records of channel 0 NSL, 1 SMS, 2 voice, 3 e-mail, or 5 all.
    static void SetSysMeldDefaults(int channel);
    static void SetRoutineNslDefaults();
    /// The primary/secondary words of all NSL records.
    static void SetNslEnableDefaults();
    /// The 12-bit mask of every enabled voice record := 4095.
    static void SetVoiceMaskDefaults();
    /// NSL and voice destinations.
    static void SetZielDefaults();
    /// Connection words of central-server destinations 0..3 (1 for device types 2, 5, 8).
    static void SetCentralServerZielDefaults(int devTyp);
    static void SetSysAllgDefaults();
    /// The three DTMF times of older files.
    static void UpdateSysAllgDefaults();
    /// Analogue line parameters.
    static void SetWegPSTNDefaults();
    /// Mode words of the remote-access rows of the ISDN, PSTN and GSM paths.
    static void UpdateFernzugangModes();
    /// Interface records 2..6 from the serial settings (baud index, function code) and the
    /// module codes of an older file.
    static void ConvertLegacySchnittst(int mode, int code2, int code3, int baud1, int fkt1, int baud2,
                                       int fkt2, int baud3, int fkt3, int baud4, int fkt4);
    /// Copies the panel interface number into the fitted module slots 1..15.
    static void SetSchnittstOfModul();
    /// CfgData.SchnittstAllg.SumStoerAktiv := 0; the variants take the older readers' arguments.
    static void ClearSysMeldExtFlag();
    static void ClearSysMeldExtFlagSms(int record, std::uint32_t word, const std::string& text);
    static void ClearSysMeldExtFlagVoice(int record, std::uint32_t word, const std::string& text);

    // ---- Destination index -------------------------------------------------------------
    /// Channels of the destination index and FillZielCombo.
    enum ZielKind { ZielKindNsl, ZielKindSms, ZielKindVoice, ZielKindEMail, ZielKindCount };
    /// Rebuilds ZielIndex from the destination records (a name is defined when not empty;
    /// device type 7 also needs ZielNsl.Redund 0).
    void BuildZielIndex();
    /// Item 0 noneText, then the defined destinations of the kind; selects recNr's position.
    /// Enabled when it lists a destination. NSL with filter 1 leaves out protocol-1 centres.
    void FillZielCombo(TComboBox* combo, int recNr, int kind, const std::string& noneText, int filter = 0);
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
    static std::string GetLanguagePrefix();
    /// Prefix of the announcement language; 3 (Italian) gives "I_", unknown values "G_".
    static std::string GetAnsageLanguagePrefix();

    // ---- Announcement directory and files ----------------------------------------------
    /// Rebuilds AnsageDir from the announcements the working record uses, converts each and
    /// measures its PCM file; false (after a message) when one cannot be converted, opened or
    /// named as a file.
    bool BuildAnsageDir(int callerCode);
    /// The 1-based position of name among the first 256 entries of AnsageDir, 0 for none.
    int FindAnsageIndex(const std::string& name) const;
    /// Some remote-access row of the ISDN, PSTN or GSM path has DTMF switched on.
    static bool HasFernzugangAnsage();
    static std::uint16_t ByteSum16(const std::uint8_t* p, int n);
    /// The names of the folder's recordings, standard announcements left out; Count stays 0.
    void ScanAnsagenFolder();
    /// Takes over 256 names of 21 or 50 bytes each from a file being read, unless a
    /// configuration received from the device is being loaded.
    void CopyAnsageNames21(const char* names);
    void CopyAnsageNames50(const char* names);
    /// Deletes the converted announcement files of the announcement folder.
    static void DeletePcmFiles();
    /// Copies the three announcements of an older file under the program language's prefix
    /// and names them in standard slots 1 to 3.
    static void ImportLegacyAnsagen(const char* name1, const char* name2, const char* name3);
    /// Copies the recordings of srcFolder into destFolder (created when missing) while the
    /// voice channel is in use. Both end with a folder delimiter.
    static void CopyAnsagenFolder(const std::string& destFolder, const std::string& srcFolder);
    /// Whether an announcement name may become a file name: no folder, drive or wildcard
    /// character, no control character, not "." or "..".
    static bool IsSafeAnsageName(const std::string& name);

    // ---- Announcement playback ---------------------------------------------------------
    /// Loads the recording of an announcement into the main window's player and shows it;
    /// nothing while the configuration is read-only or for "-----".
    static void ShowAnsagePlayer(const std::string& name);
    /// Logs the player's mode, then stops and closes it unless it records, seeks or pauses.
    static void StopAnsagePlayer();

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
    static bool HasLinieRef9(int bereich);
    /// Lines in use of one virtual line in different areas: the finding text, " " when none.
    std::string CheckLinienBuendel();
    /// A port with function 3 or 4 that serves no area.
    std::string CheckPortFunctionRows(bool quiet);
    /// Marks a device type without a second path in GetWegActiveWords.
    static constexpr std::uint32_t WegNone = 0xFFFFFFFFu;
    /// The activation words of the device type's paths; whether any is on.
    static bool GetWegActiveWords(std::uint32_t* first, std::uint32_t* second, std::uint32_t* third);

    // ---- Page tree -------------------------------------------------------------------------
    /// Composes the main window's page tree anew from the record: node texts of the board and
    /// module nodes, the active capacity tables, ModulRange and the module flags, the tree
    /// itself (TreeText), the previously selected node selected again, and the line and port
    /// records beyond the fitted modules reset. Change tracking (FramesReady) is on when it
    /// returns; when no page is open afterwards, the selected node's page is opened once.
    void BuildTreeView();

    // ---- Main-window state -------------------------------------------------------------
    /// Marks the configuration modified and enables Save and Back; nothing while change
    /// tracking is off, a connection runs or the view is read-only; Back stays as it is while
    /// a page host dialog is open.
    static void SetCfgModified();
    static void ClearCfgModified();
    static void ClearBackState();
    static void ResetFileFlags();
    /// Main buttons and top menus on or off around device connections.
    static void EnableMainControls(bool enable);
    /// Lock panel, lock menus and status panel 1 after the view-only flag; returns 0.
    int ShowViewOnlyState(bool showMsg);
    static void UpdateServiceCenterMenu(bool helpEnabled, bool restrictActivate);
    /// "(Ger:<slot> Adr:<position>)" of a 1-based line number; "" when no slot holds it.
    static std::string LinieAddressText(int lineNr);
    /// Closes every page, resets the caption, disables the configuration menus, hides the tree.
    static void CloseCfgView();
    static void SetTreeViewFontRed();
    /// "S/N: " and the serial number in status panel 4, "S/N: ----" without one.
    static void ShowSerialNumber();
    /// The number in brackets at the start of the selected helpdesk node's text; 0 without.
    static int GetSelectedHlpDskNumber();

    // ---- Serial port list --------------------------------------------------------------
    /// Replaces the combo's items by the serial ports the system reports joined with the
    /// ports enabled in settings section "COM", sorted COM0 to COM49, and selects the port
    /// named by "ComPort" (else the first).
    void FillComPortCombo(TComboBox* combo);
    /// The same with the system's port list given (the names it reports, such as "COM3").
    void FillComPortCombo(TComboBox* combo, const std::vector<std::string>& reportedPorts);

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

    // ---- Configuration image -----------------------------------------------------------
    /// Builds the image of the working record and writes it to fileName (empty: "Konfig.bin"
    /// in the user folder), whole or not at all; true when the file was written. callerCode
    /// goes to the announcement directory builder.
    bool WriteCfgImage(int callerCode, const std::string& fileName);

    // ---- Data --------------------------------------------------------------------------
    /// The page tree as tab-indented text of node keys.
    std::string TreeText;
    /// Per channel NSL, SMS, voice, e-mail: the record numbers of the defined destinations
    /// and the map back from record number to list position (9 + 9, then 33 + 33 words each).
    std::uint32_t ZielIndex[ZielIndexWords];
    std::string WegTypName[WegTypCount];
    TAnsageDir AnsageDir;
    TLegacyAnsageNames LegacyAnsageNames;
    std::string MsgText[MsgTextCount];
};
