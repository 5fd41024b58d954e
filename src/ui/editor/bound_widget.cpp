/*
 * Implements the form widgets behind TBoundWidget. Create picks a subclass from the row's kind:
 * spin edits, radio groups, lists, check boxes, line edits for text, time and date, while
 * grid-like kinds go to CreateGridWidget. Each subclass constructor makes its Qt widget, calls
 * Bind to name it and, when needed, to add a buddy label, and then connects the signal that
 * matches the row's commit mode to Event. Load raises m_loading around LoadCaption and LoadState,
 * so signals fired by those programmatic changes raise no commitRequested. OnExit commits go
 * through the eventFilter installed by CommitOnFocusOut.
 */
#include "ui/editor/bound_widget.h"

#include "ui/editor/grid_bound_widget.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <algorithm>
#include <cmath>

namespace tc {

using namespace tc::form;

namespace {

// Short items sit side by side; longer ones one under another.
constexpr int kRowItemsMax = 4;
// An item longer than 14 characters puts every item of the group into one column.
constexpr int kRowItemLengthMax = 14;
// Items of at most 3 characters count as tiny, and up to kRowTinyItemsMax of them share a row.
constexpr int kTinyItem = 3;
constexpr int kRowTinyItemsMax = 8;
// Fields of one page line up better when short ones are not narrower than this.
constexpr int kSpinWidthMin = 84;
constexpr int kListWidthMin = 120;

// Gives either 1 or the item count. Five tiny items such as "A".."E" give 5 columns (5 <= 8); five
// items of 6 characters give 1 column (5 > 4).
int Columns(const QStringList& items) {
    // Letters such as the alarm kinds' fit a row even when there are many of them.
    const bool tiny =
        std::all_of(items.begin(), items.end(), [](const QString& i) { return i.size() <= kTinyItem; });
    if (items.size() > (tiny ? kRowTinyItemsMax : kRowItemsMax)) return 1;
    for (const QString& item : items)
        if (item.size() > kRowItemLengthMax) return 1;
    // The max keeps the result at 1 for an empty list, so Rebuild never divides by zero columns.
    return std::max<int>(1, int(items.size()));
}

bool IsUsersFocusChange(const QFocusEvent* e) {
    // A list's popup or another window taking the focus is no leaving of the control.
    return e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason;
}

// Spin edits: QSpinBox for whole numbers, QDoubleSpinBox when any of the row's limits has decimals.
template <typename TSpin> class TSpinWidget : public TBoundWidget {
  public:
    // OnExit rows commit on editingFinished, and every other commit mode commits on each
    // valueChanged.
    TSpinWidget(const TRow& row, QWidget* parent, QObject* owner) : TBoundWidget(row, owner) {
        m_spin = new TSpin(parent);
        m_spin->setMinimumWidth(kSpinWidthMin);
        Bind(m_spin, false);
        if (row.commit == TCommit::OnExit)
            connect(m_spin, &TSpin::editingFinished, this, [this] { Event(); });
        if (row.commit != TCommit::OnExit) connect(m_spin, &TSpin::valueChanged, this, [this] { Event(); });
        // Only text changed outside Load marks the edit as typed, so a cleared edit that the user
        // then types into reports a number again.
        connect(m_spin, &TSpin::textChanged, this, [this] {
            if (!Loading()) m_typed = true;
        });
    }

    // None only while the loaded state had no value and the user has not typed; otherwise it reads
    // the current number.
    TValue Value() const override {
        if (m_noValue && !m_typed) return TValue();
        return TValue::Number(double(m_spin->value()));
    }

  protected:
    void LoadState(const TControlState& s) override {
        const TLimits& l = s.limits;
        if constexpr (std::is_same_v<TSpin, QDoubleSpinBox>) {
            m_spin->setDecimals(l.decimals);
            // The max collapses a reversed range to its minimum; for example, min 5 and max 2 give
            // the range 5..5.
            m_spin->setRange(l.min, std::max(l.min, l.max));
            m_spin->setSingleStep(l.step);
        } else {
            // Limits are rounded to whole numbers for QSpinBox: a min of 0.6 becomes 1 and a max
            // of 9.4 becomes 9.
            m_spin->setRange(int(std::lround(l.min)), int(std::lround(std::max(l.min, l.max))));
            // The step is kept at least 1, because a step of 0.4 would otherwise round to 0.
            m_spin->setSingleStep(std::max(1, int(std::lround(l.step))));
        }
        m_noValue = s.value.IsNone();
        // The typed flag is reset here, and the clear() or setValue() below runs while loading, so
        // it does not set the flag again.
        m_typed = false;
        if (m_noValue) {
            m_spin->clear();
        } else if constexpr (std::is_same_v<TSpin, QDoubleSpinBox>) {
            m_spin->setValue(s.value.ToNumber());
        } else {
            m_spin->setValue(int(std::lround(s.value.ToNumber())));
        }
    }

  private:
    TSpin* m_spin;
    bool m_noValue = false;
    bool m_typed = false;
};

class TListWidget : public TBoundWidget {
  public:
    // The combo box widens to fit its longest item but is never narrower than kListWidthMin.
    TListWidget(const TRow& row, QWidget* parent, QObject* owner) : TBoundWidget(row, owner) {
        m_combo = new QComboBox(parent);
        m_combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        m_combo->setMinimumWidth(kListWidthMin);
        Bind(m_combo, false);
        switch (row.commit) {
        case TCommit::OnChange:
            connect(m_combo, &QComboBox::currentIndexChanged, this, [this] { Event(); });
            break;
        case TCommit::OnClick:
            connect(m_combo, &QComboBox::activated, this, [this] { Event(); });
            break;
        case TCommit::OnExit:
            CommitOnFocusOut(m_combo);
            break;
        }
    }

    TValue Value() const override { return TValue::Index(m_combo->currentIndex()); }

  protected:
    void LoadState(const TControlState& s) override {
        // Items are replaced only when the list itself changed, so an unchanged list keeps its
        // entries and current item through a reload.
        if (m_items != s.items) {
            m_combo->clear();
            m_combo->addItems(s.items);
            m_items = s.items;
        }
        // Disabling single entries needs the combo's default QStandardItemModel; with any other
        // model, every entry stays enabled.
        if (auto* model = qobject_cast<QStandardItemModel*>(m_combo->model()))
            for (int i = 0; i < model->rowCount(); ++i)
                model->item(i)->setEnabled(!s.disabledItems.contains(i));
        // An index of -1 leaves the combo with no current item.
        m_combo->setCurrentIndex(int(s.value.ToInt()));
    }

  private:
    QComboBox* m_combo;
    QStringList m_items;
};

class TCheckWidget : public TBoundWidget {
  public:
    // The check box shows its own caption, so Bind makes no label.
    TCheckWidget(const TRow& row, QWidget* parent, QObject* owner) : TBoundWidget(row, owner) {
        m_check = new QCheckBox(parent);
        Bind(m_check, true);
        switch (row.commit) {
        case TCommit::OnClick:
            // clicked fires only on user clicks. toggled also fires on setChecked during Load,
            // where Event suppresses the commit.
            connect(m_check, &QCheckBox::clicked, this, [this] { Event(); });
            break;
        case TCommit::OnChange:
            connect(m_check, &QCheckBox::toggled, this, [this] { Event(); });
            break;
        case TCommit::OnExit:
            CommitOnFocusOut(m_check);
            break;
        }
    }

    TValue Value() const override { return TValue::Flag(m_check->isChecked()); }

  protected:
    void LoadCaption(const QString& caption) override { m_check->setText(Plain(caption)); }
    void LoadState(const TControlState& s) override { m_check->setChecked(s.value.ToFlag()); }

  private:
    QCheckBox* m_check;
};

class TRadioWidget : public TBoundWidget {
  public:
    // The buttons are not made here; Rebuild creates them on the first Load that brings items. The
    // group box carries the caption.
    TRadioWidget(const TRow& row, QWidget* parent, QObject* owner) : TBoundWidget(row, owner) {
        m_box = new QGroupBox(parent);
        m_buttons = new QButtonGroup(m_box);
        m_grid = new QGridLayout(m_box);
        m_grid->setContentsMargins(8, 2, 8, 4);
        m_grid->setHorizontalSpacing(14);
        m_grid->setVerticalSpacing(2);
        Bind(m_box, true);
        if (row.commit == TCommit::OnClick)
            connect(m_buttons, &QButtonGroup::idClicked, this, [this] { Event(); });
        if (row.commit == TCommit::OnChange)
            connect(m_buttons, &QButtonGroup::idToggled, this, [this](int, bool on) {
                if (on) Event();
            });
    }

    TValue Value() const override { return TValue::Index(m_buttons->checkedId()); }

  protected:
    void LoadCaption(const QString& caption) override { m_box->setTitle(Plain(caption)); }

    void LoadState(const TControlState& s) override {
        if (m_items != s.items) Rebuild(s.items);
        // Nothing chosen is a state an exclusive group cannot be put into.
        m_buttons->setExclusive(false);
        for (QAbstractButton* b : m_buttons->buttons()) {
            const int id = m_buttons->id(b);
            b->setChecked(id == s.value.ToInt());
            b->setEnabled(!s.disabledItems.contains(id));
        }
        m_buttons->setExclusive(true);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Moving between the group's own buttons is not leaving it.
        if (event->type() == QEvent::FocusOut && m_box->isAncestorOf(QApplication::focusWidget()))
            return false;
        // A focus move to a widget outside the group falls through to the base filter, which
        // commits for a user's focus change.
        return TBoundWidget::eventFilter(watched, event);
    }

  private:
    // Button ids are the item indexes, so checkedId is the value's index. Since Columns gives 1 or
    // the item count, the buttons form either one row or one column; for example, three short
    // items sit at row 0, columns 0, 1 and 2.
    void Rebuild(const QStringList& items) {
        for (QAbstractButton* b : m_buttons->buttons()) {
            m_buttons->removeButton(b);
            m_grid->removeWidget(b);
            b->hide();
            b->deleteLater(); // may be the button whose click is being handled
        }
        const int columns = Columns(items);
        for (int i = 0; i < items.size(); ++i) {
            auto* b = new QRadioButton(Plain(items[i]), m_box);
            m_buttons->addButton(b, i);
            m_grid->addWidget(b, i / columns, i % columns);
            // For OnExit the focus-out filter goes on each button, because the focus sits on the
            // buttons rather than on the group box.
            if (Row().commit == TCommit::OnExit) CommitOnFocusOut(b);
        }
        // The stretch goes on the column after the last button, so the buttons stay packed to the
        // left.
        m_grid->setColumnStretch(columns, 1);
        m_items = items;
    }

    QGroupBox* m_box;
    QButtonGroup* m_buttons;
    QGridLayout* m_grid;
    QStringList m_items;
};

// Text, time of day and date: a line edit, masked for times and dates.
class TTextWidget : public TBoundWidget {
  public:
    TTextWidget(const TRow& row, QWidget* parent, QObject* owner) : TBoundWidget(row, owner) {
        m_edit = new QLineEdit(parent);
        if (row.kind == TKind::Time) m_edit->setInputMask(QStringLiteral("99:99"));
        if (row.kind == TKind::Date) m_edit->setInputMask(QStringLiteral("99.99.99"));
        // For example, a field 9 bytes wide allows 8 characters.
        if (row.kind == TKind::Text && row.binding.codec.kind == TCodecKind::Text)
            m_edit->setMaxLength(std::max(0, row.binding.field.width - 1)); // one byte per character, then 0
        Bind(m_edit, false);
        // Return commits as well as leaving the field. Other modes commit on textEdited, which
        // setText during Load does not fire.
        if (row.commit == TCommit::OnExit) {
            CommitOnFocusOut(m_edit);
            connect(m_edit, &QLineEdit::returnPressed, this, [this] { Event(); });
        } else {
            connect(m_edit, &QLineEdit::textEdited, this, [this] { Event(); });
        }
    }

    TValue Value() const override { return TValue::Text(m_edit->text()); }

  protected:
    void LoadState(const TControlState& s) override { m_edit->setText(s.value.ToText()); }

  private:
    QLineEdit* m_edit;
};

// Either set of limits having decimals makes the row a QDoubleSpinBox; the alternative limits
// count only when its `when` is set.
bool UsesDecimals(const TRow& row) {
    return row.limits.decimals > 0 || (row.alternative.when && row.alternative.limits.decimals > 0);
}

} // namespace

// Each ampersand is doubled, so "A&B" becomes "A&&B" and shows as "A&B" with no mnemonic
// underline.
QString Plain(const QString& text) {
    QString t = text;
    return t.replace(QLatin1Char('&'), QLatin1String("&&"));
}

// A kind outside the listed cases gives nullptr, which callers must allow for.
TBoundWidget* TBoundWidget::Create(const TControl& c, QWidget* parent, QObject* owner) {
    const TRow& row = *c.row;
    switch (row.kind) {
    case TKind::Spin:
        if (UsesDecimals(row)) return new TSpinWidget<QDoubleSpinBox>(row, parent, owner);
        return new TSpinWidget<QSpinBox>(row, parent, owner);
    case TKind::Radio:
        return new TRadioWidget(row, parent, owner);
    case TKind::List:
        return new TListWidget(row, parent, owner);
    case TKind::Check:
        return new TCheckWidget(row, parent, owner);
    case TKind::Text:
    case TKind::Time:
    case TKind::Date:
        return new TTextWidget(row, parent, owner);
    case TKind::Grid:
    case TKind::Table:
    case TKind::CodeList:
        return CreateGridWidget(row, parent, owner);
    }
    return nullptr;
}

// The label is a sibling of the widget, under the same parent. A name that is all lowercase leaves
// only "l" as the label's name.
void TBoundWidget::Bind(QWidget* widget, bool ownCaption) {
    m_widget = widget;
    widget->setObjectName(QLatin1String(m_row->name));
    if (ownCaption) return;
    m_label = new QLabel(widget->parentWidget());
    // lProtTypeMain for cbProtTypeMain: the control's name without its kind prefix.
    QString name = QLatin1String(m_row->name);
    qsizetype i = 0;
    while (i < name.size() && name[i].isLower())
        ++i;
    m_label->setObjectName(QLatin1Char('l') + name.mid(i));
    m_label->setBuddy(widget);
}

void TBoundWidget::LoadCaption(const QString& caption) {
    if (m_label) m_label->setText(Plain(caption));
}

// The previous loading flag is restored rather than cleared, so a Load nested inside another keeps
// the outer one's suppression until it ends.
void TBoundWidget::Load(const TControlState& state, bool visible) {
    const bool was = m_loading;
    m_loading = true;
    LoadCaption(state.caption);
    LoadState(state);
    m_widget->setEnabled(state.enabled);
    m_widget->setVisible(visible);
    if (m_label) {
        m_label->setEnabled(state.enabled);
        m_label->setVisible(visible);
    }
    m_loading = was;
}

void TBoundWidget::CommitOnFocusOut(QWidget* w) {
    w->installEventFilter(this);
}

bool TBoundWidget::eventFilter(QObject* watched, QEvent* event) {
    // The filter never swallows the event: after a possible commit, the focus-out still reaches
    // the widget.
    if (event->type() == QEvent::FocusOut && IsUsersFocusChange(static_cast<QFocusEvent*>(event))) Event();
    return QObject::eventFilter(watched, event);
}

} // namespace tc
