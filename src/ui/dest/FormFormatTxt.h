#pragma once
// The message format editor: for each channel (SMS, e-mail) and event type the ordered list of
// message fields the device composes its text from, with two free texts and an example of the
// text; the standard formats of the settings file loaded and stored.
#include "vcl/Form.h"

#include <memory>
#include <string>
#include <vector>

class Global_Fkt;
class TAdvFormStyler;
class TAdvSmoothPanel;
class TButton;
class TCfgDocument;
class TComboBox;
class TEdit;
class TLabel;
class TListBox;
class TProgramContext;
class TRadioGroup;
class TRichEdit;
class TTreeView;

namespace kit {
class TPageTexts;
}

/// Shown modally and deleted by the main window. The configuration changes only by a store
/// (ButtonStore, or Yes to the question asked before changes would be dropped); the settings
/// file only by ButtonStoreStandard. ButtonStore's enabled state is the pending-changes flag.
class TForm_FormatTxt : public TForm {
public:
    TForm_FormatTxt(TComponent* owner, TCfgDocument& doc, TProgramContext& ctx, Global_Fkt& gf);
    ~TForm_FormatTxt() override;
    const char* ClassName() const override { return "TForm_FormatTxt"; }

    /// 0 shows the format of the chosen channel and event type (the standard where the
    /// configuration has none); 1 stores the list (the standard when the list is empty).
    void LoadFormat(int dir);
    void BuildSourceTree();
    void UpdatePreview();
    void UpdateButtons();
    /// The selected entry one place up (ButtonUp) or down.
    void MoveEntry(TObject* Sender);
    /// With pending changes asks whether to store them: IDYES (stored), IDNO (dropped) or
    /// IDCANCEL; 0 without pending changes.
    int AskStore(TObject* Sender);

    void CBoxAuswahlEnter(TObject* Sender);
    void CBoxAuswahlChange(TObject* Sender);
    void RadioGroupTextClick(TObject* Sender);
    void ButtonAddClick(TObject* Sender);
    void ButtonDelClick(TObject* Sender);
    void ListBoxKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void ListBoxDragDrop(TObject* Sender, TObject* Source, int X, int Y);
    void ButtonLoadStandardClick(TObject* Sender);
    void ButtonStoreStandardClick(TObject* Sender);
    void ButtonStoreClick(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);

    int Channel() const;
    int EventType() const;
    bool Pending() const;
    std::vector<std::string> Entries() const;

    /// The field names of the language file, field 1 first.
    std::vector<std::string> FieldName;

    TAdvSmoothPanel* AdvSmoothPanel1 = nullptr;
    TAdvFormStyler* AdvFormStyler1 = nullptr;
    TLabel* LabelOption = nullptr;
    TComboBox* CBoxAuswahl = nullptr;
    TRadioGroup* RadioGroupText = nullptr;
    TLabel* LabelQuelle = nullptr;
    TTreeView* TreeViewSrc = nullptr;
    TButton* ButtonAdd = nullptr;
    TButton* ButtonDel = nullptr;
    TButton* ButtonUp = nullptr;
    TButton* ButtonDown = nullptr;
    TLabel* LabelZiel = nullptr;
    TEdit* EditBetreffausZiele = nullptr;
    TListBox* ListBox = nullptr;
    TLabel* LabelFTxt = nullptr;
    TEdit* EditFTxt1 = nullptr;
    TEdit* EditFTxt2 = nullptr;
    TLabel* LabelBsp = nullptr;
    TRichEdit* RichEditBsp = nullptr;
    TButton* ButtonLoadStandard = nullptr;
    TButton* ButtonStoreStandard = nullptr;
    TButton* ButtonStore = nullptr;
    TButton* ButtonOk = nullptr;

private:
    void BuildControls();
    void ReadTexts();
    /// The list shows the fields of `fields` (1..42; other values skipped) and the free texts.
    void ShowList(const std::vector<int>& fields, const std::string& text1, const std::string& text2);
    std::vector<int> StandardFields(int channel, int evt) const;
    void SetPending(bool pending);
    void LayoutForChannel();
    std::string Text(const char* key) const;

    TCfgDocument& doc_;
    TProgramContext& ctx_;
    Global_Fkt& gf_;
    std::unique_ptr<kit::TPageTexts> texts_;
    /// The event type and channel shown before the user entered their control.
    int shownEvt_ = 0;
    int shownChannel_ = 0;
    /// The list entry a drag within the list started from (-1: none).
    int dragFrom_ = -1;
    bool ready_ = false;
    std::string msgStoreError_;
};
