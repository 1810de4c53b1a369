#pragma once
// What the whole program shares and no configuration holds: its folders, the switches of the
// settings file, the language and the program-wide texts, the default message formats and the
// log. The main window owns the one context of a run and hands it on with the documents.
#include "core/ProgramLog.h"
#include "core/StdMsgFormat.h"
#include "core/TextService.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>

class TProgramContext {
public:
    /// The fixed tables (module capacities, tree nodes, line ranges) filled; no file read.
    TProgramContext();
    TProgramContext(const TProgramContext&) = delete;
    TProgramContext& operator=(const TProgramContext&) = delete;

    // ---- Loading from the files of BasePath --------------------------------------------
    /// The switches of the settings file. A value that is no whole decimal number is named in
    /// a message and its default applies.
    void ReadSettings();
    /// Writes the defaults a fresh settings file lacks (documents, signal colours, service
    /// centres); a key the user left is kept.
    void SeedSettingsFile();
    /// The program-wide text tables of the language file; the tree's node keys and texts only
    /// while they are empty (a language switch keeps the configuration's node texts).
    void ReadTexts();
    /// The standard message formats of the settings file and the format symbols of the
    /// language file.
    void LoadTxtFormate();
    /// The bracketed part of a language text.
    static std::string ExtractBracketText(const std::string& text);

    // ---- Folders and files -----------------------------------------------------------------
    /// Folder of the program file, in the program's path form (ending with "\").
    std::string ProgramPath;
    /// The user folder, ending with "\"; the log, the language and the settings file lie there.
    std::string UserPath;
    /// UserPath + the program name: the language file and the settings file take their
    /// extensions to it.
    std::string BasePath;
    std::string DataPath;
    std::string AnsagePath;
    /// The upgrade code of "setup.ini": it names the registry key of the user folder.
    std::string UpgradeCode;
    /// The folders of a user folder (program path form, ending with "\"): UserPath, DataPath,
    /// AnsagePath and BasePath.
    void SetUserFolder(const std::string& userPath);
    /// BasePath with ".txt" and ".ini"; "" while there is no base path.
    std::string LanguageFileName() const;
    std::string SettingsFileName() const;

    // ---- The log ---------------------------------------------------------------------------
    TProgramLog Log{*this};
    /// One line into the program log (TProgramLog::WriteLog).
    void WriteLog(const std::string& text) { Log.WriteLog(text); }
    /// Trace level of [Log] Aktiv: 0 writes no log lines.
    int TraceLevel = 1;
    /// The log file is closed after every line.
    std::uint8_t WriteDirect = 1;
    std::uint8_t AutoTermOff = 0;

    // ---- Language and program-wide texts ---------------------------------------------------
    /// The language file's texts. They are read on first use and again when the user folder
    /// moves; ReadTexts (activation, language switch) reads the file afresh.
    const TTextService& Texts() const;
    TTextService& Texts();
    /// Reads the language file afresh (the start's check after refreshing it, activation, the
    /// language switch).
    void ReloadTexts();
    /// One text of the language file, "**" when it is missing.
    std::string Text(std::string_view section, std::string_view key) const {
        return Texts().Text(section, key);
    }
    std::uint32_t Language = 0;
    std::uint32_t AnsageLanguage = 0;
    std::uint32_t AnsageLangPresent[4] = {};
    std::string MsgAllg[175];
    /// The entry of MsgAllg that the language key names; a key the table has no index for is
    /// read from section "Allg" of the language file, "**" when it is missing there too.
    std::string MsgAllgText(std::string_view key) const;
    std::string VdsTelimTypText[100];
    std::string VdsTypText[100];
    std::string TelimTypText[100];
    std::string SiaTypText[500];
    std::string LineRangeText[32];
    std::string GsmProviderText[4];
    std::string DevTypText[13];
    std::string TypText[13];
    std::string IpTypText[6];
    std::string LockStateText[2];
    std::string KyzTypText[2];
    /// Page-tree node keys and their display texts; the tree builder sets the texts of the
    /// board and module nodes that depend on the configuration.
    std::string TreeNodeKey[51];
    std::string TreeNodeText[51];
    std::string ProgramTitle;
    std::string KndUnbekanntText;
    // Texts of the panel extensions.
    std::string HagerBez;
    std::string DaitemBez;
    /// The default SMS and e-mail message formats and the format symbols.
    TStdMsgFormat StdMsgFormat;
    char FmtSymbol[7][5] = {};

    // ---- Module capacities -----------------------------------------------------------------
    /// Tree node per module type, and lines and ports per module type in the standard and the
    /// second line function; a document takes one pair as its capacity tables.
    std::uint32_t ModulTreeNode[17] = {};
    std::uint32_t ModulLineCountStd[19] = {};
    std::uint32_t ModulPortCountStd[19] = {};
    std::uint32_t ModulLineCountAlt[19] = {};
    std::uint32_t ModulPortCountAlt[19] = {};

    // ---- Switches of the settings file and the command line ---------------------------------
    /// [ServiceCenter] Aktiv and [Sonderfunktion] MenuTools: whether the window shows the two menus.
    std::uint8_t ServiceCenterMenu = 0;
    std::uint8_t MenuTools = 0;
    std::uint8_t SoAktiv = 0;
    std::uint8_t AlarmBox = 0;
    int AlarmBoxPort = 53240;
    std::uint8_t ServiceCenterMode = 0;
    int HlpDskChk = 1;
    int DateBuild = 0;
    std::uint8_t AutoStore = 1;
    std::uint8_t SkipSaveChecks = 0;
    std::uint8_t SmartCardLeser = 0;
    /// The conversion center's read mode: a version refusal of the image reader is logged
    /// instead of shown.
    std::uint8_t ReadModus = 0;
    /// The command line's "NoCheck": the image reader skips its hardware check.
    std::uint8_t NoCheck = 0;
    int JEZEinMessButtonAktiv = 0;
    int IsEspa = 0;
    int IsBgAuswahl = 0;
    int IsBgOnly = 0;
    int IsQIJ = 0;
    int KZVVisible = 0;
    int KZVGMA = 0;
    int DB_All_Blocken = 0;
    std::uint8_t DelKonfig = 0;
    std::uint8_t Sprachumschaltung = 0;
    std::uint8_t Linienbuendelung = 0;
    int IsSia = 0;
    std::uint8_t Change_ZOQ_Ip_Betriebsart = 0;
    int EspaBer1Min = 0x99, EspaBer1Max = 0x99, EspaBer2Min = 0x99, EspaBer2Max = 0x99, EspaBer3Min = 0x99,
        EspaBer3Max = 0x99;
    int JOQSchwellwert1 = 15, JOQSchwellwert2 = 15, JOQSchwellwert3 = 15;
    int BMASchwellwertA = 12, BMASchwellwertR = 0;
    int BMARuheFkt = 0;
    /// The window style index the dialogs take over.
    std::uint32_t StyleIndex = 0;

    /// True the first time a text is asked for in this run: a problem of a setting that every
    /// page would meet is told once, not at every page.
    bool FirstTime(const std::string& text) { return told_.insert(text).second; }

    // ---- Services installed from outside ---------------------------------------------------
    /// WAV to PCM for one announcement (name, direction, sample settings, caller code); the
    /// announcement converter installs it. While it is empty nothing is converted and the
    /// announcement directory measures the PCM files already there.
    std::function<bool(const std::string& name, int toWav, int settings, int callerCode)> VoiceFileConverter;

private:
    std::set<std::string> told_;
    mutable TTextService texts_;
    /// The base path the texts were read for.
    mutable std::string textsBase_;
};
