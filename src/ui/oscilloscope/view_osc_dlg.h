// The oscilloscope viewer: the recorded trace with selectable time and voltage scales and scrolling.
#pragma once

#include <QDialog>
#include <QImage>
#include <functional>

#include "oscilloscope/osc_trace.h"

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QScrollBar;

namespace tc {

class TMK;

// Checks the record's indices before building anything: a bad record throws RangeError and no window
// appears. Scale changes stay in the dialog.
class TMK_ViewOscDlg : public QDialog {
    Q_OBJECT
  public:
    explicit TMK_ViewOscDlg(const OscTrace& trace, QWidget* parent = nullptr);

    const QImage& screen() const { return m_screen; } // what PB shows
    const OscView& view() const { return m_view; }

    QWidget* PB;
    QGroupBox *rgOscVoltDiv, *rgOscTimeDiv, *rgOscInDivider;
    QButtonGroup *voltButtons, *timeButtons, *dividerButtons;
    QScrollBar* sbSclollOffset;
    QPushButton *bSavePicture, *bSaveSamples, *bClose;

    // Asks where to save (title, file-type filter, default suffix); empty when the user cancels.
    // Replaceable for tests.
    std::function<QString(const QString&, const QString&, const QString&)> AskSaveFileName;

  private:
    void FormShow();
    void Paint();
    void SavePicture();
    void SaveSamples();

    OscTrace m_trace;
    OscView m_view;
    QImage m_screen;
};

// Runs the viewer on the model's oscilloscope records (IModelDialogs::RunOscilloscope). A record with an
// index outside its table throws RangeError before any window appears.
void RunViewOscDlg(TMK& model, QWidget* parent);

} // namespace tc
