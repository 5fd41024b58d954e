#include "ui/app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "appconfig/app_settings.h"
#include "appconfig/last_folder.h"
#include "appconfig/recent_files.h"
#include "appconfig/single_instance.h"
#include "common/errors.h"
#include "link/device_protocol.h"
#include "link/device_search.h"
#include "link/link_texts.h"
#include "model/settings_file.h"
#include "model/settings_model.h"
#include "transfer/interrupted_write.h"
#include "transfer/transfer.h"
#include "transfer/write_check.h"
#include "ui/app/device_picture_ui.h"
#include "ui/app/main_window_texts.h"
#include "ui/app/model_dialogs_ui.h"
#include "ui/app/progress_dlg.h"
#include "ui/app/window_placement_ui.h"
#include "ui/common/message_boxes_ui.h"
#include "ui/link/port_select_dlg.h"
#include "ui/model/settings_file_dlg.h"

namespace tc {

namespace {

TMainForm* g_instance = nullptr;
constexpr int ColumnWidth = 306;

QLabel* NewLabel(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setWordWrap(true);
    return l;
}

QPushButton* NewButton(QWidget* parent, const char* name) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// One numbered step: its frame holds explanatory labels and buttons in turn.
QGroupBox* NewStep(QWidget* parent, const char* name, std::initializer_list<QWidget*> children) {
    auto* g = new QGroupBox(parent);
    g->setObjectName(QLatin1String(name));
    auto* v = new QVBoxLayout(g);
    v->setContentsMargins(8, 2, 8, 6);
    v->setSpacing(3);
    for (QWidget* w : children) {
        w->setParent(g);
        v->addWidget(w);
    }
    return g;
}

void SetCaption(QWidget* w, const QString& text) {
    if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(text);
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(text);
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        g->setTitle(text);
}

} // namespace

TMainForm::TMainForm(TMainFormEnv env, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_env(std::move(env)), m_recent(std::make_unique<TRecentFiles>()) {
    setObjectName(QStringLiteral("MainForm"));
    setAcceptDrops(true);
    m_instance = std::make_unique<TSingleInstance>();
    if (m_instance->IsFirst()) {
        g_instance = this;
        m_instance->Listen([this](const QString& path) { return TakeHandedFile(path); });
    }
    setFixedSize(ClientWidth, ClientHeight);
    BuildControls();
    // The design text until the first show applies the current language.
    lWarning->setText(main_text::WarningDesign().text());
    UpdateButtons();
    // First placed in the centre of the screen; the stored placement may move it at the first show.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TMainForm::~TMainForm() {
    if (g_instance == this) g_instance = nullptr;
}

bool TMainForm::OwnsInstanceLock() const {
    return m_instance->IsFirst();
}

bool TMainForm::RaiseRunningCopy() const {
    return !m_instance->IsFirst() && m_instance->ActivateFirst();
}

void TMainForm::BringForward() {
    if (!m_started) return;
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    // A dialog the user left open stays in front of the window.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}

TMainForm* TMainForm::Instance() {
    return g_instance;
}

void TMainForm::BuildControls() {
    lWarning = NewLabel(this, "lWarning");
    lWarning->setAlignment(Qt::AlignCenter);
    lWarning->setStyleSheet(QStringLiteral("QLabel { color: #d00000; font-weight: bold; }"));

    cbAuto = new QCheckBox(this);
    cbAuto->setObjectName(QStringLiteral("cbAuto"));
    bRS232 = NewButton(this, "bRS232");
    cbEnglishVersion = new QCheckBox(QStringLiteral("English language"), this);
    cbEnglishVersion->setObjectName(QStringLiteral("cbEnglishVersion"));

    bGetParams = NewButton(this, "bGetParams");
    bLoadParams = NewButton(this, "bLoadParams");
    // The recent files hang off the button that opens a file, as a drop-down arrow beside it.
    bRecentFiles = new QToolButton(this);
    bRecentFiles->setObjectName(QStringLiteral("bRecentFiles"));
    bRecentFiles->setArrowType(Qt::DownArrow);
    bRecentFiles->setPopupMode(QToolButton::InstantPopup);
    bRecentFiles->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_recentMenu = new QMenu(bRecentFiles);
    m_recentMenu->setObjectName(QStringLiteral("mRecentFiles"));
    m_recentMenu->setToolTipsVisible(true);
    bRecentFiles->setMenu(m_recentMenu);
    connect(m_recentMenu, &QMenu::aboutToShow, this, [this] { FillRecentMenu(); });
    auto* loadRow = new QWidget(this);
    auto* loadLayout = new QHBoxLayout(loadRow);
    loadLayout->setContentsMargins(0, 0, 0, 0);
    loadLayout->setSpacing(2);
    loadLayout->addWidget(bLoadParams, 1);
    loadLayout->addWidget(bRecentFiles);
    bEditParams = NewButton(this, "bEditParams");
    bViewJournals = NewButton(this, "bViewJournals");
    bViewOsc = NewButton(this, "bViewOsc");
    bSaveParams = NewButton(this, "bSaveParams");
    bSetParams = NewButton(this, "bSetParams");

    QGroupBox* step1 = NewStep(this, "gbStep1",
                               {NewLabel(this, "lStep1"), bGetParams, NewLabel(this, "lStep1Alt"), loadRow});
    QGroupBox* step2 = NewStep(this, "gbStep2", {NewLabel(this, "lStep2"), bEditParams});
    QGroupBox* step2a = NewStep(this, "gbStep2a", {NewLabel(this, "lStep2a"), bViewJournals});
    QGroupBox* step2b = NewStep(this, "gbStep2b", {NewLabel(this, "lStep2b"), bViewOsc});
    QGroupBox* step3 = NewStep(this, "gbStep3", {NewLabel(this, "lStep3"), bSaveParams});
    QGroupBox* step4 = NewStep(this, "gbStep4", {NewLabel(this, "lStep4"), bSetParams});

    imgDevice = new QLabel(this);
    imgDevice->setObjectName(QStringLiteral("imgDevice"));
    const QSize pictureSize(168, 126);
    imgDevice->setPixmap(DrawDevicePicture(pictureSize, devicePixelRatioF()));
    imgDevice->setFixedSize(pictureSize);

    // Left: the port controls above steps 1 and 2. Right: steps 2a, 2b, 3, 4. Far right: the
    // language switch at the top and the picture at the bottom.
    auto* left = new QVBoxLayout;
    left->setSpacing(4);
    left->addWidget(cbAuto);
    left->addWidget(bRS232, 0, Qt::AlignLeft);
    left->addSpacing(2);
    left->addWidget(step1);
    left->addWidget(step2);
    left->addStretch(1);

    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    for (QGroupBox* g : {step2a, step2b, step3, step4})
        right->addWidget(g);
    right->addStretch(1);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 6, 8, 8);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    grid->addWidget(lWarning, 0, 0, 1, 2);
    grid->addWidget(cbEnglishVersion, 0, 2, Qt::AlignRight | Qt::AlignTop);
    grid->addLayout(left, 1, 0);
    grid->addLayout(right, 1, 1);
    grid->addWidget(imgDevice, 1, 2, Qt::AlignRight | Qt::AlignBottom);
    grid->setColumnMinimumWidth(0, ColumnWidth);
    grid->setColumnMinimumWidth(1, ColumnWidth);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(1, 1);
    for (QGroupBox* g : {step1, step2, step2a, step2b, step3, step4})
        g->setFixedWidth(ColumnWidth);

    connect(cbAuto, &QCheckBox::clicked, this, [this] { cbAutoClick(); });
    connect(bRS232, &QPushButton::clicked, this, [this] { bRS232Click(); });
    connect(bGetParams, &QPushButton::clicked, this, [this] { bGetParamsClick(); });
    connect(bLoadParams, &QPushButton::clicked, this, [this] { bLoadParamsClick(); });
    connect(bEditParams, &QPushButton::clicked, this, [this] { bEditParamsClick(); });
    connect(bViewJournals, &QPushButton::clicked, this, [this] { bViewJournalsClick(); });
    connect(bViewOsc, &QPushButton::clicked, this, [this] { bViewOscClick(); });
    connect(bSaveParams, &QPushButton::clicked, this, [this] { bSaveParamsClick(); });
    connect(bSetParams, &QPushButton::clicked, this, [this] { bSetParamsClick(); });
    connect(cbEnglishVersion, &QCheckBox::clicked, this, [this] { cbEnglishVersionClick(); });
}

void TMainForm::ApplyLanguage() {
    for (const main_text::TCaption& c : main_text::Captions()) {
        if (!*c.control) {
            setWindowTitle(c.text.text());
            continue;
        }
        if (auto* w = findChild<QWidget*>(QLatin1String(c.control))) SetCaption(w, c.text.text());
    }
    bRecentFiles->setToolTip(main_text::RecentFilesHint().text());
    bRecentFiles->setAccessibleName(main_text::RecentFilesHint().text());
}

void TMainForm::UpdateButtons() {
    bGetParams->setEnabled(!m_busy);
    bLoadParams->setEnabled(!m_busy);
    bRecentFiles->setEnabled(!m_busy);
    for (QPushButton* b : {bEditParams, bViewJournals, bViewOsc, bSaveParams, bSetParams})
        b->setEnabled(!m_busy && m_imageReady);
    bRS232->setEnabled(!m_busy && !m_autoSearch);
}

void TMainForm::SetImageButtons(bool enabled) {
    m_imageReady = enabled;
    UpdateButtons();
}

void TMainForm::SettingsReplaced() {
    // The user was asked about the edits in hand before they went: none of the new settings is unsaved.
    // A failed load or read keeps the mark, so the next question still offers to save what is there.
    m_modified = false;
    SetImageButtons(true);
}

void TMainForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_started) {
        m_started = true;
        FormShow();
    }
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    FormClose();
}

// While a device procedure runs, nothing may start another one, load a file or open a dialog:
// the link's waits keep the window's events flowing.
class TBusyScope {
  public:
    explicit TBusyScope(TMainForm& form) : m_form(form) {
        m_form.m_busy = true;
        m_form.UpdateButtons();
    }
    ~TBusyScope() {
        m_form.m_busy = false;
        m_form.UpdateButtons();
    }

  private:
    TMainForm& m_form;
};

void TMainForm::FormShow() {
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    m_link = std::make_unique<TKS_RS>(m_env.discovery);
    m_autoSearch = true;
    SetEnglish(false);
    m_model = std::make_unique<TMK>();
    m_modelDialogs = std::make_unique<TModelDialogsUi>(this);
    m_model->SetDialogs(m_modelDialogs.get());

    QString settingsError, portError;
    try {
        std::unique_ptr<TAppSettings> ini = OpenSettings();
        try {
            m_link->LoadSettings(ini->Raw());
        } catch (const std::exception& e) {
            portError = ErrorText(e);
        }
        m_verifyWrite = VerifyWriteSetting(*ini);
        m_autoSearch = ini->ReadBool(QStringLiteral("Common"), QStringLiteral("Auto"), true);
        SetEnglish(ini->ReadBool(QStringLiteral("Common"), QStringLiteral("EnglishVersion"), false));
        ForgetLastFileFolder();
        SetLastFileFolder(ini->ReadString(QStringLiteral("Common"), QLatin1String(LastFolderKey), {}), false);
        m_recent->Load(*ini);
        settingsError = ini->ReadProblem();
        LoadWindowPlacement(*ini, QStringLiteral("MainWindow"), this);
    } catch (const std::exception& e) {
        settingsError = ErrorText(e);
    }
    if (!m_fileDlg) m_fileDlg = std::make_unique<TSettingsFileDlg>(this);
    m_fileDlg->SetStartFolder(DefaultFilesFolder());
    m_link->SetBaudRate(115200);
    m_link->SetActive(false);

    cbAuto->setChecked(m_autoSearch);
    m_modified = false;
    cbEnglishVersion->setChecked(IsEnglish());
    ApplyLanguage();
    UpdateButtons();

    // A missing port matters only to a user who chose the port by hand; the automatic search
    // looks again before every transfer.
    if (!m_autoSearch && portError.isEmpty() && m_link->FreePortCount() == 0)
        portError = link_text::NoFreePort.text();
    if (m_autoSearch) portError.clear();
    for (const QString& text : {settingsError, portError})
        if (!text.isEmpty()) QTimer::singleShot(0, this, [text] { ShowError(text); });
}

std::unique_ptr<TAppSettings> TMainForm::OpenSettings() const {
    return std::make_unique<TAppSettings>(m_env.settingsPath.isEmpty() ? AppSettingsPath()
                                                                       : m_env.settingsPath);
}

bool TMainForm::FormCloseQuery() {
    // A device procedure cannot be left half-way: on Yes it is cancelled (a write between blocks), and
    // the window closes once it has ended.
    if (m_busy) {
        if (AskYesNo(main_text::CancelProcedureQuestion().text())) {
            m_closeWhenIdle = true;
            if (auto* progress = findChild<TProgressDlg*>(); progress && progress->bCancel->isVisible())
                progress->bCancel->click();
        }
        return false;
    }
    if (!m_modified) return true;
    // Edits are lost only when the user says so: a save that does not happen keeps the window.
    if (!AskYesNo(main_text::SaveQuestion().text())) return true;
    return SaveSettingsFile();
}

void TMainForm::FormClose() {
    if (!m_started || m_closed) return;
    m_closed = true;
    // The window closes whatever happens; a settings file that cannot be written is only reported.
    RunShowingErrors([&] {
        std::unique_ptr<TAppSettings> ini = OpenSettings();
        m_link->SaveSettings(ini->Raw());
        ini->WriteBool(QStringLiteral("Common"), QStringLiteral("Auto"), m_autoSearch);
        ini->WriteBool(QStringLiteral("Common"), QStringLiteral("EnglishVersion"), IsEnglish());
        if (!LastFileFolder().isEmpty())
            ini->WriteString(QStringLiteral("Common"), QLatin1String(LastFolderKey), LastFileFolder());
        SaveWindowPlacement(*ini, QStringLiteral("MainWindow"), this);
        m_recent->Save(*ini);
        ini->Commit();
    });
}

void TMainForm::SetFileDialogs(std::unique_ptr<TSettingsFileDlg> dialogs) {
    m_fileDlg = std::move(dialogs);
    if (m_started) m_fileDlg->SetStartFolder(DefaultFilesFolder());
}

bool TMainForm::SaveSettingsFile() {
    if (!m_fileDlg->SaveSettingsFile(*m_model)) return false;
    Remember(m_fileDlg->LastSaveName());
    m_model->FileName = m_fileDlg->LastSaveName(); // the file that holds these settings now
    SetImageButtons(true);
    m_modified = false;
    return true;
}

void TMainForm::OfferToSaveChanges() {
    if (m_modified && AskYesNo(main_text::SaveQuestion().text())) SaveSettingsFile();
}

void TMainForm::cbAutoClick() {
    m_autoSearch = cbAuto->isChecked();
    UpdateButtons();
}

void TMainForm::bRS232Click() {
    SelectPortDialog(*m_link, this);
    m_link->SetActive(false);
}

void TMainForm::bGetParamsClick() {
    ReadSettingsFromDevice();
    CloseIfAsked();
}

void TMainForm::CloseIfAsked() {
    // The user asked to close while the procedure ran; its last message came first.
    if (std::exchange(m_closeWhenIdle, false)) close();
}

void TMainForm::bLoadParamsClick() {
    OfferToSaveChanges();
    LoadFinished(m_fileDlg->LoadSettingsFile(*m_model));
}

bool TMainForm::OpenSettingsFile(const QString& path) {
    if (m_busy) return false;
    OfferToSaveChanges();
    return LoadFinished(m_fileDlg->LoadSettingsFile(*m_model, path));
}

bool TMainForm::OpenRecentFile(const QString& path) {
    if (m_busy) return false;
    // Checked before the unsaved-changes question: nothing is asked for a file that cannot be opened.
    if (!QFileInfo(path).isFile()) {
        m_recent->Remove(path);
        ShowInformation(main_text::RecentFileMissing().text().arg(QDir::toNativeSeparators(path)));
        return false;
    }
    return OpenSettingsFile(path);
}

QStringList TMainForm::RecentFiles() const {
    return m_recent->Files();
}

void TMainForm::Remember(const QString& file) {
    m_recent->Add(file);
}

void TMainForm::FillRecentMenu() {
    m_recentMenu->clear();
    const QStringList files = m_recent->Files();
    if (files.isEmpty()) m_recentMenu->addAction(main_text::NoRecentFiles().text())->setEnabled(false);
    const QFontMetrics metrics(m_recentMenu->font());
    for (int i = 0; i < files.size(); ++i) {
        const QString native = QDir::toNativeSeparators(files[i]);
        const QFileInfo info(files[i]);
        // A long folder is shortened in the middle; the whole path is in the tool tip.
        const QString folder =
            metrics.elidedText(QDir::toNativeSeparators(info.absolutePath()), Qt::ElideMiddle, 360);
        // After the tab the folder stands in a column of its own, where a menu puts shortcuts.
        QString text = QStringLiteral("&%1  %2\t%3").arg(i + 1).arg(info.fileName(), folder);
        // An ampersand in a name is a character, not a shortcut; the first one above is the shortcut.
        text = text.left(2) + text.mid(2).replace('&', QStringLiteral("&&"));
        QAction* action = m_recentMenu->addAction(text);
        action->setToolTip(native);
        action->setData(files[i]);
        connect(action, &QAction::triggered, this, [this, file = files[i]] {
            // After the menu has closed: opening asks questions in windows of its own.
            QTimer::singleShot(0, this, [this, file] { OpenRecentFile(file); });
        });
    }
    if (files.isEmpty()) return;
    m_recentMenu->addSeparator();
    connect(m_recentMenu->addAction(main_text::ClearRecentFiles().text()), &QAction::triggered, this,
            [this] { m_recent->Clear(); });
}

QString TMainForm::DroppedSettingsFile(const QMimeData* data) const {
    if (!m_started || m_busy || !data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().constFirst();
    if (!url.isLocalFile()) return {};
    const QString file = url.toLocalFile();
    return QFileInfo(file).suffix().compare(QLatin1String("ordvp"), Qt::CaseInsensitive) == 0 ? file
                                                                                              : QString();
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    // Anything else is refused here, so the cursor says so before the drop.
    if (DroppedSettingsFile(event->mimeData()).isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
}

void TMainForm::dragMoveEvent(QDragMoveEvent* event) {
    if (DroppedSettingsFile(event->mimeData()).isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
    const QString file = DroppedSettingsFile(event->mimeData());
    if (file.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The drag source waits until the drop returns; the questions and the load come after it.
    QTimer::singleShot(0, this, [this, file] { OpenSettingsFile(file); });
}

bool TMainForm::LoadFinished(TLoadResult result) {
    switch (result) {
    case TLoadResult::Loaded:
        Remember(m_fileDlg->LastOpenName());
        SettingsReplaced();
        return true;
    case TLoadResult::Failed:
        SetImageButtons(false);
        return false;
    case TLoadResult::Cancelled:
        break;
    }
    return false;
}

void TMainForm::bEditParamsClick() {
    if (m_model->EditSettings()) m_modified = true;
}

void TMainForm::bViewJournalsClick() {
    // A journal cleared and confirmed is an unsaved change like an edit.
    if (m_model->ViewJournals()) m_modified = true;
}

void TMainForm::bViewOscClick() {
    m_model->ViewOscilloscope();
}

void TMainForm::bSaveParamsClick() {
    SaveSettingsFile();
}

void TMainForm::bSetParamsClick() {
    WriteSettingsToDevice();
    CloseIfAsked();
}

void TMainForm::cbEnglishVersionClick() {
    SetEnglish(cbEnglishVersion->isChecked());
    ApplyLanguage();
}

bool TMainForm::FindDevice() {
    return RunShowingErrors([&] { tc::FindDevice(*m_link, m_autoSearch); });
}

void TMainForm::ReadSettingsFromDevice() {
    OfferToSaveChanges();
    if (!FindDevice()) return;
    TBusyScope busy(*this);
    QString failure;
    {
        TPortSession session(*m_link);
        TProgressDlg progress(this);
        progress.show();
        try {
            if (ReadDeviceSettings(*m_link, *m_model, progress, QDeadlineTimer::Forever)) SettingsReplaced();
        } catch (const std::exception& e) {
            failure = ErrorText(e);
        }
    }
    // The port is closed and the progress window gone before the user reads why.
    if (!failure.isEmpty()) {
        SetImageButtons(false);
        ShowError(link_text::WithAdvice(failure));
    }
}

namespace {

// The message of a write that failed once blocks went out, and the backup that puts the device back.
QString FailedWriteMessage(const TInterruptedWrite& e) {
    return transfer_text::Interrupted(link_text::WithAdvice(e.Reason()), e.BackupFile());
}

QString FailedWriteMessage(const TWriteNotVerified& e) {
    const QString reason = e.Reason().isEmpty() ? QString() : link_text::WithAdvice(e.Reason());
    return transfer_text::NotVerified(e.BadBlocks(), reason, e.BackupFile());
}

} // namespace

void TMainForm::WriteSettingsToDevice() {
    QString restoreFrom;
    try {
        WriteModelToDevice(*m_model);
        return;
    } catch (const TInterruptedWrite& e) {
        restoreFrom = e.BackupFile();
        if (!OfferRestore(FailedWriteMessage(e))) return;
    } catch (const TWriteNotVerified& e) {
        restoreFrom = e.BackupFile();
        if (!OfferRestore(FailedWriteMessage(e))) return;
    }
    // The backup holds every block the device had: writing it like any settings file puts them back.
    // It is read afresh each time, so a failed restore can be tried again.
    for (;;) {
        TMK backup;
        try {
            LoadModelFromFile(backup, restoreFrom);
            WriteModelToDevice(backup);
            return;
        } catch (const TInterruptedWrite& e) {
            if (!OfferRestore(FailedWriteMessage(e))) return;
        } catch (const TWriteNotVerified& e) {
            if (!OfferRestore(FailedWriteMessage(e))) return;
        } catch (const std::exception& e) {
            if (!OfferRestore(transfer_text::Interrupted(link_text::WithAdvice(ErrorText(e)), restoreFrom)))
                return;
        }
    }
}

bool TMainForm::OfferRestore(const QString& message) {
    return ShowErrorWithAction(message + '\n' + transfer_text::RestoreHint(), transfer_text::RestoreButton());
}

void TMainForm::WriteModelToDevice(TMK& model) {
    if (!FindDevice()) return;
    TWriteResult result;
    {
        TBusyScope busy(*this);
        TPortSession session(*m_link);
        TProgressDlg progress(this);
        progress.show();
        result = WriteDeviceSettings(
            *m_link, model, progress,
            m_env.backupFolder.isEmpty() ? DefaultBackupFolder() : m_env.backupFolder, m_verifyWrite);
    }
    switch (result.kind) {
    case TWriteResult::ModelMismatch:
    case TWriteResult::VariantMismatch:
        ShowError(result.Message());
        break;
    case TWriteResult::Written:
        ShowInformation(result.Message());
        break;
    case TWriteResult::Cancelled:
        break;
    }
}

} // namespace tc
