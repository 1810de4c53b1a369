#pragma once
// The output-port page. For the acknowledge-port node it edits the acknowledge port's settings
// and hosts the device's summary fault port; for a module node below the ports it shows one row
// per output port of the module slot, stacked in a scroll box.
#include "ui/kit/CfgPage.h"

#include <vector>

class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TFrameSumStoerP;
class TFrame_PortRec;
class TGroupBox;
class TImage;
class TLabel;
class TScrollBox;

class TFrame_Port : public TCfgPage {
public:
    TFrame_Port(TComponent* owner, const TPageArgs& args);
    ~TFrame_Port() override;
    const char* ClassName() const override { return "TFrame_Port"; }

    /// dir 0 shows the record; dir 1 checks every row first, then stores the acknowledge port,
    /// the summary fault port and the rows in their order. A refusal shows its message and leaves
    /// the record as it was.
    void LoadStore(int dir) override;
    void UpdateLayout() override;
    void Reload() override;
    /// Stacks the rows and sizes the scroll box to them, up to the tree's height; without
    /// `force`, nothing while the page is being built.
    void ArrangePortRecs(bool force);
    /// Every row's trigger and panel line into its record.
    void StoreRowTriggers();
    /// Names, below the rows, the outputs whose names a save would not keep, as the rows stand.
    void ShowNamesNotKept();

    /// The node kind the page was opened for: 44 is the acknowledge-port page.
    int NodeKind() const { return nodeKind_; }
    bool AcknowledgePage() const { return nodeKind_ == kAckNode; }
    const std::vector<TFrame_PortRec*>& Rows() const { return rows_; }

    static constexpr int kAckNode = 44;

    TLabel* LabelPorts = nullptr;
    TLabel* LabelSumPort = nullptr;
    TLabel* LabelNotKept = nullptr;
    TImage* ImageSumPort = nullptr;
    TScrollBox* ScrollBoxPort = nullptr;
    TGroupBox* GroupBoxPQuitt = nullptr;
    TImage* ImageNQ = nullptr;
    TLabel* LabelQuittPortFkt = nullptr;
    TComboBox* ComboBoxQuittPortFkt = nullptr;
    TLabel* LabelSchaltzeit = nullptr;
    TEdit* EditPQuittSchaltz = nullptr;
    TButton* ButtonSekMin = nullptr;
    TLabel* LabelZeitBisStoe = nullptr;
    TEdit* EditZeitBisStoe = nullptr;
    TCheckBox* ChBoxPQuittRuhe = nullptr;
    /// The device's summary fault port (acknowledge-port page only).
    TFrameSumStoerP* FrameSum = nullptr;

protected:
    /// Any read-only mark stores nothing; only 1 also disables the page.
    bool StoreLocked() const override;

private:
    void BuildAcknowledgePage();
    void BuildRows();
    void ShowPicture(TImage* image, const char* name);
    void ShowUnit();
    void SwitchingTimeChange();
    void TimeToFaultChange();
    std::string CheckRows() const;

    int nodeKind_;
    int module_;
    std::vector<TFrame_PortRec*> rows_;
    /// The switching time's unit as the user chose it: the button shows it, whatever its texts.
    bool minutes_ = false;
    std::string minutesText_;
    std::string secondsText_;
};
