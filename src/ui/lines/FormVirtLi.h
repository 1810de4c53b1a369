#pragma once
// The dialog that edits one virtual line as a line of its own: it hosts a one-row line page
// of the virtual-line node for that line and stores it on Save.
#include "ui/kit/PageRegistry.h"
#include "vcl/Form.h"

class TAdvFormStyler;
class TAdvSmoothPanel;
class TButton;
class TFrame_Linie;
class TPanel;

class TFormVirtuelleLi : public TForm {
public:
    /// `virtLine` 1..32; `args` carry the document and the host of the calling page, whose
    /// node kind is `nodeKind`.
    TFormVirtuelleLi(TComponent* owner, const TPageArgs& args, int virtLine, int nodeKind);
    ~TFormVirtuelleLi() override;
    const char* ClassName() const override { return "TFormVirtuelleLi"; }

    void ApplyStyle();
    void FormActivate(TObject* Sender);
    void ButtonSpeichernClick(TObject* Sender);
    void ButtonAbbrechenClick(TObject* Sender);

    /// The hosted line page; null before the first activation and after Cancel.
    TFrame_Linie* Page() const { return page_; }

    TAdvSmoothPanel* AdvSmoothPanel1 = nullptr;
    TAdvFormStyler* AdvFormStyler1 = nullptr;
    TPanel* Panel1 = nullptr;
    TButton* ButtonSpeichern = nullptr;
    TButton* ButtonAbbrechen = nullptr;

    int VirtLine = 1;
    int NodeKind = 0;
    /// The area position the hosted page showed when it was made.
    int AreaPos = 0;

private:
    void FreePage();
    TPageArgs args_;
    TFrame_Linie* page_ = nullptr;
};
