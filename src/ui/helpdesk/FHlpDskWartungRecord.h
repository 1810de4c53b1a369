#pragma once
// One row of the maintenance test page: a line of the shown group, a system message of one
// set or a routine call, with its number, lamp, text, report code and line number. It fills
// itself once from the configuration; afterwards it only takes lamp pictures and, clicked,
// makes itself the page's selected test item.
#include "core/HelpdeskWartung.h"
#include "vcl/Form.h"

class TFrameHlpDskWart;
class TPanel;
class TImage;
class TLabel;
class TPicture;

class TFHlpDskWartungRecord : public TFrame {
public:
    /// Row type 0: line a + b of the group (a the group's first line, counted from 1; b the
    /// position); 1: event `event` of system-message set a (b the row's slot); 2: routine a.
    TFHlpDskWartungRecord(TFrameHlpDskWart& page, int destKind, int event, int rowType, int a, int b);
    ~TFHlpDskWartungRecord() override;
    const char* ClassName() const override { return "TFHlpDskWartungRecord"; }

    /// The lamp shows picture `image` of the view's LED list, or `picture` with 255; nothing
    /// while the row has no lamp.
    void SetIstLed(int image, const TPicture* picture);
    /// The row click: selects the row as the page's test item (see the page).
    void LabelLineTxtClick(TObject* Sender);
    void SetHighlight(bool on);

    int DestKind, Event, RowType, A, B;
    hdwart::RowLook Look;

    TPanel* PanelLine = nullptr;
    TLabel *LabelNr = nullptr, *LabelLineTxt = nullptr, *LabelMeldgArt = nullptr, *LabelCode = nullptr,
           *LabelLiNr = nullptr;
    TImage *ImageLEDStsSoll = nullptr, *ImageLEDStsIst = nullptr;

private:
    TFrameHlpDskWart& page_;
};
