#pragma once
// The clipboard text that Copy and Paste go through. Without a widgetset it is a store of the
// process's own (tests read and fill it); the Qt platform installs the system's clipboard.
#include <string>

class ClipboardService {
public:
    virtual ~ClipboardService() = default;
    /// The clipboard's text (UTF-8), empty when it holds none.
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& utf8) = 0;
};

/// The clipboard in use: the installed one, else the in-memory one.
ClipboardService& Clipboard();
/// Installs a clipboard (nullptr returns to the in-memory one); the caller keeps it alive.
void SetClipboardService(ClipboardService* service);
