/*
 * Connects line and plain-text edits to one field of the current record. Typing calls
 * link_->edit(). InputBehaviour's commit hook writes the text through setAsString, and its discard
 * hook shows the field again. A DBEdit shows the raw text while focused and editable, and the
 * display text otherwise. It checks its mask before writing and turns field errors into messages
 * that name the box. DBMemo uses its showing_ flag so that filling in the text does not count as
 * typing.
 */
#include "platform/ui/DBEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include "platform/data/DatabaseError.h"
#include "platform/sys/FormatSettings.h"

namespace {

// How a message names the box: its caption, or the caption of the window's
// box that shows the same field, or else the field's label.
QString captionOrLabel(const QWidget& box, const Field& field) {
    // Tries the box's own caption first, then another box in the same window bound to this field
    // name, and lastly the field's display label.
    QString caption = captionOf(box);
    if (caption.isEmpty())
        caption = captionOfField(*box.window(), field.FieldName());
    return caption.isEmpty() ? field.DisplayLabel() : caption;
}

bool isDateOrTime(FieldType type) {
    return type == FieldType::Date || type == FieldType::Time || type == FieldType::DateTime;
}

bool isNumber(FieldType type) {
    return type == FieldType::Integer || type == FieldType::Float;
}

// Writes what was typed; a value the field refuses is refused naming the box
// as the person reads it, never the column behind it.
void writeTyped(Field& field, const QString& value, const QString& boxName) {
    // Each refusal is raised again as a ConversionError. Number fields get typedNumberRefusal,
    // which is given the typed text and the box name. Other fields keep the field's message and
    // add the box name after it.
    try {
        field.setAsString(value);
    } catch (const FieldError& refused) {
        throw ConversionError(refused.messageNaming(boxName));
    } catch (const ConversionError& refused) {
        if (isNumber(field.DataType()))
            throw ConversionError(typedNumberRefusal(value, boxName));
        throw ConversionError(QStringLiteral("%1 em %2.").arg(refused.message(), boxName));
    }
}

}  // namespace

DBEdit::DBEdit(QWidget* parent)
    : Edit(parent), FieldBinding(new FieldLink(this, [this] { showField(); })) {
    // InputBehaviour's commit and discard hooks map to writing the text and to showing the field
    // again.
    behaviour().commit = [this] { commit(); };
    behaviour().discard = [this] { showField(); };
    // Both the before-typing hook and textEdited put the dataset in edit state as soon as text
    // changes.
    beforeTyping = [this] { link_->edit(); };
    connect(this, &QLineEdit::textEdited, this, [this] { link_->edit(); });
    showField();
}

void DBEdit::setReadOnly(bool readOnly) {
    readOnlyByWindow_ = readOnly;
    showField();
}

void DBEdit::showField() {
    const Field* linked = field();
    // The box is read-only if the window says so or if the link cannot modify the field.
    QLineEdit::setReadOnly(readOnlyByWindow_ || !link_->canModify());
    if (!linked) {
        setEditMask(QString());
        showText(QString());
        setModified(false);
        return;
    }
    // The mask is set again only when the field's mask text differs from the current one.
    if (linked->EditMask() != editMask().source())
        setEditMask(linked->EditMask());
    if (!isMasked())
        setMaxLength(linked->DataType() == FieldType::String && linked->Size() > 0 ? linked->Size()
                                                                                   : 32767);
    const bool editing = hasFocus() && !isReadOnly();
    // A masked box always shows the raw text, so the text fits the mask.
    showText(editing || isMasked() ? linked->AsString() : linked->DisplayText());
    // Clearing the modified flag means commit and focus-out treat the shown text as not typed.
    setModified(false);
}

void DBEdit::commit() {
    Field* linked = field();
    if (!linked || !isModified() || isReadOnly())
        return;
    const QString boxName = captionOrLabel(*this, *linked);
    QString value = storedText();
    // A box that is fully blank passes, but a partly filled mask is refused before the field sees
    // it.
    if (isMasked() && !editMask().conforms(Text()))
        throw ConversionError(QStringLiteral("Valor inválido em %1.").arg(boxName));
    if (isMasked() && !editMask().isBlank(Text()) && !editMask().isComplete(Text()))
        throw ConversionError(
            QStringLiteral(
                "Valor incompleto em %1: preencha todos os dígitos ou deixe o campo em branco.")
                .arg(boxName));
    // Spaces are removed from date and time text before the field parses it.
    if (isDateOrTime(linked->DataType()))
        value.remove(QLatin1Char(' '));
    link_->edit();
    writeTyped(*linked, value, boxName);
    // Only reached when the write succeeds. When it raises, the box stays modified and keeps the
    // typed text, so focus-out does not overwrite it.
    setModified(false);
}

void DBEdit::focusInEvent(QFocusEvent* event) {
    // Shown again before the base handler so hasFocus() already picks raw text over display text.
    // Typed text that was not written is kept.
    if (!isModified())
        showField();
    Edit::focusInEvent(event);
}

void DBEdit::focusOutEvent(QFocusEvent* event) {
    Edit::focusOutEvent(event);
    // Goes back to the display text only when nothing unwritten was typed.
    if (!isModified())
        showField();
}

DBMemo::DBMemo(QWidget* parent)
    : QPlainTextEdit(parent),
      FieldBinding(new FieldLink(this, [this] { showField(); })),
      behaviour_(new InputBehaviour(this, this, KeyMoves::None)) {
    behaviour_->commit = [this] { commit(); };
    behaviour_->discard = [this] { showField(); };
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // showing_ is true only while showField fills in the text, so showing a record does not
        // start an edit.
        if (!showing_)
            link_->edit();
    });
    showField();
}

void DBMemo::keyPressEvent(QKeyEvent* event) {
    // Starts the edit before the key changes the text.
    if (!isReadOnly() && isEditingKey(*event))
        link_->edit();
    QPlainTextEdit::keyPressEvent(event);
}

void DBMemo::setReadOnly(bool readOnly) {
    readOnlyByWindow_ = readOnly;
    showField();
}

void DBMemo::showField() {
    const Field* linked = field();
    QPlainTextEdit::setReadOnly(readOnlyByWindow_ || !link_->canModify());
    showing_ = true;
    setPlainText(linked ? linked->AsString() : QString());
    showing_ = false;
    // Clearing the document's modified flag means commit writes only after real typing.
    document()->setModified(false);
}

void DBMemo::commit() {
    Field* linked = field();
    if (!linked || !document()->isModified() || isReadOnly())
        return;
    link_->edit();
    linked->setAsString(toPlainText());
    document()->setModified(false);
}
