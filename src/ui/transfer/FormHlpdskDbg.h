#pragma once
// The remote-debug dialog of the helpdesk view: the debug settings of the debug settings file
// that apply to the device's type, one of which is sent to the device as its module number
// and debug mask (entry 0 switches the debug output off).
#include "ui/transfer/TransferHost.h"
#include "vcl/Form.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TAdvSmoothPanel;
class TButton;
class TComboBox;
class TLabel;

class TFormHlpdskDbg : public TForm {
public:
    /// One offered debug setting; slot 0 is "off".
    struct TSlot {
        std::string Name; ///< at most 49 characters
        std::uint32_t Modul = 0;
        std::uint32_t Maske = 0;
    };
    static constexpr int kSlots = 100;
    static constexpr std::size_t kNameMax = 49;

    /// `deviceType` as decimal text; the captions of the helpdesk view's two path labels. The
    /// commands go to the host of `args`.
    TFormHlpdskDbg(TComponent* owner, const TTransferArgs& args, const std::string& deviceType,
                   const std::string& path1Caption, const std::string& path2Caption);
    ~TFormHlpdskDbg() override;
    const char* ClassName() const override { return "TFormHlpdskDbg"; }

    /// Selects the stored entry again, as a later press of the view's debug button does.
    void SelectStored();
    /// Sends the chosen entry (refusing module or mask 0), stores the choice and closes.
    void ButtonAktivierenClick(TObject* Sender);
    void ButtonAbbruchClick(TObject* Sender);
    void FormResize(TObject* Sender);
    bool FormHelp(WORD Command, std::intptr_t Data, bool& CallHelp);

    /// The debug settings file: "OrvellExtHlpDskDebug.ini" in the user folder.
    std::string DebugFileName() const;

    /// The helpdesk command front end (command, a, b, s1): the host's by default.
    std::function<void(int, std::uint8_t, std::uint8_t, const std::string&)> Command;

    std::vector<TSlot> Slots;
    std::int32_t DeviceType = -1;
    std::string Path1Caption, Path2Caption;

    TAdvSmoothPanel* AdvSmoothPanel1 = nullptr;
    TLabel* LabelDebug = nullptr;
    TComboBox* CoBoxDebug = nullptr;
    TButton* ButtonAktivieren = nullptr;
    TButton* ButtonAbbruch = nullptr;

private:
    TTransferArgs args_;
    void ReadEntries();
};
