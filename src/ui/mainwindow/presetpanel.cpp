// The MEMORY panel: plates, page dots and keys, drawn from the store.
#include "presetpanel.h"

#include "clickcheck.h"
#include "skinwidgets.h"

#include "core/ini.h"
#include "core/link/linkui.h"
#include "core/link/xsleep.h"
#include "report/editorsheet.h"
#include "report/sheetpainter.h"
#include "state/store.h"
#include "ui/dialogs/dialogservice.h"
#include "ui/multiimagebutton.h"
#include "ui/skinfonts.h"

#include <QDateTime>
#include <QFileDialog>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace zel {

namespace {

// The plate pictures and each plate's click rectangle are both derived from this size.
constexpr QSize kPlateSize {142, 32};
constexpr QSize kDotSize {24, 24};
// Twelve plates in six rows of two: plate j sits in column (j-1)%2 and row (j-1)/2, so plate 5
// lands at left 38, top 135.
const int kPlateTops[] = {40, 87, 135, 182, 230, 278};
const int kPlateLefts[] = {38, 190};
// Device keys and PC-file keys share spots (save with pcSave, load with pcOpen, store with
// pcReport); Place shows only one set at a time.
constexpr QPoint kSaveAt {-2, 369}, kLoadAt {172, 369};
constexpr QPoint kEditAt {-1, 416}, kDeleteAt {119, 416}, kStoreAt {236, 416};
constexpr QPoint kPcBackAt {-4, 416};
constexpr QPoint kPcReportAt {kStoreAt};
// The plate pictures' edge colours: system green, user amber.
const QColor kSystemEdge(0x3c, 0xb3, 0x5a);
const QColor kUserEdge(0xe0, 0x9a, 0x2a);

// The pixmap is sized in device pixels but carries the ratio, so painting uses logical
// coordinates: 142×32 at ratio 2 gives 284×64 pixels. The transparent fill lets the panel show
// past the rounded corners.
QPixmap Canvas(QSize size, qreal dpr)
{
    QPixmap pm(size * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    return pm;
}

// Layer 1 of a plate: a dark recessed strip with a thin edge.
QPixmap PlatePicture(QColor edge, qreal dpr)
{
    QPixmap pm = Canvas(kPlateSize, dpr);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by one pixel so the 1.2-wide edge stroke stays inside the canvas.
    const QRectF r = QRectF(QPointF(0, 0), QSizeF(kPlateSize)).adjusted(1, 1, -1, -1);
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, QColor(0x2a, 0x2d, 0x33));
    fill.setColorAt(1, QColor(0x14, 0x16, 0x1a));
    QPainterPath path;
    path.addRoundedRect(r, 5, 5);
    p.fillPath(path, fill);
    p.setPen(QPen(edge.darker(170), 1.2));
    p.drawPath(path);
    return pm;
}

// Layer 2: the lit frame of the selected plate.
QPixmap PlateSelectedPicture(QColor edge, qreal dpr)
{
    QPixmap pm = Canvas(kPlateSize, dpr);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The wider inset leaves room for the 2-wide lit stroke.
    const QRectF r = QRectF(QPointF(0, 0), QSizeF(kPlateSize)).adjusted(1.5, 1.5, -1.5, -1.5);
    QPainterPath path;
    path.addRoundedRect(r, 5, 5);
    QColor glow = edge;
    // Partly transparent, so the plate drawn beneath as layer 1 still shows through the glow.
    glow.setAlpha(70);
    p.fillPath(path, glow);
    p.setPen(QPen(edge.lighter(120), 2));
    p.drawPath(path);
    return pm;
}

QPixmap DotPicture(bool lit, qreal dpr)
{
    QPixmap pm = Canvas(kDotSize, dpr);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // A 14-pixel circle centred in the 24-pixel canvas. The lit dot grows by 3 on each side and
    // fades to transparent at its rim.
    const QRectF r(5, 5, 14, 14);
    if (lit) {
        QRadialGradient g(r.center(), 9);
        g.setColorAt(0, QColor(0xff, 0xf0, 0xa0));
        g.setColorAt(0.6, QColor(0xf0, 0xa0, 0x20));
        g.setColorAt(1, QColor(0xf0, 0xa0, 0x20, 0));
        p.setBrush(g);
        p.setPen(Qt::NoPen);
        p.drawEllipse(r.adjusted(-3, -3, 3, 3));
    } else {
        p.setBrush(QColor(0x20, 0x22, 0x26));
        p.setPen(QPen(QColor(0x55, 0x59, 0x60), 1));
        p.drawEllipse(r);
    }
    return pm;
}

// The two layers of the plates of one edge colour, drawn once and shared.
struct PlatePictures
{
    PlatePictures(QColor edge, qreal dpr)
        : normal(PlatePicture(edge, dpr))
        , selected(PlateSelectedPicture(edge, dpr))
    { }
    QPixmap normal;
    QPixmap selected;
};

// The click rectangle starts 2 pixels in and is 3 smaller than the plate, so a press on the
// plate's very edge is not accepted (see Accepted).
TMultiImageButton *MakePlate(QWidget *parent, const QString &name, QPoint at, const PlatePictures &pictures)
{
    auto *b = new TMultiImageButton(parent);
    b->setObjectName(name);
    b->setGeometry(QRect(at, kPlateSize));
    b->setA_Picture01(pictures.normal);
    b->setA_Picture02(pictures.selected);
    b->setA_Picture01_Yn(true);
    b->setC_Click_RectYn(true);
    b->setC_Click_Rect_X(2);
    b->setC_Click_Rect_Y(2);
    b->setC_Click_Rect_W(kPlateSize.width() - 3);
    b->setC_Click_Rect_H(kPlateSize.height() - 3);
    b->setFont(SkinFonts::Font(QStringLiteral("Tahoma"), 10, true));
    b->setCaption_Yn(true);
    b->setFont_OutLineColor(QColor(0x10, 0x10, 0x10));
    b->setFont_ActiveOutLineColor(QColor(0x10, 0x10, 0x10));
    return b;
}

// Lies over the plate's caption and lets every press through to the plate.
QLabel *MakePlateNumber(TMultiImageButton *plate)
{
    // A child label covering the whole plate. It ignores the mouse, so presses still reach the
    // plate. It stays hidden until ShowPlateNumber gives it text.
    auto *label = new QLabel(plate);
    label->setGeometry(plate->rect());
    label->setAlignment(Qt::AlignCenter);
    label->setFont(plate->font());
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->hide();
    return label;
}

// Empty text hides the label. The colour goes in by style sheet, matching the caption colour the
// caller picked.
void ShowPlateNumber(QLabel *label, const QString &text, QColor colour)
{
    label->setText(text);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
    label->setVisible(!text.isEmpty());
}

// Hidden keys are not moved. A shown key is raised above any key that shares its spot.
void Place(TMultiImageButton *key, bool shown, QPoint at)
{
    key->setVisible(shown);
    if (shown) {
        key->move(at);
        key->raise();
    }
}

} // namespace

PresetPanel::PresetPanel(ParameterStore &store, QWidget *panel, QLabel *titleLabel, const TFimage_form &form,
                         DialogService &dialogs, LinkUi &ui, AnalysisUi &analysis)
    : title(titleLabel)
    , m_store(store)
    , m_panel(panel)
    , m_dialogs(dialogs)
    , m_ui(ui)
    , m_analysis(analysis)
    , m_operations(store, *this)
    , m_files(store, *this)
{
    // Build must run before Connect, which binds the widgets it creates. The observer redraws only
    // on preset changes, and the panel is drawn once here for its first look.
    Build(form);
    Connect();
    m_observer = m_store.Observers.Add([this](int item, int, const void *) {
        if (item == int(StoreItem::Presets))
            System_Preset_Button_Image_Change(false);
    });
    System_Preset_Button_Image_Change(false);
}

PresetPanel::~PresetPanel()
{
    // Removing the observer stops the store from calling back into a destroyed panel.
    m_store.Observers.Remove(m_observer);
}

void PresetPanel::Build(const TFimage_form &form)
{
    const qreal dpr = form.DevicePixelRatio();
    const PlatePictures systemPictures(kSystemEdge, dpr);
    for (int j = 1; j <= kPresetPlates; ++j) {
        const QPoint at(kPlateLefts[(j - 1) % 2], kPlateTops[(j - 1) / 2]);
        plates[std::size_t(j - 1)]
            = MakePlate(m_panel, QStringLiteral("BT_PRS_%1").arg(j, 2, 10, QLatin1Char('0')), at, systemPictures);
        plateNumbers[std::size_t(j - 1)] = MakePlateNumber(plates[std::size_t(j - 1)]);
    }
    const QPixmap dotOff = DotPicture(false, dpr), dotOn = DotPicture(true, dpr);
    for (int i = 1; i <= kPresetPages; ++i) {
        auto *dot = new TMultiImageButton(m_panel);
        dot->setObjectName(QStringLiteral("PN_MIC_PRS_BAL_%1").arg(i, 2, 10, QLatin1Char('0')));
        // Dots sit 28 pixels apart from x 119. Dot i keeps i in B_iVal01, which its click handler
        // reads as the page to show.
        dot->setGeometry(QRect(QPoint(119 + 28 * (i - 1), 327), kDotSize));
        dot->setA_Picture01(dotOff);
        dot->setA_Picture02(dotOn);
        dot->setA_Picture01_Yn(true);
        dot->setB_iVal01(i);
        dots[std::size_t(i - 1)] = dot;
    }
    // The two plates the name plates take their pictures from.
    systemPlate = MakePlate(m_panel, QStringLiteral("BT_PRS_SYS"), {190, 440}, systemPictures);
    // Both hidden plates sit at one spot and serve only as picture sources:
    // System_Preset_Button_Image_Change copies one of their picture pairs onto every plate.
    userPlate = MakePlate(m_panel, QStringLiteral("BT_PRS_USR"), {190, 440}, PlatePictures(kUserEdge, dpr));
    systemPlate->hide();
    userPlate->hide();

    save = MakeKey(m_panel, form, {"BT_PRS_SAV", KeyFamily::Wide, kSaveAt, "SAVE", false});
    load = MakeKey(m_panel, form, {"BT_PRS_LOD", KeyFamily::Wide, kLoadAt, "LOAD", false});
    edit = MakeKey(m_panel, form, {"BT_PRS_EDT", KeyFamily::Menu, kEditAt, "EDIT(RENAME)", false});
    remove = MakeKey(m_panel, form, {"BT_PRS_DEL", KeyFamily::Menu, kDeleteAt, "DELETE", false});
    store = MakeKey(m_panel, form, {"BT_PRS_PC_STORE", KeyFamily::Menu, kStoreAt, "STORE to PC", false});
    pcSave = MakeKey(m_panel, form, {"BT_PRS_PC_SAVE", KeyFamily::Wide, kSaveAt, "SAVE to File", false});
    pcOpen = MakeKey(m_panel, form, {"BT_PRS_PC_OPEN", KeyFamily::Wide, kLoadAt, "OPEN from File", false});
    pcBack = MakeKey(m_panel, form, {"BT_PRS_PC_BACK", KeyFamily::Wide, kPcBackAt, "CANCEL(BACK)", false});
    pcReport = MakeKey(m_panel, form, {"BT_PRS_PC_REPORT", KeyFamily::Menu, kPcReportAt, "REPORT(PDF)", false});
}

void PresetPanel::Connect()
{
    // The tracker records where presses happen on the watched keys; Accepted compares that
    // position with a key's click rectangle.
    m_presses = new PressTracker(m_panel);
    for (TMultiImageButton *plate : plates) {
        m_presses->Watch(plate);
        // A plate's click only selects when the press fell inside its click rectangle.
        QObject::connect(plate, &TMultiImageButton::OnClick, m_panel, [this, plate] {
            if (Accepted(plate))
                BT_PRS_02Click(plate);
        });
    }
    // The user plate is bound to the select handler too (it is never shown).
    QObject::connect(userPlate, &TMultiImageButton::OnClick, m_panel, [this] { BT_PRS_02Click(userPlate); });
    for (TMultiImageButton *dot : dots)
        QObject::connect(dot, &TMultiImageButton::OnClick, m_panel, [this, dot] { PN_MIC_PRS_BAL_01Click(dot); });

    // Each key is paired with its action. The loop below wraps every action in the same press
    // check.
    const std::pair<TMultiImageButton *, std::function<void()>> keys[] = {
        {load, [this] { m_operations.BT_PRS_LODClick(); }},
        {save, [this] { m_operations.BT_PRS_SAVClick(); }},
        {edit, [this] { m_operations.BT_PRS_EDTClick(); }},
        {remove, [this] { m_operations.BT_PRS_DELClick(); }},
        {store, [this] { System_Preset_Button_Image_Change(true); }},
        {pcBack, [this] { System_Preset_Button_Image_Change(false); }},
        {pcSave, [this] { m_files.BT_PRS_PC_SAVEClick(); }},
        {pcOpen,
         [this] {
             // When an off-line handler is set and the USB link is closed, the chosen file goes to
             // that handler; a cancelled dialog gives an empty name and nothing happens. Otherwise
             // the preset files open it on-line.
             if (m_openOffLine && !m_store.Link.P_bUSB_OpenYn.load()) {
                 const QString file = m_files.Open_Dialog();
                 if (!file.isEmpty())
                     m_openOffLine(file);
             } else {
                 m_files.BT_PRS_PC_OPENClick();
             }
         }},
        {pcReport, [this] { WriteSetupSheet(); }},
    };
    for (const auto &[key, run] : keys) {
        m_presses->Watch(key);
        QObject::connect(key, &TMultiImageButton::OnClick, m_panel, [this, key, run] {
            if (Accepted(key))
                run();
        });
    }
}

bool PresetPanel::Accepted(TMultiImageButton *key) const
{
    // Keys without a click rectangle accept every click.
    return !key->C_Click_RectYn() || Mouse_Position_Check(key, m_presses->LastGlobalPos());
}

void PresetPanel::System_Preset_Button_Image_Change(bool bPC_Mode)
{
    m_pcMode = bPC_Mode;
    // The view is computed from the page, the selected number, the device's preset names and the
    // mode. Its page may differ from the stored one and is written back.
    const PresetPanelView v = Preset_Panel_View(m_store.P_iPreset_Sel_Page, m_store.Link.P_iPreset_Sel_No.load(),
                                                m_store.Link.Status().Preset_Names, bPC_Mode);
    m_store.P_iPreset_Sel_Page = v.page;
    const TMultiImageButton *source = v.userPictures ? userPlate : systemPlate;

    Place(save, v.deviceKeys, kSaveAt);
    Place(load, v.deviceKeys, kLoadAt);
    Place(edit, v.userKeys, kEditAt);
    Place(remove, v.userKeys, kDeleteAt);
    Place(store, v.userKeys, kStoreAt);
    Place(pcSave, v.pcKeys, kSaveAt);
    Place(pcOpen, v.pcKeys, kLoadAt);
    Place(pcBack, v.pcKeys, kPcBackAt);
    Place(pcReport, v.pcKeys, kPcReportAt);
    title->setText(v.title);

    // Cleared first, so the name stays empty when no plate in the view is selected.
    m_store.P_sPreset_Sel_Name.clear();
    for (std::size_t j = 0; j < plates.size(); ++j) {
        TMultiImageButton *b = plates[j];
        const PresetPlateView &p = v.plates[j];
        b->setA_Picture01(source->A_Picture01());
        b->setA_Picture02(source->A_Picture02());
        b->setCaption(p.caption);
        b->CentreCaption();
        // The plate keeps its preset number as text; BT_PRS_02Click reads it back with toInt.
        b->setB_sVal01(PresetNumberText(p.number));
        if (p.selected)
            m_store.P_sPreset_Sel_Name = b->objectName();
        b->setA_Picture01_Yn(true);
        b->setA_Picture02_Yn(p.selected);
        const QColor colour = QColor::fromRgb(RgbOfColourValue(p.colourValue));
        b->setFont_Color(colour);
        b->setFont_ActiveColor(colour);
        ShowPlateNumber(plateNumbers[j], p.numberMark, colour);
    }
    for (TMultiImageButton *dot : dots)
        dot->setA_Picture02_Yn(false);
    // Only the current page's dot is lit. This indexing relies on the view's page being 1 to
    // kPresetPages.
    dots[std::size_t(v.page - 1)]->setA_Picture02_Yn(true);
}

void PresetPanel::WriteSetupSheet()
{
    FileDialogRequest request;
    request.save = true;
    request.title = QStringLiteral("ZEL-100 - SETUP SHEET");
    // Written as description|pattern, which File_Dialog splits into a Qt filter.
    request.filter = QStringLiteral("*.pdf|*.pdf");
    request.defaultExt = QStringLiteral("pdf");
    request.initialDir = m_store.P_sPath + QString::fromUtf16(kPresetFolder);
    request.fileName = EditorSheetFileName(m_store);
    const QString file = File_Dialog(request);
    if (file.isEmpty())
        return;
    // The version is read from the setup INI file. If it is empty, trimmed() turns "ZEL100 " into
    // "ZEL100".
    const QString version = X_Ini_Read(m_store.P_sPath + QStringLiteral("Setup_ZEL100.INI"), QStringLiteral("SETUP"),
                                       QStringLiteral("VERSION"));
    const SetupSheet sheet
        = EditorSetupSheet(m_store, (QStringLiteral("ZEL100 ") + version).trimmed(), QDateTime::currentDateTime());
    // An empty result means success: the memo then logs the file name. Otherwise the memo logs the
    // error, which is also shown in a one-button message.
    const QString error = WriteSheetFile(sheet, file);
    Memo_Add(QStringLiteral("SETUP SHEET : ") + (error.isEmpty() ? file : error));
    if (!error.isEmpty())
        X_Msg(error, QStringLiteral("Message"), 1, 2, 0);
}

void PresetPanel::BT_PRS_02Click(TMultiImageButton *plate)
{
    // toInt gives 0 for empty or non-numeric text, which falls outside 1..kPresetCount, so such a
    // plate's click is ignored.
    const int number = plate->B_sVal01().toInt();
    if (number < 1 || number > kPresetCount)
        return;
    // The plate is lit at once; the redraw then recomputes every plate from the new selection.
    m_store.Link.P_iPreset_Sel_No = number;
    plate->setA_Picture02_Yn(true);
    System_Preset_Button_Image_Change(false);
}

void PresetPanel::PN_MIC_PRS_BAL_01Click(TMultiImageButton *dot)
{
    m_store.P_iPreset_Sel_Page = dot->B_iVal01();
    System_Preset_Button_Image_Change(false);
}

// This method and the ones below answer the PresetOperationsUi and PresetFileUi calls. They
// forward to the dialog service, the link's window side and the analysis side.
bool PresetPanel::X_Msg(const QString &sMsg, const QString &sTit, int iButton_Cnt, int iForm_Color, int iMsg_Font_Size)
{
    return m_dialogs.X_Msg(sMsg, sTit, iButton_Cnt, iForm_Color, iMsg_Font_Size);
}

bool PresetPanel::X_Edit_Msg(const QString &sMsg, const QString &sTit, const QString &start, QString *name)
{
    // The name is written only when the dialog was accepted.
    if (!m_dialogs.X_Edit_Msg(sMsg, sTit, start))
        return false;
    *name = m_dialogs.P_sName;
    return true;
}

void PresetPanel::Delay_Message_Display(const QString &sMsg, bool bView)
{
    m_ui.Delay_Message_Display(sMsg, bView);
}

void PresetPanel::Form_Enabled_Process(bool bEnabled)
{
    m_ui.Form_Enabled_Process(bEnabled);
}

void PresetPanel::LED_Preset_Line(const QString &text, int tag)
{
    m_ui.LED_Preset_Line(text, tag);
}

void PresetPanel::X_Sleep(unsigned iMs)
{
    zel::X_Sleep(iMs);
}

// A redraw asked by the operations always leaves PC mode.
void PresetPanel::Redraw()
{
    System_Preset_Button_Image_Change(false);
}

QString PresetPanel::File_Dialog(const FileDialogRequest &request)
{
    // The hook, when set, answers in place of a real dialog.
    if (m_fileDialog)
        return m_fileDialog(request);
    // "*.zpr|*.zpr": description, then pattern.
    const QStringList parts = request.filter.split(u'|');
    // For example, "*.pdf|*.pdf" becomes "*.pdf (*.pdf)".
    const QString filter = parts.value(0) + QStringLiteral(" (") + parts.value(1) + u')';
    QFileDialog dialog(m_panel->window(), request.title, request.initialDir, filter);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving accepts a new file name; opening requires an existing file.
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(request.defaultExt);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    // Cancelling, or accepting with nothing selected, returns an empty string, which callers treat
    // as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void PresetPanel::Memo_Add(const QString &sT)
{
    m_analysis.Memo_Add(sT);
}

bool PresetPanel::Log_Detail_On() const
{
    return m_analysis.Log_Detail_On();
}

void PresetPanel::Process_Messages()
{
    m_analysis.Process_Messages();
}

void PresetPanel::Mode_Change(MainMode mode)
{
    m_analysis.Mode_Change(mode);
}

} // namespace zel
