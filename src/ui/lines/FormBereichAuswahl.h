#pragma once
// The area choice for a line whose arming or blocking function meets another one in its area:
// it shows why, offers the areas no arming or blocking line holds yet and moves the line into
// the one taken over.
#include "core/LinieAreas.h"
#include "ui/kit/PageRegistry.h"
#include "vcl/Form.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

class TAdvFormStyler;
class TAdvSmoothPanel;
class TButton;
class TCfgDocument;
class TComboBox;
class TLabel;
class TProgramContext;

/// Writes `CfgData.Linie[LineIndex].Bereich` on take-over only. `DialogResult` is 5 after
/// Cancel and stays 0 otherwise (the close box leaves it too).
class TFormBereichAuswahl : public TForm {
public:
    /// `rows` are the rows the line page shows, with the functions and areas their combos show.
    TFormBereichAuswahl(TComponent* owner, const TPageArgs& args, int lineIndex, const std::string& msg,
                        std::span<const lineareas::TShownRow> rows);
    ~TFormBereichAuswahl() override;
    const char* ClassName() const override { return "TFormBereichAuswahl"; }

    void ApplyStyle();
    void ButtonUebernClick(TObject* Sender);
    void ButtonAbbClick(TObject* Sender);

    TAdvSmoothPanel* AdvSmoothPanel1 = nullptr;
    TAdvFormStyler* AdvFormStyler1 = nullptr;
    TLabel* LabelMsg = nullptr;
    TLabel* LabelBereich = nullptr;
    TComboBox* CBoxBereich = nullptr;
    TButton* ButtonUebern = nullptr;
    TButton* ButtonAbb = nullptr;

    int LineIndex = 0;
    int DialogResult = 0;

private:
    TPageArgs args_;
};
