// Saving and loading the settings file through the standard file dialogs.
#pragma once

#include <QString>

class QWidget;

namespace tc {

class TMK;

enum class TLoadResult {
    Cancelled, // nothing changed
    Loaded,    // code, image and blocks replaced: enable the image buttons
    Failed     // error shown, model unchanged: disable the image buttons
};

class TSettingsFileDlg {
  public:
    explicit TSettingsFileDlg(QWidget* parent = nullptr) : m_parent(parent) {}
    virtual ~TSettingsFileDlg() = default;

    // Both dialogs start here until a file has been chosen.
    void SetStartFolder(const QString& folder) { m_startFolder = folder; }

    // Asks for a name (and before overwriting), writes the file. True when written: the caller enables
    // the image buttons and clears its modified flag. Cancel, No and errors (shown here) give false.
    bool SaveSettingsFile(const TMK& model);
    TLoadResult LoadSettingsFile(TMK& model);
    // The same for a file named from outside the dialog (command line, drop, recent files).
    TLoadResult LoadSettingsFile(TMK& model, const QString& name);

    // The file each dialog had chosen last; the next use starts there.
    const QString& LastSaveName() const { return m_lastSave; }
    const QString& LastOpenName() const { return m_lastOpen; }

  protected:
    // Empty when the user cancels.
    virtual QString ChooseSaveName();
    virtual QString ChooseOpenName();
    virtual bool AskYesNo(const QString& text);
    virtual void ShowError(const QString& text);

    // Where a dialog starts: the file it chose last, else the folder any file dialog used last, else
    // the start folder.
    QString StartFolder(const QString& last) const;

  private:
    QWidget* m_parent;
    QString m_startFolder;
    QString m_lastSave;
    QString m_lastOpen;
};

} // namespace tc
