#pragma once
// The service-centre call dialog of a helpdesk session: the technician picks one of the
// device's two paths that is available and the number the device is to call over it; the
// call goes out through the main window's command front end. In service-centre mode it shows
// the login layout instead, which calls nothing.
#include "vcl/Form.h"

#include <cstdint>
#include <functional>
#include <string>

class TAdvSmoothPanel;
class TButton;
class TEdit;
class TLabel;
class TRadioButton;
class TProgramContext;

class TFormHelp : public TForm {
public:
    /// The number travels in a 25-byte text field with its terminating zero.
    static constexpr int kNumberMax = 24;

    /// A path is offered when its state is exactly 1. `serviceCenter`: the login layout.
    TFormHelp(TComponent* owner, const TProgramContext& ctx, bool serviceCenter, const std::string& weg1Name,
              int weg1State, const std::string& weg2Name, int weg2State);
    const char* ClassName() const override { return "TFormHelp"; }

    void ButtonCallClick(TObject* Sender);
    void ButtonAbbClick(TObject* Sender);

    /// The command front end (command, path index, 3, number).
    std::function<void(int, std::uint8_t, std::uint8_t, const std::string&)> Command;
    std::string NoNumberText;

    TAdvSmoothPanel* AdvSmoothPanel1 = nullptr;
    TLabel* LabelWeg = nullptr;
    TRadioButton* RadioButtonWeg1 = nullptr;
    TRadioButton* RadioButtonWeg2 = nullptr;
    TLabel* LabelNb = nullptr;
    TEdit* EditWay1 = nullptr;
    TEdit* EditWay2 = nullptr;
    TLabel* LabelIdent = nullptr;
    TEdit* EditStr = nullptr;
    TButton* ButtonCall = nullptr;
    TButton* ButtonAbb = nullptr;

private:
    bool serviceCenter_;
};
