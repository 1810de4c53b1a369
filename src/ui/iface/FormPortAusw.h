#pragma once
// The output port chooser: the output ports of the fitted modules as a tree, each marked free,
// occupied or assigned to the output. The security function of a line opens it for one of its
// three outputs and writes the chosen assignment itself once the dialog closed.
#include "core/PortChoice.h"
#include "ui/kit/PageRegistry.h"
#include "vcl/Form.h"

#include <string>
#include <vector>

class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TImage;
class TImageList;
class TLabel;
class TPanel;
class TTreeNode;
class TTreeView;

/// What the caller hands the chooser: the output's current assignment (module slot and port
/// inside it, its text, "" or "---" for none), the texts for the caption, the line's
/// security-function kind, which output (0..2) and the line (0..255).
struct TPortAuswRequest {
    std::uint32_t CurModul = 0;
    std::uint32_t CurPort = 0;
    std::string CurText;
    std::string FunctionText;
    std::string CaptionText;
    int Kind = 0;
    int OutputIdx = 0;
    int Line = 0;
};

/// Reads the record only. After the modal run `DialogResult` is 0 for a take-over (also after
/// delete, then with node 0 selected) and 5 for cancel or the close box; the selected node's
/// record, `PortName`, `Bereich` and `Invers` are the choice.
class TFormPortAusw : public TForm {
public:
    TFormPortAusw(TComponent* owner, const TPageArgs& args, const TPortAuswRequest& request);
    ~TFormPortAusw() override;
    const char* ClassName() const override { return "TFormPortAusw"; }

    /// The selected node's index (0: no port) and its record.
    int SelectedNode() const;
    const portchoice::TNode& Node(int index) const {
        return choice_.Nodes.at(static_cast<std::size_t>(index));
    }
    int NodeCount() const { return static_cast<int>(choice_.Nodes.size()); }

    void TreeViewL1Change(TTreeNode* node);
    void ButtonUebernClick();
    void ButtonDelPortClick();
    void ButtonAbbruchClick();

    std::uint32_t CurModul = 0;
    std::uint32_t CurPort = 0;
    int Kind = 0;
    int OutputIdx = 0;
    std::string CurText;
    std::string FreeText;
    std::string PortWord;
    int CurNode = 0;
    int PreNode = 0;
    /// Results.
    int DialogResult = 5;
    std::uint32_t Bereich = 0;
    std::uint32_t Invers = 0;
    char PortName[21] = {};

    TPanel* AdvSmoothPanel1 = nullptr;
    TLabel* LabelPortAusw = nullptr;
    TTreeView* TreeViewL1 = nullptr;
    TLabel* LabelBez = nullptr;
    TEdit* EditPortBez = nullptr;
    TLabel* LabelInvers = nullptr;
    TCheckBox* CBoxInvers = nullptr;
    TLabel* LabelBereich = nullptr;
    TComboBox* CoBoxBereich = nullptr;
    TButton* ButtonUebern = nullptr;
    TButton* ButtonDelPort = nullptr;
    TButton* ButtonAbbruch = nullptr;
    TPanel* Panel5 = nullptr;
    TImage* ImageLedFrei = nullptr;
    TImage* ImageLedBelegt = nullptr;
    TImage* ImageLedKonfig = nullptr;
    TLabel* LabelPortFrei = nullptr;
    TLabel* LabelPortBelegt = nullptr;
    TLabel* LabelPortKonfig = nullptr;
    TImageList* ImageListLed = nullptr;
    TImageList* ImageListLEDTree = nullptr;

private:
    void Modified();
    TPageArgs args_;
    portchoice::TChoice choice_;
    int framesReady_ = 0;
};
