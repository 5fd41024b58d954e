/*
 * Names undo steps as "caption: value". The caption is the control's own, else its group box's,
 * else its page's, else the control's name. The value is rendered as text according to the
 * control's kind.
 */
#include "form/step_names.h"

#include <QLocale>

#include "common/language.h"

namespace tc::form {

namespace {

// Strips surrounding spaces and every trailing colon, then trims again: " Speed : " becomes
// "Speed".
QString Trimmed(QString caption) {
    caption = caption.trimmed();
    while (caption.endsWith(u':'))
        caption.chop(1);
    return caption.trimmed();
}

// The first caption that is non-empty after trimming wins; the control's name is the last
// fallback.
QString CaptionOf(const TSettingsForm& form, const TControl& c) {
    if (QString s = Trimmed(c.state.caption); !s.isEmpty()) return s;
    if (c.group)
        if (QString s = Trimmed(form.GroupCaption(c.group->name)); !s.isEmpty()) return s;
    if (const TPage* p = form.FindPage(QLatin1String(c.page->name)))
        if (QString s = Trimmed(form.Caption(*p)); !s.isEmpty()) return s;
    return QLatin1String(c.Name());
}

// The tare table's row edit "n=a,b" as its cells read.
QString TableRow(const QString& text) {
    // Text without '=' is returned unchanged; "3=40,120" becomes "3: 40, 120".
    const qsizetype eq = text.indexOf(u'=');
    if (eq < 0) return text;
    return QStringLiteral("%1: %2").arg(text.left(eq),
                                        text.mid(eq + 1).split(u',').join(QStringLiteral(", ")));
}

QString ValueText(const TSettingsForm& form, const TControl& c, const TValue& value) {
    const bool en = form.English();
    switch (c.row->kind) {
    case TKind::Spin:
        // Formatted in the current locale with the control's number of decimals.
        return QLocale().toString(value.ToNumber(), 'f', c.state.limits.decimals);
    case TKind::Radio:
    case TKind::List:
    case TKind::Grid:
        // An index outside the item list gives an empty string.
        return c.state.items.value(int(value.ToInt()));
    case TKind::Check:
        return (value.ToFlag() ? BiText("вкл", "on") : BiText("выкл", "off")).text(en);
    case TKind::Table:
        return TableRow(value.ToText());
    case TKind::CodeList: {
        QStringList codes;
        for (int code : value.ToCodes())
            codes << QString::number(code);
        return codes.join(QStringLiteral(", "));
    }
    default:
        return value.ToText();
    }
}

} // namespace

QString StepName(const TSettingsForm& form, const TControl& c, const TValue& value) {
    return StepName(CaptionOf(form, c), ValueText(form, c, value));
}

QString StepName(const QString& caption, const QString& what) {
    const QString head = Trimmed(caption);
    // An empty value leaves only the caption, and an empty caption leaves only the value.
    if (what.isEmpty()) return head;
    return head.isEmpty() ? what : QStringLiteral("%1: %2").arg(head, what);
}

} // namespace tc::form
