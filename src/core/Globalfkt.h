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

    /// Announcement names by number (1-based: number n is Entry[n - 1]). Each entry begins with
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
