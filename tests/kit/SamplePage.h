#pragma once
// A page written with the kit alone: the eight NSL destinations in rows of five bound
// controls (name, first call number, path, fault calls, poll interval), 40 in all.
#include "ui/kit/CfgPage.h"

class TCheckBox;
class TComboBox;
class TEdit;
class TLabel;

class TSamplePage : public TCfgPage {
public:
    static constexpr int kRows = 8;
    explicit TSamplePage(TComponent* owner, const TPageArgs& args = {});
    const char* ClassName() const override { return "TSamplePage"; }

    TLabel* LabelTitle = nullptr;
    TLabel* LabelName = nullptr;
    TLabel* LabelRufNr = nullptr;
    TLabel* LabelWeg = nullptr;
    TLabel* LabelPoll = nullptr;
    TLabel* LabelRow[kRows] = {};
    TEdit* EditName[kRows] = {};
    TEdit* EditRufNr[kRows] = {};
    TComboBox* CoBoxWeg[kRows] = {};
    TCheckBox* CheckKozd[kRows] = {};
    TEdit* EditPoll[kRows] = {};

protected:
    /// A call number without a name is refused: the destination would be dialled unnamed.
    bool CheckStore() override;
};

/// The language section of the sample page, as a test merges it over the shipped texts.
extern const char* const kSamplePageTexts;
