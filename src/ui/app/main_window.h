// The main window TMainForm: the four-step workflow, the language switch, the model and the link.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

class QCheckBox;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QGroupBox;
class QLabel;
class QMenu;
class QMimeData;
class QPushButton;
class QToolButton;

namespace tc {

class TAppSettings;
class TKS_RS;
class TMK;
class TPortDiscovery;
class TRecentFiles;
class TSettingsFileDlg;
class TSingleInstance;
class IModelDialogs;
enum class TLoadResult;
enum class THandOver;

// What the window is started with; the defaults are the real program's.
struct TMainFormEnv {
    QString settingsPath;                      // empty: AppSettingsPath()
    std::shared_ptr<TPortDiscovery> discovery; // empty: the system's serial ports
    QString backupFolder;                      // empty: the user's data folder
};

class TMainForm : public QWidget {
    Q_OBJECT
  public:
    explicit TMainForm(TMainFormEnv env = {}, QWidget* parent = nullptr);
    ~TMainForm() override;

    // False when another copy of the program runs: this one must end without being shown.
    bool OwnsInstanceLock() const;
    // For a copy that does not own the lock: asks the running copy to show its window.
    bool RaiseRunningCopy() const;
    // For a copy that does not own the lock: hands the settings file (an absolute path) to the running
    // copy, which comes forward and opens it. When it cannot, says why in an error box in the language of
    // the program settings, and gives false.
    bool HandFileToRunningCopy(const QString& path) const;
    // Restores, raises and activates the window (a later copy was started).
    void BringForward();
    // The one main window, for the dialogs that need the model or the link.
    static TMainForm* Instance();

    // Both exist from the first show on.
    TMK* Model() const { return m_model.get(); }
    TKS_RS* Link() const { return m_link.get(); }
    bool Modified() const { return m_modified; }
    bool AutoSearch() const { return m_autoSearch; }
    // A device procedure is running.
    bool Busy() const { return m_busy; }

    // "Read settings from a file" with the file already chosen (command line, drop, recent files): asks
    // about unsaved edits first. True when the file was loaded.
    bool OpenSettingsFile(const QString& path);
    // A file chosen from the recent files: one that is gone leaves the list with a note to the user.
    bool OpenRecentFile(const QString& path);
    // Newest first.
    QStringList RecentFiles() const;

    // Replaces the file dialogs (tests answer them without a window).
    void SetFileDialogs(std::unique_ptr<TSettingsFileDlg> dialogs);
    TSettingsFileDlg& FileDialogs() const { return *m_fileDlg; }

    static constexpr int ClientWidth = 810;
    static constexpr int ClientHeight = 417;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void BuildControls();
    void ApplyLanguage();
    void UpdateButtons();
    void SetImageButtons(bool enabled);
    // A load or read replaced the settings in hand.
    void SettingsReplaced();
    void FormShow();
    bool FormCloseQuery();
    void FormClose();
    // Asks whether unsaved edits should be saved first; goes on whatever the answer.
    void OfferToSaveChanges();
    // True when written: the image buttons come on and the settings count as saved.
    bool SaveSettingsFile();
    std::unique_ptr<TAppSettings> OpenSettings() const;
    // Goes to the top of the recent files.
    void Remember(const QString& file);
    void FillRecentMenu();
    // The one settings file a drag carries, when the window can open it now; empty otherwise.
    QString DroppedSettingsFile(const QMimeData* data) const;
    // The first copy's side of HandFileToRunningCopy (an empty path: only come forward).
    THandOver TakeHandedFile(const QString& path);

    void cbAutoClick();
    void bRS232Click();
    void bGetParamsClick();
    void bLoadParamsClick();
    // Acts on a load's result: the image buttons follow what the model now holds.
    bool LoadFinished(TLoadResult result);
    void bEditParamsClick();
    void bViewJournalsClick();
    void bViewOscClick();
    void bSaveParamsClick();
    void bSetParamsClick();
    void cbEnglishVersionClick();

    void ReadSettingsFromDevice();
    void WriteSettingsToDevice();
    // One write of these settings; a write stopped half-way leaves as TInterruptedWrite, one whose
    // read-back does not check out as TWriteNotVerified.
    void WriteModelToDevice(TMK& model);
    // The message of a failed write, with the offer to write the backup back; true when the user asks
    // for it.
    bool OfferRestore(const QString& message);
    // FindDevice, reporting a failed search; false ends the procedure.
    bool FindDevice();
    // Ends a procedure during which the user asked to close the window.
    void CloseIfAsked();

    TMainFormEnv m_env;
    std::unique_ptr<TSingleInstance> m_instance;
    std::unique_ptr<TKS_RS> m_link;
    std::unique_ptr<TMK> m_model;
    std::unique_ptr<IModelDialogs> m_modelDialogs;
    std::unique_ptr<TSettingsFileDlg> m_fileDlg;
    std::unique_ptr<TRecentFiles> m_recent;

    bool m_started = false;
    bool m_autoSearch = true;
    bool m_verifyWrite = true;
    bool m_modified = false;
    bool m_imageReady = false;
    bool m_busy = false;
    bool m_closed = false;
    bool m_closeWhenIdle = false;

    QLabel* lWarning = nullptr;
    QCheckBox* cbAuto = nullptr;
    QPushButton* bRS232 = nullptr;
    QPushButton* bGetParams = nullptr;
    QPushButton* bLoadParams = nullptr;
    QToolButton* bRecentFiles = nullptr;
    QMenu* m_recentMenu = nullptr;
    QPushButton* bEditParams = nullptr;
    QPushButton* bViewJournals = nullptr;
    QPushButton* bViewOsc = nullptr;
    QPushButton* bSaveParams = nullptr;
    QPushButton* bSetParams = nullptr;
    QCheckBox* cbEnglishVersion = nullptr;
    QLabel* imgDevice = nullptr;

    friend class TBusyScope;
};

} // namespace tc
