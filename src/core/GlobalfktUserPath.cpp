// The installation's user folder from the registry, and multi-line device text in the log.
#include "core/Globalfkt.h"

#include "core/CfgDocument.h"
#include "core/ProgramContext.h"
#include "rtl/Registry.h"

std::string Global_Fkt::ReadUserPath() {
    std::string result;
    rtl::TRegistry reg;
    reg.SetRootKey(rtl::HKEY_LOCAL_MACHINE);
    const std::string& code = Ctx.UpgradeCode;
    if (reg.OpenKey("SOFTWARE\\QEV\\" + code, false)) {
        for (const std::string& name : reg.GetValueNames())
            if (name == "UserPath") result = reg.ReadString(name);
        reg.CloseKey();
    }
    result = result.substr(0, result.find('\0'));
    if (!result.empty()) result += '\\';
    return result;
}

std::vector<std::string> Global_Fkt::SplitLogLines(const std::string& text, const std::string& prefix) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t cr = text.find('\r'); cr != std::string::npos; cr = text.find('\r', start)) {
        if (cr > start) lines.push_back(prefix + text.substr(start, cr - start));
        // Only a line feed belongs to the line end: a text with bare CR line ends keeps the
        // first character of every next line.
        start = cr + 1;
        if (start < text.size() && text[start] == '\n') ++start;
    }
    if (start < text.size()) lines.push_back(prefix + text.substr(start));
    return lines;
}

void Global_Fkt::LogLines(const std::string& text, const std::string& prefix) {
    for (const std::string& line : SplitLogLines(text, prefix))
        Ctx.WriteLog(line);
}
