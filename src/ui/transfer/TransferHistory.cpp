/*
 * Keeps short history lists in text files and converts list entries to and from their parts. A
 * list is read into UTF-8 strings, changed in memory by PushHistoryEntry and written back whole;
 * the limit on its length is applied in the push, not while reading or writing. The remaining two
 * functions work on single entries.
 */
#include "ui/transfer/TransferHistory.h"

#include "rtl/Cp1252.h"
#include "rtl/Files.h"

#include <algorithm>

namespace transfer {

std::vector<std::string> ReadHistoryFile(const std::string& path) {
    std::vector<std::string> out;
    std::string bytes;
    if (!rtl::ReadFileBytes(rtl::ToFsPath(path), bytes)) return out;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", at);
        if (end == std::string::npos) end = bytes.size();
        out.push_back(rtl::Cp1252ToUtf8(std::string_view(bytes).substr(at, end - at)));
        // CR LF counts as one line end, a lone CR or LF too; without this step each CR LF would
        // add an empty entry.
        if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n')
            ++end;
        at = end + 1;
    }
    return out;
}

bool WriteHistoryFile(const std::string& path, const std::vector<std::string>& entries) {
    std::string bytes;
    for (const std::string& e : entries)
        bytes += rtl::Utf8ToCp1252(e) + "\r\n";
    return rtl::WriteFileAtomic(rtl::ToFsPath(path), bytes);
}

void PushHistoryEntry(std::vector<std::string>& entries, const std::string& entry) {
    if (entry.empty()) return;
    // Removing first makes a repeated entry move up: c pushed onto a, b, c gives c, a, b. The
    // entry must not refer into the list itself, whose strings move here.
    entries.erase(std::remove(entries.begin(), entries.end(), entry), entries.end());
    entries.insert(entries.begin(), entry);
    if (entries.size() > kHistoryEntries) entries.resize(kHistoryEntries);
}

void SplitAddressEntry(const std::string& entry, std::string& address, std::string& port) {
    const std::size_t colon = entry.find(':');
    if (colon == std::string::npos) {
        address = entry;
        port.clear();
        return;
    }
    address = entry.substr(0, colon);
    port = entry.substr(colon + 1);
}

std::string PortEntryText(const std::string& port, const std::string& name) {
    if (name.empty() || name == "**") return port;
    // The name never cuts into the port name: at least one blank stays between them, so the
    // entry always gives its port back.
    const std::size_t width = std::max<std::size_t>(port.size() == 4   ? 9
                                                    : port.size() == 5 ? 8
                                                                       : 7,
                                                    port.size() + 1);
    // "COM3" is filled to 9 characters, "COM12" cut back to 8, so the bracket follows five or
    // three blanks.
    std::string head = port + "     ";
    head.resize(width, ' ');
    return head + "(" + name + ")";
}

} // namespace transfer
