#pragma once
// The device terminal: one text area shows the device's console output, and every character
// typed goes to the device at once; the device echoes it, so the window never shows a typed
// character itself. Also shows history readouts, with typing switched off. The characters the
// device sends outside frames are buffered here and shown at most every 50 ms; all terminal
// text is appended to "AutoTerminal.log".
#include "ui/transfer/TransferHost.h"
#include "vcl/Form.h"

#include <cstdint>
#include <functional>
#include <string>

class TAdvSmoothPanel;
class TButton;
class TCheckBox;
class TMenuItem;
class TPopupMenu;
class TRichEdit;
class TTimer;

class TFormTerm : public TForm {
public:
    /// The terminal of the owner named by `args`: its settings, folders, commands and help.
    TFormTerm(TComponent* owner, const TTransferArgs& args);
    ~TFormTerm() override;
    const char* ClassName() const override { return "TFormTerm"; }

    static constexpr std::uint32_t kRxBufSize = 8192;
    /// 500 short of the end: the buffer is shown at once.
    static constexpr std::uint32_t kRxShowAt = 7692;
    /// The log above this size becomes "AutoTerminal.bak" when the window opens.
    static constexpr std::int64_t kLogRollOver = 500000;

    // ---- The main window's side: received characters in, shown text out --------------------
    /// A character the device sent outside frames (0 with index = count - 1 ends the chunk).
    void ReceiveChar(std::uint8_t c, std::size_t index, std::size_t count);
    /// Moves the buffered characters into the text area and the terminal log.
    void ShowText();
    /// Appends text to "AutoTerminal.log" exactly as received, line feeds as CR LF.
    void WriteTermLog(const std::string& cp1252) const;
    /// "AutoTerminal.log" of the user folder.
    std::string LogFileName() const;

    // ---- Handlers ------------------------------------------------------------------------------
    void RichEditTermKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void RichEditTermKeyPress(TObject* Sender, char& Key);
    void ButtonAbbClick(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormShow(TObject* Sender);
    void FormHide(TObject* Sender);
    void FormActivate(TObject* Sender);
    void ButtonPrintClick(TObject* Sender);
    void ButtonSaveClick(TObject* Sender);
    void CheckBox1Click(TObject* Sender);
    void CheckBox2Click(TObject* Sender);
    void TimerNoDataTimer(TObject* Sender);
    void TimerShowDataTimer(TObject* Sender);
    void TimerCloseTermTimer(TObject* Sender);
    void Kopieren1Click(TObject* Sender);
    void Einfgen1Click(TObject* Sender);
    void StoppRefresh1Click(TObject* Sender);
    void ImVordergrund1Click(TObject* Sender);

    /// The helpdesk command front end (command, a, b): the host's by default.
    std::function<void(int, std::uint8_t, std::uint8_t, const std::string&)> Command;

    // ---- State ---------------------------------------------------------------------------------
    std::uint32_t LastLineIndex = 0;
    std::uint32_t TermRxCount = 0;
    std::uint8_t NoInput = 0;
    std::string InputLine;
    std::int32_t EditCount = 0;
    std::int32_t EditLineIndex = 0;
    std::uint8_t KeyTyped = 0;
    std::uint8_t TermRxBuf[kRxBufSize] = {};
    /// Set by the silence watch: received text goes to the helpdesk view from then on.
    bool TermNoData = false;
    /// Starts the silence watch that ends a history readout (helpdesk command 21).
    void StartNoDataWatch();

    TAdvSmoothPanel* AdvSmoothPanel1 = nullptr;
    TRichEdit* RichEditTerm = nullptr;
    TButton* ButtonPrint = nullptr;
    TButton* ButtonSave = nullptr;
    TButton* ButtonAbb = nullptr;
    TButton* ButtonDebug = nullptr;
    TCheckBox* CheckBox1 = nullptr;
    TCheckBox* CheckBox2 = nullptr;
    TTimer* TimerNoData = nullptr;
    TTimer* TimerShowData = nullptr;
    TTimer* TimerCloseTerm = nullptr;
    TPopupMenu* PopupMenu1 = nullptr;
    TMenuItem* Kopieren1 = nullptr;
    TMenuItem* Einfgen1 = nullptr;
    TMenuItem* StoppRefresh1 = nullptr;
    TMenuItem* ImVordergrund1 = nullptr;

private:
    TTransferArgs args_;
    void LayoutControls();
    void SetStopRefresh(bool on);
    void SetOnTop(bool on);
    /// The text area's last line, "" when empty.
    std::string LastLine() const;
    int LastLineNo() const;
    void ShowAsLastLine(const std::string& text);
    void Log(const std::string& text) const;
    bool syncing_ = false;
    /// The device sent text since the silence watch started.
    bool textSinceWatch_ = false;
};
