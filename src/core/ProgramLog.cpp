/*
 * Appends text lines and byte dumps to the program log and device text to a terminal log, opening
 * each file when it is first needed. The public methods take the one lock, and the private helpers
 * rely on it being held, except ReportLogOpenError, which must run after it is released. WriteLog
 * masks secrets, writes, flushes and then checks the size for a roll-over. The dump methods gather
 * bytes until the line is full or the mode asks for output, then pass it to WriteDumpLine.
 */
#include "core/ProgramLog.h"

#include "core/Globalfkt.h"
#include "core/LogLine.h"
#include "core/ProgramContext.h"
#include "rtl/Clock.h"
#include "rtl/Dialogs.h"
#include "rtl/EventLoop.h"
#include "rtl/Files.h"
#include "rtl/SystemError.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>

#include <sys/stat.h>

namespace {

/// A box about the log is waiting for the UI thread.
std::atomic<bool> logErrorPending{false};

constexpr int kAsciiLineLimit = 64;
// A byte takes three places, so a full hex line holds 16 bytes. Both limits stay below the 96
// characters of the dump buffers.
constexpr int kHexLineLimit = 48;

std::string LogName(const std::string& userPath) {
    return userPath + "OrvellExtHlpDsk.log";
}
std::string BackupName(const std::string& userPath) {
    return userPath + "OrvellExtHlpDsk.bak";
}

std::string NowDate(std::tm& now) {
    char buf[16];
    std::strftime(buf, sizeof buf, "%d.%m.%Y", &now);
    return buf;
}
std::string NowTime(std::tm& now) {
    char buf[16];
    std::strftime(buf, sizeof buf, "%H:%M:%S", &now);
    return buf;
}

// Sees only what has reached the file, so the stream must be flushed first. A failed query gives
// 0, which means no roll-over this time.
std::int64_t OpenFileSize(std::FILE* file) {
    struct stat st {};
    if (::fstat(::fileno(file), &st) != 0) return 0;
    return st.st_size;
}

// Fills three places: 0x3F becomes '3', 'f' and a zero byte, so the caller needs room for all
// three.
void PutHex(char* at, std::uint8_t b) {
    static const char digits[] = "0123456789abcdef";
    at[0] = digits[b >> 4];
    at[1] = digits[b & 0xF];
    at[2] = '\0';
}

} // namespace

TProgramLog::~TProgramLog() {
    CloseLogFiles();
}

void TProgramLog::AddLogSecret(const std::string& secret) {
    // An empty secret would match at every position, and MaskSecrets would insert asterisks
    // without end.
    if (secret.empty()) return;
    std::lock_guard<std::recursive_mutex> lock(logLock_);
    logSecrets_.push_back(secret);
}

// Reads the secret list without locking, so the caller holds the log lock. The mask has a fixed
// length, whatever the secret's: "77" in "id 7788" gives "id ****88". The search resumes behind
// the four asterisks, so a secret made of asterisks cannot match its own mask forever.
std::string TProgramLog::MaskSecrets(std::string text) const {
    for (const std::string& secret : logSecrets_) {
        for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 4))
            text.replace(at, secret.size(), "****");
    }
    return text;
}

bool TProgramLog::OpenLogFile() {
    if (LogFile) return true;
    LogFile = std::fopen(rtl::ResolveCase(LogName(ctx_.UserPath)).c_str(), "ab");
    // errno is saved at once, before another call can overwrite it; the message is built later,
    // after the lock is gone.
    openError_ = LogFile != nullptr ? 0 : errno;
    return LogFile != nullptr;
}

void TProgramLog::ReportLogOpenError() {
    // The texts were read at the start; a link thread only reads them.
    const std::string said = rtl::ToFsPath(LogName(ctx_.UserPath));
    const std::string text = rtl::WithSystemError(
        Global_Fkt::ReplacePlaceholder(ctx_.Text("Allg", "MsgLogNotOpened"), "%1", said), openError_,
        [this](std::string_view section, std::string_view key) { return ctx_.Text(section, key); });
    // Holds its own copy of the text, because a posted call runs after this function has returned.
    auto show = [text] { rtl::MsgBox(text, "", rtl::MB_OK | rtl::MB_ICONERROR); };
    rtl::EventLoop& loop = rtl::EventLoop::Get();
    if (loop.IsUiThread()) {
        show();
        return;
    }
    // A link thread cannot show a box: the UI thread shows it, one at a time.
    if (logErrorPending.exchange(true)) return;
    // The flag is cleared before the box opens, so a failure that occurs while it is on screen can
    // queue the next one. Failures that arrive while a call is still waiting are dropped.
    loop.Post([show] {
        logErrorPending = false;
        show();
    });
}

void TProgramLog::WriteLog(const std::string& text) {
    std::unique_lock<std::recursive_mutex> lock(logLock_);
    if (ctx_.TraceLevel == 0) return;
    if (!OpenLogFile()) {
        lock.unlock(); // the box runs a nested loop; the other writers go on meanwhile
        ReportLogOpenError();
        return;
    }
    std::time_t t = std::time(nullptr);
    std::tm now{};
    localtime_r(&t, &now);
    // The text is cut to its line first, and the masking works on what is left.
    const std::string line =
        FormatLogLine(NowDate(now), NowTime(now), static_cast<std::int32_t>(rtl::GetTickCount()),
                      MaskSecrets(CutLogText(text)));
    std::fwrite(line.data(), 1, line.size(), LogFile);
    std::fflush(LogFile);
    // Checked after the write, so the line that crosses the limit still belongs to the old file.
    // The handle is closed and cleared before the rename, and the next write then starts a new
    // log. One backup is kept; the previous one is deleted.
    if (OpenFileSize(LogFile) > LogRollOverSize) {
        std::fclose(LogFile);
        LogFile = nullptr;
        const std::string backup = BackupName(ctx_.UserPath);
        // The delete is complete when it returns; waiting would only hold up the link threads
        // that wait for the lock.
        if (rtl::FileExists(backup)) rtl::DeleteFile(backup);
        rtl::RenameFile(LogName(ctx_.UserPath), backup);
    }
    // The roll-over may have closed the file already, hence the second condition.
    if (ctx_.WriteDirect && LogFile) {
        std::fclose(LogFile);
        LogFile = nullptr;
    }
}

// The buffer must have at least 96 bytes, because that many are cleared whatever the count.
bool TProgramLog::WriteDumpLine(char* buffer, int& count, const std::string& header,
                                const char* defaultHeader) {
    const bool opened = OpenLogFile();
    if (opened) {
        // The default headers bring their own colon; a caller's header gets one added.
        std::string line = header.empty() ? std::string(defaultHeader) : header + ":";
        // Appending by count keeps the zero byte behind each hex field from ending the text early.
        line.append(buffer, static_cast<std::size_t>(count));
        line += "\r\n";
        std::fwrite(line.data(), 1, line.size(), LogFile);
        std::fflush(LogFile);
        if (ctx_.WriteDirect) {
            std::fclose(LogFile);
            LogFile = nullptr;
        }
    }
    // A line the log could not take is dropped, so that the buffer never grows past its limit.
    std::memset(buffer, 0, 96);
    count = 0;
    return opened;
}

void TProgramLog::LogAsciiByte(std::uint8_t b, int mode, const std::string& header) {
    std::unique_lock<std::recursive_mutex> lock(logLock_);
    if (ctx_.TraceLevel == 0) return;
    if (mode == 255) {
        std::memset(DumpLine, 0, sizeof DumpLine);
        DumpCountAscii = 0;
        return;
    }
    // An unprintable byte is not stored, but with a nonzero mode it still triggers the write, even
    // of a line holding just the header.
    if (b >= 32 && b <= 126 && DumpCountAscii < kAsciiLineLimit)
        DumpLine[DumpCountAscii++] = static_cast<char>(b);
    // The 64th character fills the line and writes it even in mode 0.
    if (DumpCountAscii < kAsciiLineLimit && mode == 0) return;
    if (WriteDumpLine(DumpLine, DumpCountAscii, header, "<-- IP Ascii:")) return;
    lock.unlock();
    ReportLogOpenError();
}

// The buffer is shared with LogAsciiByte but the fill counts are separate, so a dump of one kind
// has to be written or cleared before the other kind starts.
void TProgramLog::LogHexByte(std::uint8_t b, int mode, const std::string& header) {
    std::unique_lock<std::recursive_mutex> lock(logLock_);
    if (ctx_.TraceLevel == 0) return;
    if (mode == 255) {
        std::memset(DumpLine, 0, sizeof DumpLine);
        DumpCountHex = 0;
        return;
    }
    // The 16th byte starts at 45 and brings the count to 48, which writes the line below.
    if (DumpCountHex + 3 <= kHexLineLimit) {
        PutHex(DumpLine + DumpCountHex, b);
        DumpCountHex += 3;
    }
    if (DumpCountHex < kHexLineLimit && mode == 0) return;
    if (WriteDumpLine(DumpLine, DumpCountHex, header, "<-- Data:")) return;
    // Released before reporting, because the box would otherwise block the other writers while it
    // is open.
    lock.unlock();
    ReportLogOpenError();
}

void TProgramLog::LogHexByteAlt(std::uint8_t b, int mode, const std::string& header) {
    std::unique_lock<std::recursive_mutex> lock(logLock_);
    if (ctx_.TraceLevel == 0) return;
    if (mode == 255) {
        std::memset(DumpLineAlt, 0, sizeof DumpLineAlt);
        DumpCountAlt = 0;
        return;
    }
    // Modes from 2 upwards flush what is there, so a caller can end a dump without having another
    // byte to add.
    const bool addByte = mode == 0 || mode == 1;
    if (addByte && DumpCountAlt + 3 <= kHexLineLimit) {
        PutHex(DumpLineAlt + DumpCountAlt, b);
        DumpCountAlt += 3;
    }
    if (DumpCountAlt < kHexLineLimit && mode == 0) return;
    if (WriteDumpLine(DumpLineAlt, DumpCountAlt, header, "KVZ:")) return;
    lock.unlock();
    ReportLogOpenError();
}

void TProgramLog::WriteTermLog(const std::string& text) {
    std::lock_guard<std::recursive_mutex> lock(logLock_);
    if (ctx_.AutoTermOff) return;
    // Opening comes before the test for empty text, so an empty call creates the file if needed
    // and leaves it open until text arrives or CloseLogFiles runs. A failed open is not reported;
    // the text is dropped.
    if (!TermLogFile)
        TermLogFile = std::fopen(rtl::ResolveCase(ctx_.UserPath + "AutoTerminal.log").c_str(), "ab");
    if (text.empty()) return;
    if (!TermLogFile) return;
    // Device text is written as it came, its own line ends included.
    std::fwrite(text.data(), 1, text.size(), TermLogFile);
    // Closed after each text, independent of WriteDirect.
    std::fclose(TermLogFile);
    TermLogFile = nullptr;
}

// Clearing the pointers makes a second call harmless and lets a later write open the files again.
void TProgramLog::CloseLogFiles() {
    std::lock_guard<std::recursive_mutex> lock(logLock_);
    if (LogFile) std::fclose(LogFile);
    LogFile = nullptr;
    if (TermLogFile) std::fclose(TermLogFile);
    TermLogFile = nullptr;
}
