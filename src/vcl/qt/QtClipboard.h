#pragma once
// The system's clipboard under the control objects' Copy and Paste.
#include "vcl/Clipboard.h"

namespace vclqt {

class QtClipboard : public ClipboardService {
public:
    std::string Text() const override;
    void SetText(const std::string& utf8) override;
};

} // namespace vclqt
