/*
 * Routes clipboard text through one replaceable pointer, falling back to a string held in this
 * process.
 */
#include "vcl/Clipboard.h"

namespace {

class MemoryClipboard : public ClipboardService {
public:
    std::string Text() const override { return text_; }
    void SetText(const std::string& utf8) override { text_ = utf8; }

private:
    std::string text_;
};

MemoryClipboard& Memory() {
    // Built on first use, so early callers find it constructed.
    static MemoryClipboard memory;
    return memory;
}

ClipboardService* installed = nullptr;

} // namespace

ClipboardService& Clipboard() {
    return installed != nullptr ? *installed : Memory();
}

void SetClipboardService(ClipboardService* service) {
    installed = service;
}
