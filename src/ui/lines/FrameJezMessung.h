#pragma once
// The level measurement of a fire-panel line, in the page host dialog the line's measure button
// opens: the device measures the quiescent or the alarm level over the connection, the page
// shows the levels next to the thresholds it recommends and takes these over into the line's
// fire-panel parameters.
#include "ui/kit/CfgPage.h"

#include <memory>
#include <string>

class TButton;
class TGroupBox;
class TLabel;
class TPanel;
class TProgressBar;
class TTimer;
class TAdvSmoothPanel;
class TFrameJEZ_Line_BMA_Para;
namespace linemess {
class TMeasurement;
}

/// Edits no record area. It asks the window to start a measurement and watches the line page's
/// measurement once a second: while the device measures it counts down 120 seconds, then
/// shows the result or that none came.
class TFrameJEZ_Messung : public TCfgPage {
public:
    TFrameJEZ_Messung(TComponent* owner, const TPageArgs& args);
    ~TFrameJEZ_Messung() override;
    const char* ClassName() const override { return "TFrameJEZ_Messung"; }

    /// The page stores nothing.
    void LoadStore(int) override {}

    void ButtonRuheSpgClick();
    void ButtonAlarmSpgClick();
    void TimerJEZTimer();
    /// The take-over of the recommended values into the fire-panel parameters.
    void ButtonBackClick();

    /// 1 quiescent, 2 alarm: the measurement last started.
    int MessArt = 0;
    /// The measurement the page shows: the line page's, through the parameters that opened it.
    linemess::TMeasurement& Measurement() const { return *measurement_; }

    TAdvSmoothPanel* AdvSmoothPanel1 = nullptr;
    TLabel* LabelAllg = nullptr;
    TLabel* LabelRuheSpg = nullptr;
    TButton* ButtonRuheSpg = nullptr;
    TLabel* LabelAlarmSpg = nullptr;
    TButton* ButtonAlarmSpg = nullptr;
    TLabel* LabelNoMessung = nullptr;
    TLabel* LabelProgessBar = nullptr;
    TProgressBar* ProgressJEZ = nullptr;
    TLabel* LabelSek = nullptr;
    TGroupBox* PanelErg = nullptr;
    TPanel* PanelMesswerte = nullptr;
    TLabel* LabelErg = nullptr;
    TLabel* LabelPegelAlarm = nullptr;
    TLabel* LabelPegelRuhe = nullptr;
    TLabel* LabelWiderSt = nullptr;
    TLabel* LabelPulse = nullptr;
    TPanel* Panel1 = nullptr;
    TLabel* LabelErg1 = nullptr;
    TLabel* LabelPegelAlarm1 = nullptr;
    TLabel* LabelPegelRuhe1 = nullptr;
    TLabel* LabelWiderSt1 = nullptr;
    TLabel* LabelPulse1 = nullptr;
    TButton* ButtonBack = nullptr;
    TTimer* TimerJEZ = nullptr;

private:
    void StartMessung(int kind);
    void ShowProgress(bool show);
    void EnableButtons(bool enable);
    void ShowResultPanel(bool show);
    void ShowResults();
    bool ThresholdMode() const;
    std::string Msg(const char* key) const;

    /// The parameters whose button opened the dialog; null when the page was opened otherwise.
    TFrameJEZ_Line_BMA_Para* para_ = nullptr;
    /// The page's own measurement when no parameters opened it.
    std::unique_ptr<linemess::TMeasurement> own_;
    linemess::TMeasurement* measurement_ = nullptr;
    std::string resistorName_[3];
};
