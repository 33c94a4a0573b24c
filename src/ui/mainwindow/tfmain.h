#pragma once

// The main window: a skinned picture of the device with the front panel
// strip on top, one editing page on the left, the side column on the right,
// the LED lines and the ON-LINE button. It draws state and forwards input;
// what reaches the device is decided by the connection and the parameter
// store.

#include "core/link/connection.h"
#include "core/link/linkui.h"
#include "state/storetypes.h"
#include "ui/dialogs/dialogservice.h"
#include "ui/mainwindow/modeswitch.h"
#include "ui/mainwindow/sidecolumn.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QScrollArea;

namespace zel {

class ActionKeys;
class CloseQuestion;
class DocumentController;
class DynamicsPanel;
class FaderDesk;
class FirstShow;
class EffectPage;
class EqPage;
class EditHistory;
class FrontStrip;
class GestureFilter;
class KnobDesk;
class KnobPages;
class VolumeLimitPanel;
class LinkClock;
class MainWindowUi;
class OutPage;
class Pages;
class PanelStack;
class PresetPanel;
class SettingPanel;
class SideColumn;
class SwitchKeys;
class WindowAnalysisUi;
class PressTracker;
class TFimage_button;
class TFimage_form;
class TFlog;
class TMultiImageButton;
class LinkSession;
class UsbTransport;
class WaitPanel;
struct ParameterStore;

class TFmain : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        QString sPath; // program folder with its trailing separator
        bool watchDevice = true; // create the device detector
        qreal pictureRatio = 0; // device-pixel ratio of the skin pictures; 0: the screen's
        QString pictureCache = {}; // folder keeping the skin pictures between runs; empty: none
    };

    // FormCreate: the window, the log window, the picture stores, the
    // placement and the device detector, in that order.
    TFmain(ParameterStore &store, UsbTransport &usb, LinkClock &clock, Options options);
    ~TFmain() override;

    // ---- Used by the program's start-up and close path -----------------
    // The device link: the port thread starts with Session().Start().
    LinkSession &Session() { return *m_session; }
    // The close question and the way out.
    CloseQuestion &Closing() const { return *m_close; }
    DialogService &Dialogs() { return *m_dialogs; }
    TFlog &Log() { return *m_log; }
    Connection &Link();
    ParameterStore &Store() { return m_store; }
    const TFimage_form &Pictures() const { return *m_form; }
    const TFimage_button &KnobPictures() const { return *m_button; }
    // The page controllers, which own the controls.
    FrontStrip &Front() const { return *m_front; }
    Pages &PageSet() const { return *m_pages; }
    SideColumn &Side() const { return *m_side; }
    KnobDesk &Knobs() const { return *m_knobDesk; }
    // The row faders and the big faders' shared handling.
    FaderDesk &Faders() const { return *m_faderDesk; }
    EqPage &Eq() const { return *m_eqPage; }
    // The controllers of what the first screen covers are built after its
    // first paint; asking for one builds them now.
    bool CoveredPartsBuilt() const { return m_coveredBuilt; }
    OutPage &Out() { return BuildCoveredParts(), *m_outPage; }
    PresetPanel &Presets() { return BuildCoveredParts(), *m_presetPanel; }
    // Undo and redo: one step per gesture on the window.
    EditHistory &History() const { return *m_history; }
    GestureFilter &Gestures() const { return *m_gestures; }
    SettingPanel &Settings() const { return *m_settingPanel; }
    // A preset file edited without the device.
    DocumentController &Document() const { return *m_document; }
    SwitchKeys &Switches() const { return *m_switchKeys; }
    EffectPage &Effect() { return BuildCoveredParts(), *m_effectPage; }

    // ---- Window behaviour ---------------------------------------------
    void Program_Excute_Position();
    void Program_Excute_Position(const QRect &workArea);
    // The page, menu and side panel in front, and the LED lines.
    ModeSwitch &Modes() const { return *m_modes; }
    // The wait panel and the panels it locks.
    WaitPanel &Waiting() const { return *m_wait; }
    // What the action table makes of a key on this window (Ctrl+F1 shows
    // the log, Ctrl+Z undoes, ...).
    ActionKeys &Keys() const { return *m_keys; }
    bool FormShown() const { return m_tag == 1; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class FirstShow;
    friend class MainWindowUi;
    friend class ModeSwitch;
    friend class WindowAnalysisUi;

    void BuildWindow();
    // The controllers of the panels the first screen covers: the music and
    // output dynamics, the volume limits, the OUT and EFFECT pages and the
    // MEMORY panel. Built once, after the first paint or when first needed.
    void BuildCoveredParts();
    void ConnectHandlers();
    void InstallEditHistory();
    void BuildSwitches();

    ParameterStore &m_store;
    UsbTransport &m_usb;
    LinkClock &m_clock;
    Options m_options;
    int m_tag = 0;
    bool m_coveredBuilt = false;
    bool m_coveredQueued = false;
    int m_storeObserver = 0;

    QScrollArea *m_scroll = nullptr;
    QWidget *m_client = nullptr;
    std::unique_ptr<TFlog> m_log;
    std::unique_ptr<TFimage_form> m_form;
    std::unique_ptr<TFimage_button> m_button;
    std::unique_ptr<FrontStrip> m_front;
    std::unique_ptr<Pages> m_pages;
    std::unique_ptr<SideColumn> m_side;
    std::unique_ptr<KnobDesk> m_knobDesk;
    std::unique_ptr<FaderDesk> m_faderDesk;
    std::unique_ptr<KnobPages> m_knobPages;
    std::array<std::unique_ptr<DynamicsPanel>, 3> m_dynamics; // MIC, MUSIC, OUT limiter
    std::unique_ptr<VolumeLimitPanel> m_volumeLimits;
    std::unique_ptr<EqPage> m_eqPage; // the EQ area of the microphone/music page
    std::unique_ptr<OutPage> m_outPage; // the OUT page and its edit panels
    std::unique_ptr<MainWindowUi> m_ui;
    std::unique_ptr<ModeSwitch> m_modes;
    std::unique_ptr<WindowAnalysisUi> m_analysisUi;
    std::unique_ptr<LinkSession> m_session;
    std::unique_ptr<DialogService> m_dialogs;
    std::unique_ptr<PresetPanel> m_presetPanel; // MEMORY
    std::unique_ptr<SettingPanel> m_settingPanel; // SETTING
    std::unique_ptr<SwitchKeys> m_switchKeys;
    std::unique_ptr<EffectPage> m_effectPage;
    PressTracker *m_presses = nullptr;
    QList<PanelStack *> m_stacks; // side panels, pages, column headers
    std::unique_ptr<WaitPanel> m_wait;
    std::unique_ptr<CloseQuestion> m_close;
    std::unique_ptr<FirstShow> m_firstShow;
    std::unique_ptr<EditHistory> m_history;
    DocumentController *m_document = nullptr; // owned by the window
    GestureFilter *m_gestures = nullptr;
    ActionKeys *m_keys = nullptr;
};

} // namespace zel
