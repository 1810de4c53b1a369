#pragma once
// The helpdesk view's own question box: a text with Yes and No (or Yes alone). The view keeps
// it while it is open, so that a device report can close exactly this box and no other window
// of the same title.
#include "vcl/Form.h"

#include <string>

class TAdvSmoothPanel;
class TButton;
class TLabel;
class TProgramContext;

class TFormHlpDskConfirm : public TForm {
public:
    TFormHlpDskConfirm(TComponent* owner, const TProgramContext& ctx, const std::string& text, bool withNo);
    const char* ClassName() const override { return "TFormHlpDskConfirm"; }

    TAdvSmoothPanel* AdvSmoothPanel1 = nullptr;
    TLabel* LabelText = nullptr;
    TButton* ButtonYes = nullptr;
    TButton* ButtonNo = nullptr;
};
