/*
 * Replays a chunk of device text on a copy of the last line and writes it back once at the end, so
 * a chunk may stop in mid-line and the next call goes on there.
 */
#include "ui/transfer/DeviceText.h"

#include "rtl/Classes.h"

#include <vector>

namespace devtext {

void AppendToLines(TStrings& lines, const std::string& utf8) {
    if (lines.Count() == 0) lines.Add("");
    std::string last = lines[lines.Count() - 1];
    std::vector<std::string> added;
    for (char c : utf8) {
        if (c == '\r') continue;
        if (c == '\n') {
            added.push_back(last);
            last.clear();
            continue;
        }
        if (c == '\b') {
            // A backspace at the start of a line does nothing; it never reaches into the line
            // before.
            if (!last.empty()) {
                // One character, whatever its length in UTF-8.
                std::size_t at = last.size() - 1;
                // Continuation bytes have the form 10xxxxxx: for the bytes 61 C3 A4, at goes from
                // 2 to 1 and only 61 stays.
                while (at > 0 && (static_cast<unsigned char>(last[at]) & 0xC0) == 0x80)
                    --at;
                last.resize(at);
            }
            continue;
        }
        last += c;
    }
    lines.BeginUpdate();
    if (added.empty()) {
        lines.SetString(lines.Count() - 1, last);
    } else {
        // The first finished line is the old last line completed, so it replaces that entry
        // instead of following it.
        lines.SetString(lines.Count() - 1, added.front());
        for (std::size_t i = 1; i < added.size(); ++i)
            lines.Add(added[i]);
        lines.Add(last);
    }
    lines.EndUpdate();
}

} // namespace devtext
