#pragma once
// A stand-in main window until the program shell takes its place.
#include "vcl/Form.h"

class TLabel;
class TButton;

class PlaceholderMainForm : public TForm {
public:
    explicit PlaceholderMainForm(TComponent* owner);

private:
    TLabel* LabelInfo;
    TButton* ButtonBeenden;
};
