#pragma once
// The program's information box: picture, version and maker text, OK.
#include "vcl/Form.h"

#include <string>

class TAdvSmoothPanel;
class TAdvFormStyler;
class TButton;
class TImage;
class TMemo;

/// Shown modally by the help menu's Info command, which deletes it afterwards.
class TAboutBox : public TForm {
public:
    explicit TAboutBox(TComponent* owner);
    ~TAboutBox() override;
    const char* ClassName() const override { return "TAboutBox"; }

    void OKButtonClick(TObject* Sender);
    bool FormHelp(WORD Command, std::intptr_t Data, bool& CallHelp);

    TAdvSmoothPanel* AdvSmoothPanel1 = nullptr;
    TImage* ImageAbout = nullptr;
    TMemo* Memo = nullptr;
    TButton* OKButton = nullptr;
    TAdvFormStyler* AdvFormStyler1 = nullptr;
    std::string BuildMark;

    /// The picture files looked for in the program folder, the first found is shown.
    static const char* const kPictureFiles[2];
    /// The file shown; empty while the built-in picture stays.
    std::string PictureFile;
};
