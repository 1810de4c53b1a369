/*
 * Builds, entirely in its constructor, a small centred window with one line of text and an exit
 * button whose click closes the form; the form is both owner and parent of the two controls.
 */
#include "app/PlaceholderMainForm.h"

#include "vcl/Button.h"
#include "vcl/Label.h"

PlaceholderMainForm::PlaceholderMainForm(TComponent* owner) : TForm(owner) {
    SetName("MainForm");
    SetCaption("OrvellExtHlpDsk");
    SetBounds(0, 0, 480, 200);
    Position = TPosition::poScreenCenter;
    LabelInfo = new TLabel(this);
    LabelInfo->SetParent(this);
    LabelInfo->SetBounds(24, 24, 420, 40);
    LabelInfo->SetCaption("Configuration program for alarm transmission devices");
    ButtonBeenden = new TButton(this);
    ButtonBeenden->SetParent(this);
    ButtonBeenden->SetBounds(370, 150, 90, 28);
    ButtonBeenden->SetCaption("Exit");
    ButtonBeenden->OnClick = [this](TObject*) { Close(); };
}
