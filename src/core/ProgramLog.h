#pragma once
// The program log and the terminal log of the user folder. Three threads write the program
// log (the UI thread, the serial reader and the USB callback), so every change of the open
// file, the roll-over and the dump buffers happens under one lock and each line is written
// whole.
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

class TProgramContext;

class TProgramLog {
public:
    /// The folder, the trace level and the file switches come from `ctx` as they stand at
    /// each write.
    explicit TProgramLog(const TProgramContext& ctx) : ctx_(ctx) {}
    ~TProgramLog();
    TProgramLog(const TProgramLog&) = delete;
    TProgramLog& operator=(const TProgramLog&) = delete;

    /// Appends one line (the text up to its first line break) to the program log; nothing
    /// while TraceLevel is 0. Safe from any thread.
    void WriteLog(const std::string& text);
    /// Collects printable bytes into a dump line of the log (mode: 0 add, 1..254 add and
    /// write, 255 clear).
    void LogAsciiByte(std::uint8_t b, int mode, const std::string& header);
    /// Collects bytes as hex fields into the dump line shared with LogAsciiByte.
    void LogHexByte(std::uint8_t b, int mode, const std::string& header);
    /// A second hex dump with its own line; modes 2..254 write without adding the byte.
    void LogHexByteAlt(std::uint8_t b, int mode, const std::string& header);
    /// Appends device text to the terminal log, whatever the trace level.
    void WriteTermLog(const std::string& text);
    /// Texts that never reach the log as they stand (passwords, keys and PINs of the
    /// command line): every occurrence in a log line is masked.
    void AddLogSecret(const std::string& secret);
    /// Closes both log files.
    void CloseLogFiles();

    /// The program log becomes its backup once it is larger than this.
    std::int64_t LogRollOverSize = 3000000;
    std::FILE* LogFile = nullptr;
    std::FILE* TermLogFile = nullptr;
    // Dump-line buffers of the log and their fill counts.
    char DumpLine[96] = {};
    char DumpLineAlt[96] = {};
    int DumpCountAscii = 0;
    int DumpCountHex = 0;
    int DumpCountAlt = 0;

private:
    /// Writes a collected dump line and clears the buffer; false when the log could not be
    /// opened. The caller holds the log lock.
    bool WriteDumpLine(char* buffer, int& count, const std::string& header, const char* defaultHeader);
    /// Opens the program log for appending; the caller holds the log lock. A failure keeps
    /// its error number for the message.
    bool OpenLogFile();
    /// Shows the open failure with the file and why; called without the log lock (the box
    /// runs a nested loop).
    void ReportLogOpenError();
    std::string MaskSecrets(std::string text) const;

    const TProgramContext& ctx_;
    int openError_ = 0;
    std::recursive_mutex logLock_;
    std::vector<std::string> logSecrets_;
};
