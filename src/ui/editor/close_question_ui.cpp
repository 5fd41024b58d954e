/*
 * Builds and runs the question asked when settings changed: the Confirm box with an added Cancel
 * button that becomes the Esc button, so the box offers three answers. AskCloseQuestion lets a
 * message hook answer first, then maps the role of the clicked button to an answer.
 */
#include "ui/editor/close_question_ui.h"

#include <QMessageBox>
#include <QPushButton>

#include "common/language.h"
#include "ui/common/message_boxes_ui.h"

namespace tc {

QString CloseQuestionText(bool english) {
    return BiText("Настройки были изменены. Принять изменения?",
                  "The settings were changed. Keep the changes?")
        .text(english);
}

std::unique_ptr<QMessageBox> CreateCloseQuestion(bool english, QWidget* parent) {
    std::unique_ptr<QMessageBox> box =
        CreateMessageBox(MessageKind::Confirm, CloseQuestionText(english), parent);
    box->setObjectName(QStringLiteral("CloseQuestion"));
    // Making Cancel the escape button replaces No, so Esc gives Stay rather than Discard.
    QPushButton* stay = box->addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    stay->setObjectName(QStringLiteral("stay"));
    box->setEscapeButton(stay);
    return box;
}

TCloseAnswer AskCloseQuestion(bool english, QWidget* parent) {
    // A test's hook answers Yes or No.
    if (const std::optional<bool> hooked = AnswerByHook(MessageKind::Confirm, CloseQuestionText(english)))
        return *hooked ? TCloseAnswer::Keep : TCloseAnswer::Discard;
    std::unique_ptr<QMessageBox> box = CreateCloseQuestion(english, parent);
    box->exec();
    const QAbstractButton* clicked = box->clickedButton();
    // A box closed with no button clicked counts as staying in the editor.
    if (!clicked) return TCloseAnswer::Stay;
    switch (box->buttonRole(const_cast<QAbstractButton*>(clicked))) {
    case QMessageBox::YesRole:
        return TCloseAnswer::Keep;
    case QMessageBox::NoRole:
        return TCloseAnswer::Discard;
    default:
        return TCloseAnswer::Stay;
    }
}

} // namespace tc
