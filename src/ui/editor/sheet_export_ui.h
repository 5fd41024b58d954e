// The editor's "Print / Export…": the settings sheet of the form as it stands, to an HTML or PDF file or to
// a printer.
#pragma once

#include <QString>
#include <functional>

class QPushButton;
class QWidget;

namespace tc::form {
class TSettingsForm;
}

namespace tc {

class TSheetExport {
  public:
    explicit TSheetExport(QWidget* parent = nullptr) : m_parent(parent) {}
    virtual ~TSheetExport() = default;

    // Asks for a name (.pdf or .html; another kind is refused) and writes the sheet there; errors are shown.
    // True when written.
    bool Export(form::TSettingsForm& form);
    // The print dialog, then the sheet on the printer chosen; false when cancelled or when this build has no
    // printing.
    bool Print(form::TSettingsForm& form);
    static bool CanPrint();

    // The file written last; the next export starts there.
    const QString& LastName() const { return m_last; }

  protected:
    // Empty when the user cancels; `suggested` is a full path.
    virtual QString ChooseExportName(const QString& suggested);
    virtual bool AskYesNo(const QString& text);
    virtual void ShowError(const QString& text);

  private:
    QString Suggested(form::TSettingsForm& form) const;

    QWidget* m_parent;
    QString m_last;
};

// The editor's button, named "bPrintSheet": a menu of export and print where this build can print, else
// export at once. `exporter` gives the export in use when the user picks.
QPushButton* CreateSheetButton(form::TSettingsForm& form, const std::function<TSheetExport&()>& exporter,
                               QWidget* parent);

} // namespace tc
